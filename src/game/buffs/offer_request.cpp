#include "game/buffs/offer_request.h"

#include <utility>

#include "engine/core/time.h"
#include "game/core/game_manager.h"
#include "game/meta/screen_services.h"
#include "game/services/app_open_ad_manager.h"

namespace game {

void OfferRequest::Resume() { engine::Time::SetTimeScale(1.f); }

void OfferRequest::Tap(bool usedBefore, const std::string& placement, std::function<void()> grant) {
  if (state_->waiting) return;
  PlayButtonSound();
  engine::Time::SetTimeScale(0.f);
  if (!GameManager::EnableAds() || !usedBefore) {
    grant();
    return;
  }
  state_->waiting = true;
  state_->grant = std::move(grant);
  // A reward that arrives after the request was given up (or the button went) grants nothing.
  std::weak_ptr<State> pending = state_;
  GrantAfterRewardedAd(placement, [pending] {
    std::shared_ptr<State> state = pending.lock();
    if (!state || !state->waiting) return;
    state->waiting = false;
    std::function<void()> granted = std::move(state->grant);
    granted();
  });
  // The facade marks a full-screen advertisement as on screen while it shows one.
  if (state_->waiting && !AppOpenAdManager::ResumeFromAds) GiveUp();
}

void OfferRequest::Update() {
  if (state_->waiting && !AppOpenAdManager::ResumeFromAds) GiveUp();
}

void OfferRequest::GiveUp() {
  state_->waiting = false;
  state_->grant = nullptr;
  Resume();
}

}  // namespace game
