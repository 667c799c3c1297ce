/*
 * Forwards static input calls to the InputSystem of the current world, so the same call reads
 * other state once another world is current. The shortcut flag and the rumble callback are kept
 * outside the worlds and shared by them.
 */
#include "engine/input/input.h"

#include <utility>

#include "engine/input/input_system.h"

namespace engine {
namespace {

InputSystem& state() { return World::current().service<InputSystem>(); }

// Process-wide: they come from the command line and the one physical gamepad.
bool devShortcutsLive = false;
// Built on first use, so installing an output does not depend on the order in which source files
// initialise their statics.
std::function<void(float, float)>& rumbleOutput() {
  static std::function<void(float, float)> output;
  return output;
}

}  // namespace

bool Input::GetKey(KeyCode key) { return state().key(key); }
bool Input::GetKeyDown(KeyCode key) { return state().keyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return state().keyUp(key); }

bool Input::GetMouseButton(int button) { return state().mouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return state().mouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return state().mouseButtonUp(button); }
Vector2 Input::mousePosition() { return state().mousePosition(); }

int Input::touchCount() { return static_cast<int>(state().touches().size()); }
Touch Input::GetTouch(int index) {
  const std::vector<Touch>& touches = state().touches();
  // A bad index gives a default Touch, which reads as finger 0 in phase Began; loop up to
  // touchCount() to avoid mistaking it for a press.
  if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{};
  return touches[static_cast<size_t>(index)];
}

float Input::GetAxisRaw(std::string_view axis) { return state().axisRaw(axis); }
float Input::GetAxis(std::string_view axis) { return state().axis(axis); }

void Input::Rumble(float strength, float seconds) {
  InputSystem& input = state();
  input.Rumble(strength, seconds);
  // Runs after the request is recorded, because the callback is given the recorded values and not
  // the arguments.
  if (rumbleOutput()) rumbleOutput()(input.lastRumble()->strength, input.lastRumble()->seconds);
}
const RumbleRequest* Input::lastRumble() { return state().lastRumble(); }
int Input::rumbleCount() { return state().rumbleCount(); }
void Input::SetRumbleOutput(std::function<void(float, float)> output) {
  rumbleOutput() = std::move(output);
}

bool Input::devShortcuts() { return devShortcutsLive; }
void Input::SetDevShortcuts(bool live) { devShortcutsLive = live; }

void Input::ClaimTouch(int fingerId) { state().ClaimTouch(fingerId); }
bool Input::IsTouchClaimed(int fingerId) { return state().IsTouchClaimed(fingerId); }

void Input::QueueEvent(InputEvent event) { state().Queue(std::move(event)); }

}  // namespace engine
