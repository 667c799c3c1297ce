/*
 * Lets the player pick a number of stars and confirm or cancel. A tap stores the number in
 * starCount and Redraw derives each star's sprite from it. Confirming closes the panel, acts on
 * the number, then marks the saved record as rated.
 */
#include "game/ui/popup_rate.h"

#include "engine/core/type_registry.h"
#include "engine/ui/image.h"
#include "game/core/database.h"
#include "game/core/game_data.h"
#include "game/meta/app_store_page.h"
#include "game/meta/screen_services.h"
#include "game/ui/popup_warning.h"
#include "game/ui/template_economy.h"

namespace game {
namespace {

constexpr const char* kRateEvent = "RateAction";
constexpr const char* kThanks = "Thanks for your feedback!";
constexpr float kThanksSeconds = 2.f;

}  // namespace

ENGINE_COMPONENT(PopupRate) {
  t.base<UIPanel>()
      .field("stars", &PopupRate::stars)
      .field("litSprite", &PopupRate::litSprite)
      .field("darkSprite", &PopupRate::darkSprite)
      .method("OnStarClicked", &PopupRate::OnStarClicked)
      .method("OnConfirmClicked", &PopupRate::OnConfirmClicked)
      .method("OnCancelClicked", &PopupRate::OnCancelClicked);
}

void PopupRate::Show() {
  if (PopupRate* panel = NewPanelAs<PopupRate>(UI_PANEL::PopupRate)) panel->OnAppear(0.f);
}

void PopupRate::OnAppear(float dismissTimer) {
  UIPanel::OnAppear(dismissTimer);
  // Set on each appearance, so an earlier choice does not carry over.
  starCount = kStarsLitAtOpen;
  Redraw();
}

void PopupRate::Redraw() {
  for (size_t i = 0; i < stars.size(); ++i) {
    if (engine::Image* star = stars[i].get()) {
      // Index 0 is star 1: with starCount 4, indices 0 to 3 get litSprite and index 4 gets
      // darkSprite.
      star->sprite = static_cast<int>(i) + 1 <= starCount ? litSprite : darkSprite;
    }
  }
}

void PopupRate::OnStarClicked(int index) {
  starCount = index;
  Redraw();
}

void PopupRate::OnConfirmClicked() {
  Close();
  if (starCount > kStoreAbove) {
    AppStorePage::Open();
  } else {
    PopupWarning::Show(kThanks, kThanksSeconds);
  }
  // Without a loaded record the rating is not stored, but the event below is still logged.
  if (GameData* record = TemplateRecord()) {
    record->User.Rated = true;
    Database::SaveData();
  }
  LogAnalyticEvent(kRateEvent, "result", "Yes");
}

void PopupRate::OnCancelClicked() {
  LogAnalyticEvent(kRateEvent, "result", "No");
  Close();
}

}  // namespace game
