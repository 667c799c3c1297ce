/*
 * Loads a scene in the background and drives a bar from the load's progress. LoadLevel, registered
 * so that it can be called by name, starts a coroutine that looks at the load once per frame until
 * it is done. Awake makes the newest instance the shared one, without looking for an earlier one.
 */
#include "game/core/level_loader.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/core/type_registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/slider.h"

namespace game {
namespace {

// A load holds at 0.9 until it is activated; the bar counts that as full.
constexpr float kLoadedProgress = 0.9f;

}  // namespace

ENGINE_COMPONENT(LevelLoader) {
  t.field("loadingScreen", &LevelLoader::loadingScreen)
      .field("loadingBar", &LevelLoader::loadingBar)
      .method("LoadLevel", &LevelLoader::LoadLevel);
}
ENGINE_STATICS(LevelLoader);

void LevelLoader::ResetStatics() { Instance = nullptr; }

void LevelLoader::Awake() { Instance = this; }

void LevelLoader::LoadLevel(int sceneIndex) { StartCoroutine(LoadAsynchronously(sceneIndex)); }

engine::Routine LevelLoader::LoadAsynchronously(int sceneIndex) {
  const std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(sceneIndex);
  if (loadingScreen) loadingScreen->SetActive(true);
  while (!load->isDone()) {
    // Progress 0.45 shows as 0.5 and 0.9 as 1; the clamp keeps a finished load's 1.0 from giving
    // 1.11.
    const float shown = std::clamp(load->progress() / kLoadedProgress, 0.f, 1.f);
    if (loadingBar) loadingBar->SetValue(shown);
    engine::log::Info(std::to_string(shown));
    co_await engine::WaitForNextFrame();
  }
}

}  // namespace game
