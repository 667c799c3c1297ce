/*
 * Turns queued device and script events into key, mouse, touch and axis state, once a frame. Poll
 * clears the one-frame flags, appends the script events that are due, then applies the queue in
 * order and keeps back what would hide a press. Look and eased key values are worked out last,
 * because they read the held keys, drags and touches the events have just changed. The axis
 * readers then pick the strongest of keys, stick, script and drag.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

// A gamepad stick at rest rarely reads exactly zero.
constexpr float kStickDeadZone = 0.19f;
// Pixels of pointer drag per unit of look axis: a 10-pixel drag in a frame turns as fast as a
// fully tilted stick.
constexpr float kPointerLookScale = 0.1f;
// How fast the keys' part of GetAxis eases towards the pressed value, and back to rest (units/s).
constexpr float kKeySensitivity = 3.f;
constexpr float kKeyGravity = 3.f;

float LargestMagnitude(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

// The range beyond the dead zone is stretched back to 0 to 1, so the value grows from zero at the
// edge instead of jumping: 0.595 gives (0.595 - 0.19) / 0.81 = 0.5. The sign is put back at the
// end.
float WithoutDeadZone(float value) {
  const float magnitude = std::fabs(value);
  if (magnitude < kStickDeadZone) return 0.f;
  const float scaled = std::min(1.f, (magnitude - kStickDeadZone) / (1.f - kStickDeadZone));
  return std::copysign(scaled, value);
}

// A remaining distance within maxDelta returns the target itself, so the value lands on it exactly
// and does not swing around it.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + std::copysign(maxDelta, target - current);
}

}  // namespace

InputSystem::InputSystem(World& world) : world_(world) {
  // The callback captures this, so the destructor has to remove it before the object goes.
  pollCallback_ = world_.AddPhaseCallback(FramePhase::Input, 0, [this] { Poll(); });
  if (std::optional<InputScript> script = TakePendingInputScript()) SetScript(std::move(*script));
}

InputSystem::~InputSystem() { world_.RemovePhaseCallback(pollCallback_); }

// Events whose frame has already passed all come due at the next poll. Events taken from the
// former script that are still pending stay queued.
void InputSystem::SetScript(InputScript script) {
  script_ = std::move(script);
  scriptCursor_ = 0;
}

void InputSystem::Poll() {
  BeginFrame();
  TakeDueScriptEvents();
  // A release that has to wait holds back the later events of the same key, button or finger
  // (so their order is kept) but nothing else.
  std::vector<InputEvent> waiting;
  // Take down, up and down of one key in a single poll: the first down applies, the up is refused
  // and marks the key, and the second down follows it into waiting. The next poll applies both, so
  // that frame shows a release and a press.
  std::set<int64_t> held;
  for (InputEvent& event : pending_) {
    const std::optional<int64_t> source = SourceOf(event);
    if (source && held.count(*source)) {
      waiting.push_back(std::move(event));
    } else if (!Apply(event)) {
      // Only key, mouse button and touch events can be refused, and each of those has a source, so
      // the optional is never empty here.
      held.insert(*source);
      waiting.push_back(std::move(event));
    }
  }
  pending_ = std::move(waiting);
  UpdateLook();
  UpdateAxes(world_.time().unscaledDeltaTime);
}

void InputSystem::BeginFrame() {
  pressed_.reset();
  released_.reset();
  mousePressed_.reset();
  mouseReleased_.reset();
  dragDelta_ = Vector2(0.f);
  fingersBegunThisPoll_.clear();
  // A finished touch stays in the list for the frame in which it ended and is removed at the next
  // poll. Its claim goes with it, or a later touch with the same finger number would start out
  // claimed.
  std::erase_if(touches_, [this](const Touch& t) {
    const bool over = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    if (over) claimed_.erase(t.fingerId);
    return over;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2(0.f);
  }
}

void InputSystem::TakeDueScriptEvents() {
  const int frame = world_.time().frameCount;
  // The loop stops at the first event of a later frame, so the events must be sorted by frame; one
  // placed behind a later frame has to wait for it.
  while (scriptCursor_ < script_.events.size() && script_.events[scriptCursor_].frame <= frame) {
    pending_.push_back(script_.events[scriptCursor_].event);
    ++scriptCursor_;
  }
}

std::optional<int64_t> InputSystem::SourceOf(const InputEvent& event) {
  constexpr int64_t kMouse = kKeyCodeCount;  // buttons and moves share the one pointer position
  if (const auto* e = std::get_if<KeyEvent>(&event)) return static_cast<int64_t>(e->key);
  if (std::holds_alternative<MouseButtonEvent>(event)) return kMouse;
  if (std::holds_alternative<MouseMoveEvent>(event)) return kMouse;
  // Wide enough that no finger number runs into another source.
  if (const auto* e = std::get_if<TouchEvent>(&event)) return kMouse + 1 + int64_t{e->fingerId};
  return std::nullopt;  // axes hold values; nothing about them can be missed
}

bool InputSystem::Apply(const InputEvent& event) {
  if (const auto* e = std::get_if<KeyEvent>(&event)) return ApplyKey(*e);
  if (const auto* e = std::get_if<MouseButtonEvent>(&event)) return ApplyMouseButton(*e);
  if (const auto* e = std::get_if<MouseMoveEvent>(&event)) {
    ApplyMouseMove(*e);
    return true;
  }
  if (const auto* e = std::get_if<TouchEvent>(&event)) return ApplyTouch(*e);
  if (const auto* e = std::get_if<AxisEvent>(&event)) {
    if (std::optional<size_t> index = LookUpAxis(e->axis)) {
      // The scripted value stays in force until another event sets this axis.
      axes_[*index].scripted = std::clamp(e->value, -1.f, 1.f);
    }
    return true;
  }
  const auto& e = std::get<GamepadAxisEvent>(event);
  gamepad_[static_cast<size_t>(e.axis)] = std::clamp(e.value, -1.f, 1.f);
  return true;
}

bool InputSystem::ApplyKey(const KeyEvent& e) {
  if (e.key == KeyCode::None || e.key == KeyCode::Count) return true;
  const size_t k = Index(e.key);
  if (e.down) {
    if (held_[k]) return true;  // auto-repeat
    held_[k] = pressed_[k] = true;
    return true;
  }
  if (!held_[k]) return true;
  // Refusing the release leaves held_ set, so the key reads as held for the whole frame of its
  // press.
  if (pressed_[k]) return false;
  held_[k] = false;
  released_[k] = true;
  return true;
}

bool InputSystem::ApplyMouseButton(const MouseButtonEvent& e) {
  if (!ValidButton(e.button)) return true;
  const size_t b = Index(e.button);
  // The button is already in this state, so only the position counts.
  if (e.down == mouseHeld_[b]) {
    ApplyMouseMove({e.position});
    return true;
  }
  if (!e.down && mousePressed_[b]) return false;
  // The move comes before the held bit changes, so on release the final stretch still counts as a
  // drag.
  ApplyMouseMove({e.position});
  mouseHeld_[b] = e.down;
  (e.down ? mousePressed_ : mouseReleased_)[b] = true;
  if (e.button == 0) {
    ApplyTouch({kMouseFinger, e.down ? TouchPhase::Began : TouchPhase::Ended, e.position});
  }
  return true;
}

void InputSystem::ApplyMouseMove(const MouseMoveEvent& e) {
  // Only motion with a button held drags the view: the move that brings the pointer to where a
  // button goes down (a click far from the last pointer position) turns nothing.
  if (mouseHeld_.any()) dragDelta_ += e.position - mousePosition_;
  mousePosition_ = e.position;
  if (mouseHeld_[0]) ApplyTouch({kMouseFinger, TouchPhase::Moved, e.position});
}

Touch* InputSystem::FindTouch(int fingerId) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [fingerId](const Touch& t) { return t.fingerId == fingerId; });
  return it == touches_.end() ? nullptr : &*it;
}

bool InputSystem::ApplyTouch(const TouchEvent& e) {
  Touch* touch = FindTouch(e.fingerId);
  switch (e.phase) {
    case TouchPhase::Began:
      if (touch) {
        // The same finger down again after lifting in this frame waits for the next one.
        return touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled;
      }
      touches_.push_back({e.fingerId, e.position, Vector2(0.f), TouchPhase::Began});
      fingersBegunThisPoll_.insert(e.fingerId);
      return true;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
        return true;
      }
      // Several moves in one poll add up in deltaPosition, while position keeps just the latest.
      touch->deltaPosition += e.position - touch->position;
      touch->position = e.position;
      // A touch that began in this poll stays Began however far it moves, so readers do not miss
      // its start.
      if (touch->phase != TouchPhase::Began && touch->deltaPosition != Vector2(0.f)) {
        touch->phase = TouchPhase::Moved;
      }
      return true;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (!touch) return true;
      if (fingersBegunThisPoll_.count(e.fingerId)) return false;
      touch->deltaPosition += e.position - touch->position;
      touch->position = e.position;
      touch->phase = e.phase;
      return true;
  }
  return true;
}

void InputSystem::UpdateLook() {
  look_ = Vector2(0.f);
  // A button released in this poll still counts, so the motion up to the release turns the view.
  const bool dragging = mouseHeld_.any() || mouseReleased_.any();
  const bool mouseClaimed = mouseHeld_[0] && IsTouchClaimed(kMouseFinger);
  if (dragging && !mouseClaimed) look_ += dragDelta_ * kPointerLookScale;
  for (const Touch& t : touches_) {
    // The mouse's own touch is left out because dragDelta_ already holds its motion.
    if (t.fingerId != kMouseFinger && !IsTouchClaimed(t.fingerId)) {
      look_ += t.deltaPosition * kPointerLookScale;
    }
  }
}

// At 60 frames a second a step is 3 / 60 = 0.05, so a held key takes about 20 frames from rest to
// 1. Turning from 0.6 towards -1 gives -0.05 in the first frame, not 0.55.
void InputSystem::UpdateAxes(float dt) {
  for (size_t i = 0; i < kVirtualAxes.size(); ++i) {
    const float target = KeysValue(kVirtualAxes[i]);
    float& current = axes_[i].keysSmoothed;
    if (target != 0.f && current != 0.f && std::signbit(target) != std::signbit(current)) {
      current = 0.f;  // reversing snaps through rest instead of drifting across it
    }
    current = MoveTowards(current, target, (target == 0.f ? kKeyGravity : kKeySensitivity) * dt);
  }
}

// Opposite keys held together cancel to 0, and two held keys of the same side count once.
float InputSystem::KeysValue(const VirtualAxis& axis) const {
  auto anyHeld = [this](const std::array<KeyCode, 2>& keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [this](KeyCode k) { return k != KeyCode::None && held_[Index(k)]; });
  };
  return (anyHeld(axis.positiveKeys) ? 1.f : 0.f) - (anyHeld(axis.negativeKeys) ? 1.f : 0.f);
}

// The sources compete by magnitude instead of adding up. Stick and script stay within -1 to 1, but
// a drag does not: 25 pixels in a frame give 2.5.
float InputSystem::AnalogValue(size_t index) const {
  const VirtualAxis& axis = kVirtualAxes[index];
  float value = WithoutDeadZone(gamepad_[static_cast<size_t>(axis.stick)]);
  if (axes_[index].scripted) value = LargestMagnitude(value, *axes_[index].scripted);
  if (axis.pointerComponent) value = LargestMagnitude(value, look_[*axis.pointerComponent]);
  return value;
}

std::optional<size_t> InputSystem::LookUpAxis(std::string_view name) {
  std::optional<size_t> index = FindVirtualAxis(name);
  // The insert succeeds just the first time, so code that asks for a misspelled axis every frame
  // logs it once.
  if (!index && reportedUnknownAxes_.insert(std::string(name)).second) {
    log::Error("input: there is no virtual axis named \"" + std::string(name) + "\"");
  }
  return index;
}

// Keys count at full strength at once here; axis() takes their eased value instead and treats the
// analog sources the same way.
float InputSystem::axisRaw(std::string_view name) {
  std::optional<size_t> index = LookUpAxis(name);
  if (!index) return 0.f;
  return LargestMagnitude(KeysValue(kVirtualAxes[*index]), AnalogValue(*index));
}

float InputSystem::axis(std::string_view name) {
  std::optional<size_t> index = LookUpAxis(name);
  if (!index) return 0.f;
  return LargestMagnitude(axes_[*index].keysSmoothed, AnalogValue(*index));
}

void InputSystem::Rumble(float strength, float seconds) {
  lastRumble_ = RumbleRequest{std::clamp(strength, 0.f, 1.f), std::max(seconds, 0.f),
                              world_.time().frameCount};
  ++rumbleCount_;
}

}  // namespace engine
