/*
 * Walks the active objects of the current world and keeps each interactable button whose centre,
 * when raycast through the event system, leads back to that same button. A covered button drops
 * out because the climb from the top-most hit ends at another button or at none. The list is a
 * snapshot of names and positions, so IsShown serves to ask later whether an object is still there
 * and active.
 */
#include "game/bot/screen_buttons.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace game::bot {
namespace {

bool OnScreen(const engine::Vector2& p) {
  // The far edges are excluded: on a screen 1080 wide, x = 1079.5 passes and x = 1080 does not.
  return p.x >= 0.f && p.y >= 0.f && p.x < static_cast<float>(engine::Screen::width()) &&
         p.y < static_cast<float>(engine::Screen::height());
}

// The button a press at the top-most hit would reach: the nearest one up its parents.
const engine::GameObject* ButtonUnder(const std::vector<engine::GameObject*>& hits) {
  if (hits.empty()) return nullptr;
  // The hit may be a label or icon inside the button, so the climb starts at the hit itself and
  // goes up to the root.
  for (const engine::Transform* t = &hits.front()->transform(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<engine::Button>()) return &t->gameObject();
  }
  return nullptr;
}

}  // namespace

std::vector<ScreenButton> PressableButtons() {
  std::vector<ScreenButton> found;
  const engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return found;
  engine::World::current().ForEachActive([&](engine::GameObject& object) {
    const engine::Button* button = object.GetComponent<engine::Button>();
    const engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
    if (!button || !rect || !button->IsInteractable()) return;
    engine::Vector2 corners[4];
    rect->GetScreenCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so (100, 40) and (300, 100) give the centre (200,
    // 70).
    const engine::Vector2 center = (corners[0] + corners[2]) * 0.5f;
    if (!OnScreen(center) || ButtonUnder(events->RaycastAll(center)) != &object) return;
    const engine::Transform* parent = object.transform().parent();
    found.push_back({object.name, parent ? parent->gameObject().name : std::string(), center, &object});
  });
  return found;
}

bool IsShown(const engine::Ref<engine::GameObject>& object) {
  const engine::GameObject* o = object.get();
  return o && o->activeInHierarchy();
}

}  // namespace game::bot
