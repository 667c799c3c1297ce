/*
 * Runs the two waits around a round's start: a banner that ends on a timer and tutorial pages that
 * end on a tap. Both close by deactivating their own object. The banner releases the camera and
 * the player just before that, while a page does its follow-up in OnDisable, so the next page or
 * the round start follows however the page was closed.
 */
#include "game/levels/ui_round_intro.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "game/camera/camera_fusion.h"
#include "game/levels/level_manager.h"
#include "game/levels/level_start.h"
#include "game/levels/levels_manager.h"
#include "game/meta/children_by_name.h"
#include "game/player/player.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

constexpr int kHiderBanner = 0;
constexpr int kSeekerBanner = 1;

void Show(const engine::Ref<engine::GameObject>& object) {
  if (object) object->SetActive(true);
}

// A press of the mouse's main button or a new finger on the screen.
bool TappedThisFrame() {
  if (engine::Input::GetMouseButtonDown(0)) return true;
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    // Only a finger that has just landed counts; one still held from the previous page would
    // otherwise close this one too.
    if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
  }
  return false;
}

}  // namespace

ENGINE_COMPONENT(UIRoleShow) { t.field("existDuration", &UIRoleShow::existDuration); }
ENGINE_COMPONENT(UITutorial) {}

void UIRoleShow::OnEnable() {
  timer = 0.f;
  if (LevelsManager::isPlayerHider) {
    ShowChildHideChild(transform(), kHiderBanner, kSeekerBanner);
  } else {
    ShowChildHideChild(transform(), kSeekerBanner, kHiderBanner);
  }
}

void UIRoleShow::Update() {
  timer += engine::Time::deltaTime();
  if (timer < existDuration) return;
  CameraFusion::UnlockMoveCamera();
  Player::ActivateGameStarted();
  // Deactivating the banner also ends its updates, so the two releases above happen once per
  // showing.
  gameObject().SetActive(false);
}

void UITutorial::Update() {
  if (TappedThisFrame()) gameObject().SetActive(false);
}

void UITutorial::OnDisable() {
  if (gameObject().name.find(kFirstPageWord) != std::string::npos) {
    Show(UIController::tutorial1UIStatic);
    return;
  }
  ShowHudAndReleaseRoundStart();
}

void UITutorial::ShowHudAndReleaseRoundStart() {
  Show(UIController::inGameUIStatic);
  Show(UIController::maskStatic);
  // ButtonMainMenu::OnEnable clears this flag, so the first page closed after a visit to the menu
  // can start a round again.
  if (LevelsManager::isLevelPlaying) return;
  LevelStart::UnlockLevelStart();
  LevelManager::UnlockResetCharacterList();
  LevelsManager::isLevelPlaying = true;
}

}  // namespace game
