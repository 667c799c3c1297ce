/*
 * Counts game time from each enable and switches the object off at existDuration; the negative
 * timer then stops the count until the next enable.
 */
#include "game/ui/ui_note.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"

namespace game {

ENGINE_COMPONENT(UINote) { t.field("existDuration", &UINote::existDuration); }

void UINote::OnEnable() { timer = 0.f; }

void UINote::Update() {
  if (timer < 0.f) return;
  timer += engine::Time::deltaTime();
  if (timer >= existDuration) {
    timer = -1.f;
    gameObject().SetActive(false);
  }
}

}  // namespace game
