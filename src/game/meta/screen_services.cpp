#include "game/meta/screen_services.h"

#include "engine/core/log.h"
#include "game/core/game_manager.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_notification.h"

namespace game {

void PlaySfx(const std::string& name) { engine::log::Debug("sound " + name); }
void PlayMusic(const std::string& name) { engine::log::Debug("music " + name); }
void HapticSuccess() { engine::log::Debug("haptic success"); }
void HapticFailure() { engine::log::Debug("haptic failure"); }
void ShowBanner() { engine::log::Debug("banner shown"); }
void HideBanner() { engine::log::Debug("banner hidden"); }

void ShowInterstitial(const std::string& placement) {
  if (GameManager::EnableAds()) engine::log::Debug("interstitial " + placement);
}

void LogAnalyticEvent(const std::string& name, const std::string& parameter, const std::string& value) {
  engine::log::Info("analytics " + name + " " + parameter + "=" + value);
}

void GrantAfterRewardedAd(const std::string& placement, std::function<void()> grant) {
  if (!GameManager::EnableAds()) {
    grant();
    return;
  }
  // No advertisement network is reachable from here: the player is told, nothing is granted.
  engine::log::Info("rewarded advertisement " + placement + ": none can be shown");
  UINotification::InitNotification("No Video reward! Please try again later!", 2.f);
  if (UIController::notificationsUIStatic) UIController::notificationsUIStatic->SetActive(true);
}

}  // namespace game
