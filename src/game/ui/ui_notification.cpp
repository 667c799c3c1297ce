/*
 * Shows one shared message for a limited time. InitNotification fills the statics and has to run
 * before the box is enabled, because OnEnable copies the message into the text element. Update
 * counts game time and switches the box off at duration, which it reads anew each frame.
 */
#include "game/ui/ui_notification.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"

namespace game {
namespace {

constexpr std::array<int, 4> kTextPath = {0, 0, 1, 0};

engine::Text* MessageTextBelow(const engine::Transform& box) {
  const engine::Transform* at = &box;
  for (int index : kTextPath) {
    // A box whose layout lacks a step of the path yields null, and OnEnable then logs an error
    // instead of showing the text.
    if (index >= at->childCount()) return nullptr;
    at = at->GetChild(index);
  }
  return at->gameObject().GetComponent<engine::Text>();
}

}  // namespace

ENGINE_COMPONENT(UINotification) {}
ENGINE_STATICS(UINotification);

void UINotification::ResetStatics() {
  message.clear();
  duration = 0.f;
}

void UINotification::InitNotification(const std::string& mess, float dur) {
  message = mess;
  duration = dur;
}

void UINotification::OnEnable() {
  if (engine::Text* text = MessageTextBelow(transform())) {
    text->text = message;
  } else {
    engine::log::Error("UINotification " + gameObject().name +
                       ": no text at child path 0/0/1/0; the message \"" + message +
                       "\" is not shown");
  }
  existTimer = 0.f;
}

void UINotification::Update() {
  if (existTimer < 0.f) return;
  existTimer += engine::Time::deltaTime();
  if (existTimer >= duration) gameObject().SetActive(false);
}

void UINotification::OnDisable() { existTimer = -1.f; }

}  // namespace game
