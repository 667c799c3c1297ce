#pragma once
// Opens the sound card through SDL and makes it the world's audio device. The window loop calls
// this once after creating its world; when no audio device can be opened the world keeps its
// silent device (a warning says why) and the game runs on without sound.
namespace engine {

class World;

bool OpenSdlAudio(World& world);

}  // namespace engine
