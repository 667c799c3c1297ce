#pragma once
// Feeds SDL's events to the input of the current world. Built as the separate module
// engine_input_sdl so that headless programs never link SDL; only the window loop includes this.
// The window must initialise SDL with SDL_INIT_GAMECONTROLLER for gamepads (and their rumble).
union SDL_Event;

namespace engine {

// Keys, mouse, touch fingers, gamepad sticks and buttons; anything else is ignored. Events are
// applied at the next input poll (the start of the next frame).
void FeedSdlEvent(const SDL_Event& event);

}  // namespace engine
