/*
 * Runs the victory, defeat and revive screens on top of the template economy. Each static Show
 * creates the panel, records it in Instance and makes it appear. Victory works out its reward on
 * appearing, pays it through Claim and returns to the main screen after a delay; defeat pays as it
 * appears; revive counts its offer down in Update. Buttons tied to a rewarded advertisement hand
 * their effect to GrantAfterRewardedAd as a callback.
 */
#include "game/ui/result_screens.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/meta/screen_services.h"
#include "game/ui/main_screen.h"
#include "game/ui/play_screen.h"
#include "game/ui/template_economy.h"

namespace game {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void ShowRoot(const UIPanel& panel) {
  if (panel.Root) panel.Root->gameObject().SetActive(true);
}

}  // namespace

ENGINE_COMPONENT(VictoryScreen) {
  t.base<UIPanel>()
      .field("rewardLb", &VictoryScreen::rewardLb)
      .field("btnClaim", &VictoryScreen::btnClaim)
      .method("OnClaimClicked", &VictoryScreen::OnClaimClicked)
      .method("OnClaimX5Clicked", &VictoryScreen::OnClaimX5Clicked);
}
ENGINE_COMPONENT(DefeatScreen) {
  t.base<UIPanel>().method("OnSkipLevelClicked", &DefeatScreen::OnSkipLevelClicked);
}
ENGINE_COMPONENT(ReviveScreen) {
  t.base<UIPanel>()
      .field("countdownBar", &ReviveScreen::countdownBar)
      .field("btnRevive", &ReviveScreen::btnRevive)
      .method("OnReviveClicked", &ReviveScreen::OnReviveClicked)
      .method("OnRetryClicked", &ReviveScreen::OnRetryClicked)
      .method("OnSkipClicked", &ReviveScreen::OnSkipClicked);
}
ENGINE_STATICS(VictoryScreen);
ENGINE_STATICS(DefeatScreen);
ENGINE_STATICS(ReviveScreen);

void VictoryScreen::ResetStatics() { Instance = nullptr; }
void DefeatScreen::ResetStatics() { Instance = nullptr; }
void ReviveScreen::ResetStatics() { Instance = nullptr; }

void VictoryScreen::Show() {
  VictoryScreen* panel = NewPanelAs<VictoryScreen>(UI_PANEL::VictoryScreen);
  if (!panel) return;
  Instance = panel;
  panel->OnAppear(0.f);
}

void VictoryScreen::OnAppear(float dismissTimer) {
  ShowRoot(*this);
  UIPanel::OnAppear(dismissTimer);
  const int level = TemplateLevel();
  // At level 4 this is 100 + 25 * 4 = 200. It is fixed here, before Claim raises the level, so it
  // belongs to the level just won.
  reward = kBaseReward + kRewardPerLevel * level;
  claimed_ = false;
  if (engine::Text* label = rewardLb.get()) label->text = FormatGold(reward);
  LogAnalyticEvent("win_level", "level", std::to_string(level));
  SetShown(btnClaim, false);
  // Drops routines still pending from an earlier appearance, such as a BackToMainLater that would
  // open the main screen, before the new wait starts.
  StopAllCoroutines();
  StartCoroutine(ShowClaimLater());
}

void VictoryScreen::OnDisappear() {
  UIPanel::OnDisappear();
  if (Instance.get() == this) Instance = nullptr;
}

engine::Routine VictoryScreen::ShowClaimLater() {
  co_await engine::WaitForSeconds(kClaimDelaySeconds);
  SetShown(btnClaim, true);
}

void VictoryScreen::OnClaimClicked() {
  PlayButtonSound();
  Claim(reward);
}

void VictoryScreen::OnClaimX5Clicked() {
  PlayButtonSound();
  // The callback may run after this screen is gone, so it holds a Ref and tests it instead of
  // capturing the raw pointer.
  const engine::Ref<VictoryScreen> self(this);
  GrantAfterRewardedAd("ClaimX5", [self] {
    // A reward of 200 pays 1000. Claim still checks claimed_, so a plain claim made in the
    // meantime wins.
    if (self) self->Claim(self->reward * kBoostedTimes);
  });
}

void VictoryScreen::Claim(int amount) {
  if (claimed_) return;  // one reward per win, however often the buttons are pressed
  claimed_ = true;
  TemplateAddMoney(amount);
  // The level rises together with the payout; leaving the screen without claiming brings neither.
  TemplateAddLevel();
  StartCoroutine(BackToMainLater());
}

engine::Routine VictoryScreen::BackToMainLater() {
  co_await engine::WaitForSeconds(kBackToMainSeconds);
  MainScreen::Show();
}

void DefeatScreen::Show() {
  DefeatScreen* panel = NewPanelAs<DefeatScreen>(UI_PANEL::DefeatScreen);
  if (!panel) return;
  Instance = panel;
  panel->OnAppear(0.f);
}

void DefeatScreen::OnAppear(float dismissTimer) {
  UIPanel::OnAppear(dismissTimer);
  // At level 4 the player gets 50 + 25 * 4 = 150, with no button to press.
  TemplateAddMoney(kBaseConsolation + kConsolationPerLevel * TemplateLevel());
}

void DefeatScreen::OnDisappear() {
  UIPanel::OnDisappear();
  if (Instance.get() == this) Instance = nullptr;
}

void DefeatScreen::OnSkipLevelClicked() {
  if (!GameManager::EnableAds()) TemplateAddLevel();
}

void ReviveScreen::Show(bool canRevive) {
  // This screen's panel id is ContinueScreen, not the class name; GetID returns the same one.
  ReviveScreen* panel = NewPanelAs<ReviveScreen>(UI_PANEL::ContinueScreen);
  if (!panel) return;
  Instance = panel;
  panel->Appear(canRevive);
}

void ReviveScreen::Appear(bool canRevive) {
  ShowRoot(*this);
  OnAppear(0.f);
  // Without a revive the time is 0, so Update returns at once, the bar stays empty and the button
  // hidden.
  timeLeft = canRevive ? kReviveSeconds : 0.f;
  SetShown(btnRevive, canRevive);
  if (engine::Image* bar = countdownBar.get()) bar->fillAmount = canRevive ? 1.f : 0.f;
  LogAnalyticEvent("Brev_lose_level", "level", std::to_string(TemplateLevel()));
}

void ReviveScreen::OnDisappear() {
  UIPanel::OnDisappear();
  if (Instance.get() == this) Instance = nullptr;
}

void ReviveScreen::Update() {
  // Zero means no offer is running, so the button is hidden once, on the frame the time runs out.
  if (timeLeft <= 0.f) return;
  // Clamping makes the last step land on exactly 0, which keeps the bar's fill from going
  // negative. With 2 of the 5 seconds left the fill is 0.4.
  timeLeft = std::max(0.f, timeLeft - engine::Time::deltaTime());
  if (engine::Image* bar = countdownBar.get()) bar->fillAmount = timeLeft / kReviveSeconds;
  if (timeLeft <= 0.f) SetShown(btnRevive, false);
}

void ReviveScreen::OnReviveClicked() {
  PlayButtonSound();
  // The callback captures nothing from this screen, so unlike the victory one it needs no check
  // that the screen still exists.
  GrantAfterRewardedAd("Revive", [] { PlayScreen::Show(); });
}

void ReviveScreen::OnRetryClicked() {
  PlayButtonSound();
  MainScreen::Show();
}

void ReviveScreen::OnSkipClicked() {
  PlayButtonSound();
  GrantAfterRewardedAd("SkipLevel", [] { TemplateAddLevel(); });
}

}  // namespace game
