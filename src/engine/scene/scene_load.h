#pragma once
// Loading one scene document in steps (read, build, resolve, activate) so that a load can be
// spread over frames. Until it is activated the scene is hidden and its objects inactive: no
// callback runs and no lookup sees them. A load that fails, or is dropped before activation,
// leaves nothing in the world.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class DocumentBuilder;
class GameObject;
class Scene;
class World;

class SceneLoad {
 public:
  // `file` is read from disk; `shownName` names it in messages (usually the path relative to
  // the asset root). `sceneName` empty: the document's "name", else the file's stem.
  SceneLoad(World& world, std::filesystem::path file, std::string shownName, int buildIndex,
            std::string sceneName = {});
  ~SceneLoad();
  SceneLoad(const SceneLoad&) = delete;
  SceneLoad& operator=(const SceneLoad&) = delete;

  bool Read();     // the file and its JSON
  bool Build();    // every object, component and field value
  bool Resolve();  // references between objects
  bool Prepare() { return Read() && Build() && Resolve(); }
  // Shows the scene and activates its roots in order (Awake, OnEnable). Call after Resolve.
  Scene& Activate();

  int stepsDone() const { return steps_; }  // 0..3 before activation
  bool failed() const { return !errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }
  std::string errorText() const;  // one problem a line
  Scene* scene() const { return scene_; }

 private:
  void Discard();

  World& world_;
  std::filesystem::path file_;
  std::string shownName_;
  int buildIndex_;
  std::string sceneName_;
  std::unique_ptr<nlohmann::json> data_;
  std::unique_ptr<DocumentBuilder> builder_;
  Scene* scene_ = nullptr;
  GameObject* staging_ = nullptr;
  int steps_ = 0;
  bool activated_ = false;
  std::vector<std::string> errors_;
};

}  // namespace engine
