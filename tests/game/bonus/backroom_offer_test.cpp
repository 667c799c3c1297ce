// The bonus offer on the shipped gameplay scene: when it opens, what it shows, what playing costs
// and where skipping leads.
#include <gtest/gtest.h>

#include <string>

#include "../meta/round_flow_fixture.h"
#include "engine/scene/scene_manager.h"
#include "game/bonus/backroom_offer_ui.h"
#include "game/bonus/bonus_level_manager.h"
#include "game/core/loading_manager.h"
#include "game/core/stored_prefs.h"
#include "game/levels/level_buttons.h"
#include "game/levels/levels_manager.h"
#include "game/ui/gui_manager.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_loading.h"

namespace game::flow_testing {
namespace {

// Plays the offer on the loaded scene. One test wins levels and requests the next to see when the
// offer opens; the others switch it on themselves and then play or skip through its components.
// The stored flag for having played once and the advertisement setting are put in place before the
// offer opens, as they decide what it shows and whether playing waits for a reward. Entering the
// bonus scene takes time, so it is polled for.
constexpr const char* kOffer = "/Canvas/BackRoomOfferUI";

class BackroomOffer : public RoundFlowTest {
 protected:
  // The offer as the level progression opens it.
  void OpenOffer() {
    Object(kOffer)->SetActive(true);
    Frames(1);
  }
  void PressPlay() { Component<ButtonBackroom>(std::string(kOffer) + "/ButtonPlay")->PlayBackroomLevel(); }
  static bool InBonusScene() { return engine::SceneManager::GetActiveScene().name() == "Bonus"; }
  static bool LoadingShown() {
    const GUIManager* gui = GUIManager::Instance();
    return gui && gui->LoadingUI && gui->LoadingUI->gameObject().activeInHierarchy();
  }
  // Frames until the bonus scene runs, noting whether the loading screen showed on the way.
  bool EntersBonusScene(bool& loadingSeen) {
    loadingSeen = false;
    // The flag is sticky, since the loading screen may be gone again by the time the bonus game
    // starts. The scene's name alone is not enough: its game must be running too.
    return RunUntil([&] {
      loadingSeen = loadingSeen || LoadingShown();
      return InBonusScene() && BonusLevelManager::isGameStarted;
    }, 10.f);
  }
};

TEST_F(BackroomOffer, OpensAfterEveryFifthLevelWonAndNotInBetween) {
  struct Case {
    const char* won;
    const char* next;
    bool offered;
  };
  // The level won decides, not the one to come: LEVEL 5 and LEVEL 12 both lead to LEVEL 6, but
  // only LEVEL 5 brings the offer.
  const Case cases[] = {
      {"LEVEL 4", "LEVEL 5", false}, {"LEVEL 5", "LEVEL 6", true},  {"LEVEL 6", "LEVEL 7", false},
      {"LEVEL 9", "LEVEL 10", false}, {"LEVEL 10", "LEVEL 11", true}, {"LEVEL 11", "LEVEL 12", false},
      {"LEVEL 12", "LEVEL 6", false},  // the wrap-around back to LEVEL 6
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.won);
    // An earlier case may have opened the offer, and left open it would pass for a new one.
    Object(kOffer)->SetActive(false);
    engine::GameObject* level = Object("/Levels/" + std::string(c.won));
    ASSERT_NE(level, nullptr);
    LevelsManager::currentLevelStatic = level;
    Frames(1);
    NextButton::RequestNextLevel();
    Frames(2);
    EXPECT_EQ(StoredPrefs::Read(Keys::CurrentLevel), c.next);
    EXPECT_EQ(Shown(kOffer), c.offered);
  }
}

TEST_F(BackroomOffer, TheFirstRunIsFreeAndShowsTheIllustration) {
  ASSERT_EQ(StoredPrefs::Read(Keys::HadPlayerPlayedBackroomOnce), 0);
  OpenOffer();
  EXPECT_TRUE(Shown(std::string(kOffer) + "/Panel/Illustration"));
  EXPECT_FALSE(Shown(std::string(kOffer) + "/Panel/AdsWarning"));
  const engine::GameObject* offer = Object(kOffer);
  PressPlay();
  EXPECT_TRUE(adRequests.empty()) << "no advertisement, though advertisements are on";
  // No frame has run since the press, so the call itself must hide the offer and the gameplay UI.
  EXPECT_FALSE(offer->activeSelf());
  EXPECT_FALSE(UIController::instance->gameObject().activeSelf()) << "the gameplay UI goes";
  bool loadingSeen = false;
  EXPECT_TRUE(EntersBonusScene(loadingSeen));
  EXPECT_TRUE(loadingSeen) << "through the loading screen";
}

TEST_F(BackroomOffer, LaterRunsWaitForARewardedAdvertisementWhileAdvertisementsAreOn) {
  StoredPrefs::Write(Keys::HadPlayerPlayedBackroomOnce, 1);
  OpenOffer();
  EXPECT_FALSE(Shown(std::string(kOffer) + "/Panel/Illustration"));
  EXPECT_TRUE(Shown(std::string(kOffer) + "/Panel/AdsWarning"));
  PressPlay();
  ASSERT_EQ(adRequests.size(), 1u);
  EXPECT_EQ(adRequests[0].placement, "KLV_play_backroom");
  // The reward has not been granted yet, so time alone must not lead on.
  Run(3.f);
  EXPECT_FALSE(InBonusScene()) << "an advertisement not watched to the end grants nothing";
  EXPECT_TRUE(Shown(kOffer));
  adRequests[0].grant();
  bool loadingSeen = false;
  EXPECT_TRUE(EntersBonusScene(loadingSeen));
}

TEST_F(BackroomOffer, WithAdvertisementsOffLaterRunsEnterAtOnce) {
  StoredPrefs::Write(Keys::HadPlayerPlayedBackroomOnce, 1);
  TurnAdsOff();
  OpenOffer();
  PressPlay();
  EXPECT_TRUE(adRequests.empty());
  bool loadingSeen = false;
  EXPECT_TRUE(EntersBonusScene(loadingSeen));
}

TEST_F(BackroomOffer, SkippingAppearsAfterItsDelayAndReturnsToTheMenuWithTheLevelArmedAgain) {
  OpenOffer();
  const std::string skip = std::string(kOffer) + "/ButtonSkipNoThanks";
  EXPECT_FALSE(Shown(skip));
  // Stops 0.2 before the delay ends, and the next run goes 0.1 past it, which brackets the moment
  // the button appears.
  Run(Component<BackroomOfferUI>(kOffer)->skipDuration - 0.2f);
  EXPECT_FALSE(Shown(skip));
  Run(0.3f);
  ASSERT_TRUE(Shown(skip));
  const std::string level = StoredPrefs::Read(Keys::CurrentLevel);
  // Declining is a method of the play button's component, called here without pressing the skip
  // button.
  Component<ButtonBackroom>(std::string(kOffer) + "/ButtonPlay")->DoNotPlayBackroomLevel();
  EXPECT_FALSE(Shown(kOffer));
  EXPECT_TRUE(Shown("/Canvas/MainMenuUI"));
  EXPECT_FALSE(Shown("/Canvas/Mask"));
  // The call raises this request and the following frames consume it, while the stored level stays
  // as it was.
  EXPECT_TRUE(LevelsManager::doResetLevel);
  Frames(2);
  EXPECT_FALSE(LevelsManager::doResetLevel);
  EXPECT_EQ(StoredPrefs::Read(Keys::CurrentLevel), level);
  EXPECT_EQ(LevelsManager::currentLevelStatic->name, level);
  EXPECT_FALSE(InBonusScene());
}

}  // namespace
}  // namespace game::flow_testing
