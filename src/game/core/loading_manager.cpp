#include "game/core/loading_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/slider.h"
#include "game/core/event_global_manager.h"
#include "game/core/string_extensions.h"
#include "game/ui/gui_manager.h"
#include "game/ui/ui_loading.h"

namespace game {
namespace {

constexpr float kDelayBeforeLoad = 0.1f;
constexpr float kActivationProgress = 0.9f;
constexpr float kDelayBeforeHide = 0.05f;

}  // namespace

ENGINE_COMPONENT(LoadingManager) { t.field("loading", &LoadingManager::loading); }

void LoadingManager::LoadScene(SCENE_INDEX type, Action action, bool overrideNullAction) {
  if (!loading) {
    if (const GUIManager* gui = GUIManager::Instance()) loading = gui->LoadingUI;
  }
  if (action || overrideNullAction) SetSceneAction(type, std::move(action));
  if (EventGlobalManager* events = EventGlobalManager::Instance()) {
    events->OnStartLoadScene.Dispatch();
  }
  StartCoroutine(LoadRoutine(type));
}

void LoadingManager::SetSceneAction(SCENE_INDEX scene, Action action) {
  SceneLoadedSpecialAction[scene] = std::move(action);
}

engine::Routine LoadingManager::LoadRoutine(SCENE_INDEX type) {
  ++loadsRunning_;
  progress_ = 0.f;
  ShowProgress(progress_);
  // Real time: a load asked for from the pause screen starts with the game clock stopped.
  co_await engine::WaitForSecondsRealtime(kDelayBeforeLoad);
  const std::shared_ptr<engine::AsyncOperation> load =
      engine::SceneManager::LoadSceneAsync(static_cast<int>(type));
  load->allowSceneActivation = false;
  // A phone engine would set its background loading priority to normal here; ours loads on the
  // main thread in frame-sized steps and has no priority to set.
  while (!load->isDone()) {
    progress_ = load->progress();
    ShowProgress(progress_);
    if (progress_ >= kActivationProgress) load->allowSceneActivation = true;
    co_await engine::WaitForNextFrame();
  }
  progress_ = load->progress();
  ShowProgress(progress_);
  // Here a garbage-collected engine would force a full collection and release the assets nothing
  // references any more. Ours has neither to do: objects are freed at the end of the frame they
  // are destroyed in (the old scene's with it), and meshes, clips and textures are shared assets
  // kept for the whole run.
  // A failed load keeps the current scene: the loading screen still closes, but the action
  // that belongs to the new scene does not run.
  const bool loaded = load->error().empty();
  if (!loaded) {
    engine::log::Error("LoadingManager: scene " + StringExtensions::EnumName(type) +
                       " could not be loaded: " + load->error());
  }
  if (EventGlobalManager* events = EventGlobalManager::Instance()) {
    events->OnFinishLoadScene.Dispatch();
  }
  if (loaded) {
    auto action = SceneLoadedSpecialAction.find(type);
    if (action != SceneLoadedSpecialAction.end() && action->second) action->second();
  }
  co_await engine::WaitForSecondsRealtime(kDelayBeforeHide);
  if (UILoading* screen = loading.get()) screen->gameObject().SetActive(false);
  --loadsRunning_;
}

void LoadingManager::ShowProgress(float value) const {
  const UILoading* screen = loading.get();
  if (engine::Slider* slider = screen ? screen->progressSlider.get() : nullptr) {
    slider->SetValue(value);
  }
}

}  // namespace game
