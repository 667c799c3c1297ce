#pragma once
// The template result screens, paid in the saved record's money and levels: victory (a reward
// growing with the level, claimed plain or five times over after a rewarded advertisement),
// defeat (a consolation paid at once) and revive (a five-second offer to play on).
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/ui/ui_panel.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class VictoryScreen : public UIPanel {
 public:
  static constexpr int kBaseReward = 100;
  static constexpr int kRewardPerLevel = 25;
  static constexpr int kBoostedTimes = 5;
  static constexpr float kClaimDelaySeconds = 3.f;
  static constexpr float kBackToMainSeconds = 1.5f;

  inline static engine::Ref<VictoryScreen> Instance;

  engine::Ref<engine::Text> rewardLb;
  engine::Ref<engine::GameObject> btnClaim;
  int reward = 0;

  static void Show();
  UI_PANEL GetID() const override { return UI_PANEL::VictoryScreen; }
  void OnAppear(float dismissTimer) override;
  void OnDisappear() override;

  void OnClaimClicked();
  void OnClaimX5Clicked();

  static void ResetStatics();

 private:
  void Claim(int amount);
  engine::Routine ShowClaimLater();
  engine::Routine BackToMainLater();

  bool claimed_ = false;
};

class DefeatScreen : public UIPanel {
 public:
  static constexpr int kBaseConsolation = 50;
  static constexpr int kConsolationPerLevel = 25;

  inline static engine::Ref<DefeatScreen> Instance;

  static void Show();
  UI_PANEL GetID() const override { return UI_PANEL::DefeatScreen; }
  void OnAppear(float dismissTimer) override;
  void OnDisappear() override;

  // Only while advertisements are off.
  void OnSkipLevelClicked();

  static void ResetStatics();
};

class ReviveScreen : public UIPanel {
 public:
  static constexpr float kReviveSeconds = 5.f;

  inline static engine::Ref<ReviveScreen> Instance;

  engine::Ref<engine::Image> countdownBar;   // filled by the time left
  engine::Ref<engine::GameObject> btnRevive;  // hidden when the time is up
  float timeLeft = 0.f;

  static void Show(bool canRevive);
  UI_PANEL GetID() const override { return UI_PANEL::ContinueScreen; }
  void Appear(bool canRevive);
  void OnDisappear() override;
  void Update() override;

  void OnReviveClicked();
  void OnRetryClicked();
  void OnSkipClicked();

  static void ResetStatics();
};

}  // namespace game
