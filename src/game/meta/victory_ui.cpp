/*
 * Sets up the two result screens when they open and hands the wait for their delayed buttons to
 * DelayedButtons on each Update. The victory screen prepares its own children, as its delayed
 * button also carries the plain reward's amount and its titles must come on; the defeated screen
 * leaves its opening to DelayedButtons::Open. Closing the victory screen takes its progress strip
 * and titles off again.
 */
#include "game/meta/victory_ui.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "game/meta/children_by_name.h"
#include "game/meta/round_exit.h"
#include "game/meta/screen_services.h"
#include "game/npc/enemy.h"
#include "game/npc/partner.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

constexpr std::string_view kTitleWord = "Title";
constexpr std::string_view kLabelWord = "Text";

}  // namespace

ENGINE_COMPONENT(VictoryUI) {
  t.field("skipDuration", &VictoryUI::skipDuration)
      .field("progressRewardController", &VictoryUI::progressRewardController);
}
ENGINE_COMPONENT(UIDefeated) { t.field("skipDuration", &UIDefeated::skipDuration); }

void VictoryUI::OnEnable() {
  HideBanner();
  HapticSuccess();
  PlaySfx(kWinSound);
  // Started from zero on each opening, so a reopened screen waits the full skipDuration again.
  skipTimer = 0.f;
  const std::string label = "Just " + std::to_string(MinGoldReward());
  if (UIController::maskStatic) UIController::maskStatic->SetActive(false);
  // Held as handles in a list of their own, because SetActive can run other components' code,
  // which may add or remove children while the loop below runs.
  std::vector<engine::Ref<engine::GameObject>> children;
  for (engine::Transform* child : transform().children()) children.emplace_back(&child->gameObject());
  for (const engine::Ref<engine::GameObject>& child : children) {
    if (!child) continue;
    if (child->name.find(DelayedButtons::kWord) != std::string::npos) {
      child->SetActive(false);
      if (engine::GameObject* text = FirstChildNamed(child->transform(), kLabelWord)) {
        if (auto* shown = text->GetComponent<engine::Text>()) shown->text = label;
      }
    } else if (child->name.find(kTitleWord) != std::string::npos) {
      child->SetActive(true);
    }
  }
  if (progressRewardController) progressRewardController->SetActive(true);
  Enemy::EndAction();
  Partner::isAction = false;
}

void VictoryUI::Update() { DelayedButtons::Tick(transform(), skipTimer, skipDuration); }

void VictoryUI::OnDisable() {
  if (progressRewardController) progressRewardController->SetActive(false);
  SetChildrenActive(transform(), kTitleWord, false);
}

void UIDefeated::OnEnable() {
  HapticFailure();
  PlaySfx(kLoseSound);
  DelayedButtons::Open(transform(), skipTimer);
}

void UIDefeated::Update() { DelayedButtons::Tick(transform(), skipTimer, skipDuration); }

}  // namespace game
