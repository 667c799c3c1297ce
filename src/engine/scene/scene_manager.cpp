/*
 * Switches between scenes on behalf of the static SceneManager calls, through a service held by
 * the current world. Queued loads look up their file in the build table at once, then wait for the
 * SceneSwitch phase: immediate ones are carried out whole, asynchronous ones advance a step per
 * frame from the front of their queue. Both end in the same switch, which unloads the shown
 * scenes, activates the new one and tells the listeners. The Now calls skip the queues and switch
 * before returning.
 */
#include "engine/scene/scene_manager.h"

#include <deque>
#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/scene/assets.h"
#include "engine/scene/build_table.h"
#include "engine/scene/scene_load.h"

namespace engine {

// The scene loads of one world.
class SceneSwitcher : public Service {
 public:
  explicit SceneSwitcher(World& world)
      : world_(world),
        phaseCallback_(world.AddPhaseCallback(FramePhase::SceneSwitch, 0, [this] { Tick(); })) {}
  ~SceneSwitcher() override { world_.RemovePhaseCallback(phaseCallback_); }

  std::unique_ptr<SceneLoad> LoadFor(int buildIndex, std::string& error) {
    if (!ReadTable(error)) return nullptr;
    // Valid indices run from 0 to the table size less one: with three entries, 3 is refused.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(table_.size())) {
      error = "no scene with build index " + std::to_string(buildIndex) + " (" + tablePath_ +
              " lists " + std::to_string(table_.size()) + ")";
      return nullptr;
    }
    const BuildTableEntry& entry = table_[static_cast<size_t>(buildIndex)];
    return std::make_unique<SceneLoad>(world_, Assets::Path(entry.file), entry.file, buildIndex,
                                       entry.name);
  }

  int tableSize() {
    std::string error;
    return ReadTable(error) ? static_cast<int>(table_.size()) : 0;
  }

  // A bad index is reported during the call; the scene file itself is not opened until Tick runs
  // the load.
  void QueueNow(int buildIndex) {
    std::string error;
    std::unique_ptr<SceneLoad> load = LoadFor(buildIndex, error);
    if (!load) {
      Application::Fail(Application::kExitDataError, "LoadScene: " + error);
      return;
    }
    immediate_.push_back(std::move(load));
  }

  std::shared_ptr<AsyncOperation> QueueAsync(int buildIndex) {
    auto operation = std::make_shared<AsyncOperation>();
    std::string error;
    std::unique_ptr<SceneLoad> load = LoadFor(buildIndex, error);
    if (!load) {
      // The caller still gets an operation, already done and carrying the error, so it need not
      // test for null.
      Fail(*operation, "LoadSceneAsync: " + error);
      return operation;
    }
    async_.push_back({std::move(load), operation});
    return operation;
  }

  // The shown scenes are not touched until Prepare has succeeded, which is why a failed load
  // leaves the current one standing.
  bool LoadNow(SceneLoad& load, std::string* error) {
    if (!load.Prepare()) {
      if (error) *error = load.errorText();
      return false;
    }
    SwitchTo(load);
    return true;
  }

  int AddListener(std::function<void(Scene&)> listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    // Ids count up from 1 and are not reused, so an old id cannot remove a newer listener.
    return nextListenerId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }

  // Takes effect at the next lookup; loads already queued keep the file they were given.
  void UseBuildTable(std::string relativePath) {
    tablePath_ = std::move(relativePath);
    tableRead_ = false;
    tableError_.clear();
  }

 private:
  struct AsyncLoad {
    std::unique_ptr<SceneLoad> load;
    std::shared_ptr<AsyncOperation> operation;
  };

  // A successful read is kept until UseBuildTable clears the flag; a failed one is tried again on
  // the next call.
  bool ReadTable(std::string& error) {
    if (!tableRead_) {
      tableRead_ = ReadBuildTable(tablePath_, table_, &tableError_);
      if (!tableRead_) table_.clear();
    }
    error = tableError_;
    return tableRead_;
  }

  // A scene the game cannot load leaves it on a blank screen or a stale one: the run ends as a
  // failure instead of playing on as if nothing were wrong.
  static void Fail(AsyncOperation& operation, const std::string& error) {
    Application::Fail(Application::kExitDataError, error);
    operation.error_ = error;
    operation.done_ = true;
  }

  // Frame step 8, after the deferred destroys: immediate loads in the order asked, then one
  // step of the oldest asynchronous load.
  void Tick() {
    std::vector<std::unique_ptr<SceneLoad>> immediate;
    // The swap empties the queue first: a LoadScene called from Awake or a listener during this
    // loop waits for the next Tick instead of changing the list being walked.
    immediate.swap(immediate_);
    for (auto& load : immediate) {
      std::string error;
      if (!LoadNow(*load, &error)) Application::Fail(Application::kExitDataError, "LoadScene: " + error);
    }
    if (!async_.empty()) {
      // Later operations wait until this one is finished, even when it is held back by
      // allowSceneActivation. Pushing to the back of a deque leaves references to its front valid,
      // so a switch that queues another load does not disturb these.
      AsyncLoad& head = async_.front();
      AsyncOperation& operation = *head.operation;
      SceneLoad& load = *head.load;
      bool finished = false;
      if (load.stepsDone() < 3) {
        const bool good = load.stepsDone() == 0   ? load.Read()
                          : load.stepsDone() == 1 ? load.Build()
                                                  : load.Resolve();
        if (good) {
          // stepsDone has already advanced here: progress goes 0.3, 0.6, 0.9, and 1 comes with the
          // switch.
          operation.progress_ = 0.3f * static_cast<float>(load.stepsDone());
        } else {
          Fail(operation, "LoadSceneAsync: " + load.errorText());
          finished = true;
        }
      } else if (operation.allowSceneActivation) {
        SwitchTo(load);
        operation.progress_ = 1.f;
        operation.done_ = true;
        finished = true;
      }
      if (finished) async_.pop_front();
    }
  }

  void SwitchTo(SceneLoad& load) {
    Scene& next = *load.scene();
    // New objects made while the old scene goes away belong to the new one.
    world_.SetActiveScene(next);
    // Gathered first, because unloading would change the list being walked. Hidden scenes are
    // passed over, which spares the prefab templates and loads still in preparation, and so is the
    // DontDestroyOnLoad scene.
    std::vector<Scene*> old;
    for (const auto& scene : world_.scenes()) {
      if (scene.get() != &next && !scene->hidden() && scene.get() != &world_.dontDestroyOnLoadScene()) {
        old.push_back(scene.get());
      }
    }
    for (Scene* scene : old) world_.UnloadScene(*scene);
    // Set again in case code run by the unloading picked another active scene.
    world_.SetActiveScene(next);
    load.Activate();
    const auto listeners = listeners_;  // a listener may add or remove listeners
    for (const auto& [id, listener] : listeners) listener(next);
  }

  World& world_;
  int phaseCallback_;
  std::vector<BuildTableEntry> table_;
  std::string tablePath_ = kBuildTablePath;
  bool tableRead_ = false;
  std::string tableError_;
  std::vector<std::unique_ptr<SceneLoad>> immediate_;
  std::deque<AsyncLoad> async_;
  std::vector<std::pair<int, std::function<void(Scene&)>>> listeners_;
  int nextListenerId_ = 1;
};

namespace {
SceneSwitcher& Switcher() { return World::current().service<SceneSwitcher>(); }
}  // namespace

void SceneManager::UseBuildTable(std::string relativePath) {
  Switcher().UseBuildTable(std::move(relativePath));
}

void SceneManager::LoadScene(int buildIndex) { Switcher().QueueNow(buildIndex); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return Switcher().QueueAsync(buildIndex);
}

Scene& SceneManager::GetActiveScene() { return World::current().activeScene(); }

int SceneManager::sceneCountInBuildSettings() { return Switcher().tableSize(); }

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
  return Switcher().AddListener(std::move(listener));
}

void SceneManager::RemoveSceneLoadedListener(int id) { Switcher().RemoveListener(id); }

bool SceneManager::LoadSceneNow(int buildIndex, std::string* error) {
  std::string problem;
  std::unique_ptr<SceneLoad> load = Switcher().LoadFor(buildIndex, problem);
  if (!load) {
    if (error) *error = problem;
    return false;
  }
  return Switcher().LoadNow(*load, error);
}

bool SceneManager::LoadSceneFileNow(const std::filesystem::path& file, std::string* error) {
  SceneLoad load(World::current(), file, file.string(), -1);
  return Switcher().LoadNow(load, error);
}

}  // namespace engine
