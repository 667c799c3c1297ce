#pragma once
// Time, application and screen state of the current world.

#include <string_view>

namespace engine {

struct TimeState {
  float deltaTime = 0.f;
  float unscaledDeltaTime = 0.f;
  float smoothDeltaTime = 0.f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double realtimeSinceStartup = 0.0;
  float timeScale = 1.f;
  float maximumDeltaTime = 1.f / 3.f;
  int frameCount = 0;
  int targetFrameRate = -1;
  bool quitRequested = false;
  int exitCode = 0;  // what the run ends with: 0, or the failure Application::Fail gave
  bool isFocused = true;
  int screenWidth = 1280;
  int screenHeight = 720;
  bool fullScreen = false;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float smoothDeltaTime();
  static float time();
  static float unscaledTime();
  static double timeAsDouble();
  static float realtimeSinceStartup();
  static float timeScale();
  static void SetTimeScale(float value);
  static int frameCount();
};

class Application {
 public:
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static void Quit();
  static bool quitRequested();
  // Ends the run after this frame with a failure: kExitDataError when a file the game reads is
  // broken, kExitUsage when the command line asks for what the data does not have. The reason
  // is logged as an error; the first failure's code stands.
  static constexpr int kExitDataError = 1;
  static constexpr int kExitUsage = 2;
  static void Fail(int exitCode, std::string_view reason);
  static int exitCode();
  static bool isFocused();
};

class Screen {
 public:
  static int width();
  static int height();
  // Headless this records the size; the window treats it as the render scale.
  static void SetResolution(int width, int height, bool fullScreen);
};

}  // namespace engine
