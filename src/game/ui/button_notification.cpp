/*
 * Closes the notification box from either of its two buttons. Both handlers go through one helper,
 * which reaches the box through a static reference on UIController, so this component holds no
 * reference of its own.
 */
#include "game/ui/button_notification.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

void HideNotificationBox() {
  if (engine::GameObject* box = UIController::notificationsUIStatic.get()) box->SetActive(false);
}

}  // namespace

ENGINE_COMPONENT(ButtonNotification) {
  t.method("OnButtonBackClicked", &ButtonNotification::OnButtonBackClicked)
      .method("OnButtonOKClicked", &ButtonNotification::OnButtonOKClicked);
}

void ButtonNotification::OnButtonBackClicked() { HideNotificationBox(); }

void ButtonNotification::OnButtonOKClicked() { HideNotificationBox(); }

}  // namespace game
