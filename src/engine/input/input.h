#pragma once
// What the game reads of the player's devices, in the engine's usual static spelling. Each world
// has its own input state (polled at the start of every frame), so tests and headless runs with
// the same scripted input see the same values.
#include <functional>
#include <string_view>

#include "engine/input/input_event.h"

namespace engine {

struct Touch {
  int fingerId = 0;  // 0 is the mouse's left button acting as a finger; real fingers from 1
  Vector2 position{0.f};
  Vector2 deltaPosition{0.f};  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

struct RumbleRequest {
  float strength = 0.f;  // 0..1
  float seconds = 0.f;
  int frame = 0;
};

class Input {
 public:
  // A key pressed or released in this frame, or held now.
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();

  // Fingers on the screen this frame (the held left mouse button is one of them), in the order
  // they went down. A finger that ended stays listed for the frame it ended in.
  static int touchCount();
  static Touch GetTouch(int index);

  // Virtual axes by name (see virtual_axes.h). Raw: keys give -1, 0 or 1 at once; sticks and the
  // look drag are analog. GetAxis eases the keys' part in and out. An unknown name reads 0 and is
  // reported once.
  static float GetAxisRaw(std::string_view axis);
  static float GetAxis(std::string_view axis);

  // Gamepad vibration for haptic feedback. Headless it is only recorded.
  static void Rumble(float strength, float seconds);
  static const RumbleRequest* lastRumble();
  static int rumbleCount();
  // Where rumble goes on a real device (installed by the window's input module); process-wide.
  static void SetRumbleOutput(std::function<void(float strength, float seconds)> output);

  // Development shortcuts (keyboard cheats) are live only when the program runs with --dev.
  static bool devShortcuts();
  static void SetDevShortcuts(bool live);

  // The UI took this finger's press (a button, a slider, the joystick): until the finger lifts
  // its drag does not turn the view.
  static void ClaimTouch(int fingerId);
  static bool IsTouchClaimed(int fingerId);

  // Device events from outside the frame (the window loop), applied at the next poll.
  static void QueueEvent(InputEvent event);
};

}  // namespace engine
