#pragma once
// Scenes by build index (the table in data/scenes/build.json: Splash = 0, Gameplay = 1,
// Bonus = 2). A load replaces every shown scene except the objects marked DontDestroyOnLoad;
// the switch happens at the end of the frame, and a load that fails keeps the current scene.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/async_operation.h"

namespace engine {

class Scene;

class SceneManager {
 public:
  // Loads at the end of this frame.
  static void LoadScene(int buildIndex);
  // Reads, builds and resolves over the next frames, then switches at a frame's end once
  // allowed.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static Scene& GetActiveScene();
  static int sceneCountInBuildSettings();

  // Called with the new scene after its objects have woken up.
  static int AddSceneLoadedListener(std::function<void(Scene&)> listener);
  static void RemoveSceneLoadedListener(int id);

  // Reads build indices from another table than scenes/build.json (samples and tests).
  static void UseBuildTable(std::string relativePath);

  // For start-up and tools, outside the frame: load now and say why not.
  static bool LoadSceneNow(int buildIndex, std::string* error = nullptr);
  // A scene file outside the build table (build index -1); `file` is a path on disk.
  static bool LoadSceneFileNow(const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace engine
