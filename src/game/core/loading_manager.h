#pragma once
// Scene loads behind the loading screen: the load runs over several frames, its progress is
// shown, activation waits until the load is nearly through, and an action registered for the
// scene runs once it is in place.
#include <functional>
#include <map>

#include "engine/core/routine.h"
#include "game/core/enums.h"
#include "game/core/singleton.h"

namespace game {

class UILoading;

class LoadingManager : public Singleton<LoadingManager> {
 public:
  using Action = std::function<void()>;

  std::map<SCENE_INDEX, Action> SceneLoadedSpecialAction;
  // The loading screen; the panel manager's loading panel when the scene gives none.
  engine::Ref<UILoading> loading;

  // Registers `action` for `type` when one is given or `overrideNullAction` is set (an empty
  // action then clears the scene's entry), then loads the scene.
  void LoadScene(SCENE_INDEX type, Action action = {}, bool overrideNullAction = false);
  void SetSceneAction(SCENE_INDEX scene, Action action);

  // The running load's progress, 0..1, for the loading screen; false between loads.
  bool isLoading() const { return loadsRunning_ > 0; }
  float progress() const { return progress_; }

 private:
  engine::Routine LoadRoutine(SCENE_INDEX type);
  void ShowProgress(float value) const;

  int loadsRunning_ = 0;
  float progress_ = 0.f;
};

}  // namespace game
