/*
 * Fills in and shows the bonus run's result screen. OnEnable writes the gold into the button
 * labels and picks the title and content by whether the exit was reached, so the reward must be
 * final before the screen is activated. Update passes skipTimer on to DelayedButtons, and
 * OnDisable hides the parts again.
 */
#include "game/bonus/ui_victory_backroom.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "game/bonus/bonus_level_manager.h"
#include "game/meta/children_by_name.h"
#include "game/meta/screen_services.h"

namespace game {
namespace {

constexpr std::string_view kLabelWord = "Text";

// An unset parent or an index past its last child is skipped, so a screen with fewer children
// still opens.
void SetChildShown(const engine::Ref<engine::GameObject>& parent, size_t index, bool shown) {
  if (!parent) return;
  const std::vector<engine::Transform*>& children = parent->transform().children();
  if (index < children.size()) children[index]->gameObject().SetActive(shown);
}

}  // namespace

ENGINE_COMPONENT(UIVictoryBackroom) {
  t.field("skipDuration", &UIVictoryBackroom::skipDuration)
      .field("title", &UIVictoryBackroom::title)
      .field("content", &UIVictoryBackroom::content);
}

void UIVictoryBackroom::OnEnable() {
  PlaySfx(kSound);
  DelayedButtons::Open(transform(), skipTimer);
  const std::string label = "Just " + std::to_string(BonusLevelManager::goldCollected);
  for (engine::Transform* child : transform().children()) {
    if (child->gameObject().name.find(DelayedButtons::kWord) == std::string::npos) continue;
    if (engine::GameObject* text = FirstChildNamed(*child, kLabelWord)) {
      if (auto* shown = text->GetComponent<engine::Text>()) shown->text = label;
    }
  }
  const bool reached = BonusLevelManager::didPlayerGotToTheExit;
  // Child 0 is the title for reaching the exit, child 1 the one for running out of time.
  SetChildShown(title, reached ? 0 : 1, true);
  SetChildShown(content, 0, true);
  SetChildShown(content, 1, reached);
}

void UIVictoryBackroom::Update() { DelayedButtons::Tick(transform(), skipTimer, skipDuration); }

void UIVictoryBackroom::OnDisable() {
  // OnEnable only switches a title on, so without this a loss after a win would show both titles.
  for (size_t i = 0; i < 2; ++i) {
    SetChildShown(title, i, false);
    SetChildShown(content, i, false);
  }
}

}  // namespace game
