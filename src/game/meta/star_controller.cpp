/*
 * Runs the rating screen around one shared number, starCount. A tap goes from RateStar to the
 * StarController on its parent, which stores the star's index and sets the stars' flags; each star
 * then shows its look on its own Update. Sending the rating reads starCount, marks the player as
 * rated and closes the screen, while the later button only logs and closes.
 */
#include "game/meta/star_controller.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/core/type_registry.h"
#include "game/core/database.h"
#include "game/core/game_manager.h"
#include "game/meta/app_store_page.h"
#include "game/meta/children_by_name.h"
#include "game/meta/screen_services.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_notification.h"

namespace game {
namespace {

constexpr const char* kRowWord = "StarController";
constexpr const char* kRateEvent = "KLV_RateAction";
constexpr const char* kThanks = "Thanks for your feedback!";
constexpr float kThanksSeconds = 2.f;
constexpr int kDarkStar = 0;
constexpr int kLitStar = 1;

void HideRatingScreen() {
  if (UIController::rateUIStatic) UIController::rateUIStatic->SetActive(false);
}

}  // namespace

ENGINE_COMPONENT(StarController) {
  t.method("OnClickRate", &StarController::OnClickRate)
      .method("OnRateUsClicked", &StarController::OnRateUsClicked)
      .method("OnLaterOrBackClicked", &StarController::OnLaterOrBackClicked);
}
ENGINE_COMPONENT(RateStar) { t.method("OnRateClicked", &RateStar::OnRateClicked); }
ENGINE_COMPONENT(UIRateUs) {}
ENGINE_STATICS(StarController);

void StarController::ResetStatics() { starCount = kStars; }

void StarController::OnEnable() {
  // Only an object with this word in its name resets the rating, so enabling a controller
  // elsewhere leaves starCount alone.
  if (gameObject().name.find(kRowWord) == std::string::npos) return;
  starCount = kStars;
  Redraw();
}

void StarController::Redraw() {
  for (int i = 0; i < kStars && i < transform().childCount(); ++i) {
    RateStar* star = transform().GetChild(i)->gameObject().GetComponent<RateStar>();
    if (!star) continue;
    // With starCount 3, children 0, 1 and 2 are lit and 3 and 4 are dark. Only flags change here;
    // RateStar::Update turns them into pictures.
    i < starCount ? star->TurnOn() : star->TurnOff();
  }
}

void StarController::OnClickRate(int index) {
  PlayButtonSound();
  starCount = index;
  Redraw();
}

void StarController::OnRateUsClicked() {
  PlayButtonSound();
  engine::log::Info("User rated for " + std::to_string(starCount) + " star");
  if (starCount > kStoreAbove) {
    AppStorePage::Open();
  } else {
    UINotification::InitNotification(kThanks, kThanksSeconds);
    if (UIController::notificationsUIStatic) UIController::notificationsUIStatic->SetActive(true);
  }
  // Rated is saved only when the player's data is there; the event and the closing happen either
  // way.
  if (GameManager* manager = GameManager::ExistingInstance(); manager && manager->Data) {
    manager->Data->User.Rated = true;
    Database::SaveData();
  }
  LogAnalyticEvent(kRateEvent, "result", "Yes");
  HideRatingScreen();
}

void StarController::OnLaterOrBackClicked() {
  PlayButtonSound();
  LogAnalyticEvent(kRateEvent, "result", "No");
  HideRatingScreen();
}

void RateStar::OnEnable() {
  // Counting from 1 makes the index equal to the number of stars to light: the first star, sibling
  // 0, gives 1.
  index = transform().GetSiblingIndex() + 1;
  ShowLook();
}

void RateStar::Update() { ShowLook(); }

void RateStar::ShowLook() {
  isOn ? ShowChildHideChild(transform(), kLitStar, kDarkStar) : ShowChildHideChild(transform(), kDarkStar, kLitStar);
}

void RateStar::OnRateClicked() {
  engine::Transform* row = transform().parent();
  if (StarController* controller = row ? row->gameObject().GetComponent<StarController>() : nullptr) {
    controller->OnClickRate(index);
  }
}

}  // namespace game
