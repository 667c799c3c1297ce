/*
 * Hides its object once advertisements are off and, whenever the no-ads popup is disabled, shows
 * or hides the banner to match GameManager::EnableAds().
 */
#include "game/ui/no_ads_visibility.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/core/game_manager.h"
#include "game/core/qd_debug.h"
#include "game/meta/screen_services.h"

namespace game {

ENGINE_COMPONENT(UINoAds) {}
ENGINE_COMPONENT(UINoAdsPopup) {}

void UINoAds::OnEnable() { HideWithoutAds(); }
void UINoAds::Update() { HideWithoutAds(); }

void UINoAds::HideWithoutAds() {
  // Nothing here switches the object back on if advertisements return later.
  if (!GameManager::EnableAds()) gameObject().SetActive(false);
}

void UINoAdsPopup::OnDisable() {
  if (GameManager::EnableAds()) {
    QdDebug::Log("Quang cao van con do");
    ShowBanner();
  } else {
    QdDebug::Log("Quang cao da tat");
    HideBanner();
  }
}

}  // namespace game
