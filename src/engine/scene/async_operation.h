#pragma once
// The progress of a scene load spread over frames.
#include <string>

namespace engine {

class AsyncOperation {
 public:
  // 0 to 0.9 while loading and while held back; 1 once the scene is active.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // While false a finished load waits at 0.9 instead of replacing the current scene.
  bool allowSceneActivation = true;
  // Set when the load failed (isDone is then true and the current scene stays).
  const std::string& error() const { return error_; }

 private:
  friend class SceneSwitcher;
  float progress_ = 0.f;
  bool done_ = false;
  std::string error_;
};

}  // namespace engine
