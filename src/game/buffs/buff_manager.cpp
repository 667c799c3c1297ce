/*
 * Creates a timer display as a child of the manager for each request and keeps the children
 * stacked in order. InitBuff finds a manager, CreateDisplay fills in the copy and lays out the
 * stack, and LateUpdate lays it out again once the child count differs from the one last recorded.
 */
#include "game/buffs/buff_manager.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/buffs/buff_timer.h"

namespace game {

// The numbers repeat the values of the enum in the header, so the two lists must change together.
ENGINE_ENUM(BuffManager::BuffType, {{"SPEEDUP", 0}, {"INVISIBLE", 1}, {"POWERUP", 2},
                                    {"SEETHROUGHWALL", 3}, {"JUMPHIGHER", 4}});

ENGINE_COMPONENT(BuffManager) {
  t.field("buffTimerPrefab", &BuffManager::buffTimerPrefab).field("displayStep", &BuffManager::displayStep);
}

void BuffManager::InitBuff(BuffType type, float duration) {
  for (BuffManager* manager : engine::FindObjectsOfType<BuffManager>()) {
    // A manager that is switched off is passed over, since a display under it would not be seen.
    if (!manager->isActiveAndEnabled()) continue;
    manager->CreateDisplay(type, duration);
    return;
  }
  engine::log::Warning("BuffManager.InitBuff: no active buff manager in the scene; no timer shown");
}

void BuffManager::CreateDisplay(BuffType type, float duration) {
  const engine::GameObject* original = buffTimerPrefab.get();
  if (!original) {
    engine::log::Warning(gameObject().name + ": BuffManager has no buffTimerPrefab; no timer shown");
    return;
  }
  engine::GameObject& display = engine::Instantiate(*original, &transform());
  // The copy stays off while its type and duration are filled in, and comes on only with both set.
  display.SetActive(false);
  if (auto* timer = display.GetComponent<BuffTimer>()) {
    timer->buffType = type;
    timer->buffDuration = duration;
  } else {
    engine::log::Warning(gameObject().name + ": the buff timer template has no BuffTimer");
  }
  display.SetActive(true);
  LayOutDisplays();
}

void BuffManager::OnDisable() {
  // References are gathered first so that the loop does not depend on the child list while objects
  // are being destroyed; one that has already gone is skipped.
  std::vector<engine::Ref<engine::GameObject>> displays;
  for (engine::Transform* child : transform().children()) displays.emplace_back(&child->gameObject());
  for (const engine::Ref<engine::GameObject>& display : displays) {
    if (display) engine::Destroy(*display);
  }
  laidOutCount_ = 0;
}

void BuffManager::LateUpdate() {
  if (transform().childCount() != laidOutCount_) LayOutDisplays();
}

void BuffManager::LayOutDisplays() {
  int index = 0;
  for (engine::Transform* child : transform().children()) {
    if (auto* rect = child->gameObject().GetComponent<engine::RectTransform>()) {
      // With the default step of (0, -120), the first three displays stand at 0, -120 and -240. A
      // child without a RectTransform still uses up a place.
      rect->anchoredPosition = displayStep * static_cast<float>(index);
    }
    ++index;
  }
  laidOutCount_ = transform().childCount();
}

}  // namespace game
