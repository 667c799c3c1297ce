/*
 * Asks for the banner on enable if ads run; hiding skips that test, so the request is made even
 * after ads were turned off.
 */
#include "game/services/banner_show_hide.h"

#include "engine/core/type_registry.h"
#include "game/core/game_manager.h"
#include "game/services/ad_manager.h"

namespace game {

ENGINE_COMPONENT(BannerShowHide) {}

void BannerShowHide::OnEnable() {
  if (!GameManager::EnableAds()) return;
  if (AdManager* ads = AdManager::Instance()) ads->ShowBanner(1);
}

void BannerShowHide::OnDisable() {
  if (AdManager* ads = AdManager::ExistingInstance()) ads->HideBanner(1);
}

}  // namespace game
