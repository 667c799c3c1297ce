/*
 * Reads and writes one TimeState, fetched from the current world on each call, so the answers
 * follow whichever world is current. The setters and Quit only store values or raise a flag;
 * nothing here acts on them.
 */
#include "engine/core/time.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {
TimeState& state() {
  return World::current().time();
}
}  // namespace

float Time::deltaTime() {
  return state().deltaTime;
}
float Time::unscaledDeltaTime() {
  return state().unscaledDeltaTime;
}
float Time::smoothDeltaTime() {
  return state().smoothDeltaTime;
}
float Time::time() {
  // Narrowing to float costs precision as the run grows: from 131072 seconds on, neighbouring
  // floats are 1/64 s apart, where timeAsDouble stays fine.
  return static_cast<float>(state().time);
}
float Time::unscaledTime() {
  return static_cast<float>(state().unscaledTime);
}
double Time::timeAsDouble() {
  return state().time;
}
float Time::realtimeSinceStartup() {
  return static_cast<float>(state().realtimeSinceStartup);
}
float Time::timeScale() {
  return state().timeScale;
}
void Time::SetTimeScale(float value) {
  // A negative scale is stored as 0, so this setter cannot make scaled time run backwards.
  state().timeScale = value < 0.f ? 0.f : value;
}
int Time::frameCount() {
  return state().frameCount;
}

int Application::targetFrameRate() {
  return state().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
  state().targetFrameRate = fps;
}
void Application::Quit() {
  state().quitRequested = true;
}
void Application::Fail(int exitCode, std::string_view reason) {
  log::Error(reason);
  if (!World::exists()) return;  // nothing runs yet to be ended
  TimeState& s = state();
  // Fail(1) followed by Fail(2) leaves 1. Quit does not touch the code, so a failure after it is
  // still recorded.
  if (s.exitCode == 0) s.exitCode = exitCode;
  s.quitRequested = true;
}
int Application::exitCode() {
  return state().exitCode;
}
bool Application::quitRequested() {
  return state().quitRequested;
}
bool Application::isFocused() {
  return state().isFocused;
}

int Screen::width() {
  return state().screenWidth;
}
int Screen::height() {
  return state().screenHeight;
}
void Screen::SetResolution(int width, int height, bool fullScreen) {
  TimeState& s = state();
  s.screenWidth = width;
  s.screenHeight = height;
  s.fullScreen = fullScreen;
}

}  // namespace engine
