#pragma once
// The input state of one world: device and scripted events are queued between frames and
// applied at the start of the frame (FramePhase::Input), so every reader in the frame sees the
// same state.
#include <bitset>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/virtual_axes.h"

namespace engine {

// The script LoadScriptFile read before any world existed, handed to the first input system.
std::optional<InputScript> TakePendingInputScript();

class InputSystem : public Service {
 public:
  explicit InputSystem(World& world);
  ~InputSystem() override;

  void Queue(InputEvent event) { pending_.push_back(std::move(event)); }
  void SetScript(InputScript script);
  void Poll();

  bool key(KeyCode k) const { return held_[Index(k)]; }
  bool keyDown(KeyCode k) const { return pressed_[Index(k)]; }
  bool keyUp(KeyCode k) const { return released_[Index(k)]; }
  bool mouseButton(int b) const { return ValidButton(b) && mouseHeld_[Index(b)]; }
  bool mouseButtonDown(int b) const { return ValidButton(b) && mousePressed_[Index(b)]; }
  bool mouseButtonUp(int b) const { return ValidButton(b) && mouseReleased_[Index(b)]; }
  Vector2 mousePosition() const { return mousePosition_; }
  const std::vector<Touch>& touches() const { return touches_; }

  float axisRaw(std::string_view name);
  float axis(std::string_view name);

  void Rumble(float strength, float seconds);
  const RumbleRequest* lastRumble() const { return lastRumble_ ? &*lastRumble_ : nullptr; }
  int rumbleCount() const { return rumbleCount_; }

  void ClaimTouch(int fingerId) { claimed_.insert(fingerId); }
  bool IsTouchClaimed(int fingerId) const { return claimed_.count(fingerId) != 0; }

 private:
  static constexpr int kMouseButtons = 3;
  static constexpr int kMouseFinger = 0;
  static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
  static size_t Index(int b) { return static_cast<size_t>(b); }
  static bool ValidButton(int b) { return b >= 0 && b < kMouseButtons; }

  struct AxisState {
    float keysSmoothed = 0.f;
    std::optional<float> scripted;
  };

  void BeginFrame();
  void TakeDueScriptEvents();
  // The key, pointer or finger an event is about; none for axis values.
  static std::optional<int64_t> SourceOf(const InputEvent& event);
  // False when the event releases something pressed in this same poll: it then waits for the
  // next frame, so no press goes unseen.
  bool Apply(const InputEvent& event);
  bool ApplyKey(const KeyEvent& e);
  bool ApplyMouseButton(const MouseButtonEvent& e);
  void ApplyMouseMove(const MouseMoveEvent& e);
  bool ApplyTouch(const TouchEvent& e);
  Touch* FindTouch(int fingerId);
  void UpdateLook();
  void UpdateAxes(float dt);
  float KeysValue(const VirtualAxis& axis) const;
  float AnalogValue(size_t index) const;
  std::optional<size_t> LookUpAxis(std::string_view name);

  World& world_;
  int pollCallback_ = 0;
  std::vector<InputEvent> pending_;
  InputScript script_;
  size_t scriptCursor_ = 0;

  std::bitset<kKeyCodeCount> held_, pressed_, released_;
  std::bitset<kMouseButtons> mouseHeld_, mousePressed_, mouseReleased_;
  Vector2 mousePosition_{0.f};
  Vector2 dragDelta_{0.f};  // pointer motion this poll while a button was held
  std::vector<Touch> touches_;
  std::set<int> fingersBegunThisPoll_;
  std::set<int> claimed_;
  Vector2 look_{0.f};
  float gamepad_[4] = {0.f, 0.f, 0.f, 0.f};
  std::array<AxisState, kVirtualAxes.size()> axes_{};
  std::set<std::string, std::less<>> reportedUnknownAxes_;

  std::optional<RumbleRequest> lastRumble_;
  int rumbleCount_ = 0;
};

}  // namespace engine
