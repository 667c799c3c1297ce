// The round's screens on the shipped gameplay scene: role selection, the tutorial pages, the
// results with their rewards and revive, the pause screen, rating and the main menu's keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/stored_prefs.h"
#include "game/levels/level_manager.h"
#include "game/levels/level_start.h"
#include "game/levels/levels_manager.h"
#include "game/levels/timer.h"
#include "game/levels/ui_role_selection.h"
#include "game/levels/ui_round_intro.h"
#include "game/meta/app_store_page.h"
#include "game/meta/button_defeated.h"
#include "game/meta/button_main_menu.h"
#include "game/meta/button_settings.h"
#include "game/meta/button_victory.h"
#include "game/meta/reward_multiplier.h"
#include "game/meta/star_controller.h"
#include "game/meta/victory_ui.h"
#include "game/player/player.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_notification.h"
#include "round_flow_fixture.h"

namespace game::flow_testing {
namespace {

constexpr const char* kRoleSelection = "/Canvas/RoleSelectionUI";
constexpr const char* kVictory = "/Canvas/VictoryUI";
constexpr const char* kDefeated = "/Canvas/DefeatedUI";

// Starts tests at the screen they need instead of playing up to it: screens are switched on and
// off directly, and the current level is set through its static. Switching is itself the event
// under test in many places, since opening or closing a screen sets off its behaviour.
class RoundFlowScreens : public RoundFlowTest {
 protected:
  static void SetShown(const std::string& path, bool shown) {
    // A missing path has already been reported by Object, so the null check here only keeps the
    // test from crashing.
    if (engine::GameObject* screen = Object(path)) screen->SetActive(shown);
  }
  // Makes the named level the active one, as the level progression would.
  static void MakeCurrent(const std::string& level) {
    engine::GameObject* wanted = Object("/Levels/" + level);
    // A fatal failure leaves only this helper, not the calling test, which then goes on with the
    // level it had before.
    ASSERT_NE(wanted, nullptr);
    LevelsManager::currentLevelStatic = wanted;
  }
  void PressPlay() { Component<ButtonStartPlaying>("/Canvas/MainMenuUI/ButtonPlay")->StartPlaying(); }
};

TEST_F(RoundFlowScreens, ThePlayButtonFixesTheRoleOfTheFirstTwoLevelsAndOffersTheChoiceAfter) {
  struct Case {
    const char* level;
    bool seekerUnlocked;
    bool hiderUnlocked;
    bool choiceShown;
  };
  const Case cases[] = {
      {"LEVEL 1", true, false, false},
      {"LEVEL 2", false, true, false},
      {"LEVEL 3", false, false, true},
      {"LEVEL 10", false, false, true},  // begins like "LEVEL 1" but is not it
      {"LEVEL 12", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Both roles are locked again before each press, so a role found unlocked afterwards was
    // unlocked by this press and not by the row before.
    Player::LockMakePlayerSeeker();
    Player::LockMakePlayerHider();
    SetShown(kRoleSelection, false);
    SetShown("/Canvas/MainMenuUI", true);
    MakeCurrent(c.level);
    PressPlay();
    // The statics are locks, so they are negated to read as "unlocked". On "LEVEL 3" both stay
    // locked, because the role is still to be chosen on the screen that opens.
    EXPECT_EQ(!Player::lockSeeker, c.seekerUnlocked);
    EXPECT_EQ(!Player::lockHider, c.hiderUnlocked);
    EXPECT_EQ(Shown(kRoleSelection), c.choiceShown);
    EXPECT_FALSE(Shown("/Canvas/MainMenuUI"));
  }
}

// Each card shows the picture its skin's preview set-up draws; the set-ups draw in the frame the
// choice opens and are off from the next, the picture kept.
TEST_F(RoundFlowScreens, TheRoleCardsShowTheirSkinsPicturesDrawnOnceWhenTheChoiceOpens) {
  MakeCurrent("LEVEL 3");
  PressPlay();
  ASSERT_TRUE(Shown(kRoleSelection));
  struct Card {
    const char* card;
    const char* pictures;
    const char* setups;
  };
  const Card cards[] = {
      {"/CardHider", "/Canvas/StoreUI/Pictures/SkinPictures", "/PreviewStudio/SkinRenderTexture"},
      {"/CardSeeker", "/Canvas/StoreUI/Pictures/SeekerPictures", "/PreviewStudio/SeekerRenderTexture"},
  };
  for (const Card& c : cards) {
    SCOPED_TRACE(c.card);
    const engine::RawImage* shown = Component<engine::RawImage>(std::string(kRoleSelection) + c.card + "/Preview");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->texture, nullptr) << "never blank, even before the role was ever worn";
    const engine::GameObject* pictures = Object(c.pictures);
    ASSERT_NE(pictures, nullptr);
    bool fromASetup = false;
    // Compares texture pointers, so the card must share the very texture one of the store pictures
    // uses; a different texture that merely looks the same would not pass.
    for (const engine::Transform* picture : pictures->transform().children()) {
      const auto* image = picture->gameObject().GetComponent<engine::RawImage>();
      fromASetup |= image && image->texture == shown->texture;
    }
    EXPECT_TRUE(fromASetup);
    EXPECT_TRUE(Shown(c.setups)) << "drawing in the opening frame";
  }
  // No frame has run between the press and the checks above, so those saw the opening frame. After
  // these steps the set-ups must be off while the card keeps its texture.
  Frames(2);
  for (const Card& c : cards) EXPECT_FALSE(Shown(c.setups)) << c.setups;
  EXPECT_NE(Component<engine::RawImage>(std::string(kRoleSelection) + "/CardHider/Preview")->texture, nullptr);
}

TEST_F(RoundFlowScreens, RolePicksCostARewardedAdvertisementOnlyWhileAdvertisementsAreOn) {
  auto* buttons = Component<ButtonSelectRole>(kRoleSelection);
  ASSERT_NE(buttons, nullptr);
  struct Case {
    const char* name;
    bool adsOn;
    bool granted;
    bool hider;
    const char* placement;  // the advertisement asked for, if any
    bool unlocked;
  };
  const Case cases[] = {
      {"hider, ads off", false, false, true, nullptr, true},
      {"seeker, ads off", false, false, false, nullptr, true},
      {"hider, ad watched", true, true, true, "KLV_choose_hider_role", true},
      {"seeker, ad watched", true, true, false, "KLV_choose_seeker_role", true},
      {"hider, ad not watched", true, false, true, "KLV_choose_hider_role", false},
      {"seeker, ad not watched", true, false, false, "KLV_choose_seeker_role", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The saved flag means advertisements are off, so it is the inverse of the row's adsOn. It is
    // set before the click because the click decides whether to ask for one.
    GameManager::Instance()->Data->User.PurchasedNoAds = !c.adsOn;
    Player::LockMakePlayerSeeker();
    Player::LockMakePlayerHider();
    adRequests.clear();
    SetShown(kRoleSelection, true);
    c.hider ? buttons->ButtonHiderOnClick() : buttons->ButtonSeekerOnClick();
    if (c.placement) {
      ASSERT_EQ(adRequests.size(), 1u);
      EXPECT_EQ(adRequests[0].placement, c.placement);
      // Granting runs the stored callback on the spot, so the lock and the screen can be checked
      // without stepping a frame. In the "not watched" rows the request is recorded but its
      // callback is never called.
      if (c.granted) adRequests[0].grant();
    } else {
      EXPECT_TRUE(adRequests.empty());
    }
    const bool unlocked = c.hider ? !Player::lockHider : !Player::lockSeeker;
    EXPECT_EQ(unlocked, c.unlocked);
    EXPECT_FALSE(c.hider ? !Player::lockSeeker : !Player::lockHider) << "the other role stays locked";
    // Covers both outcomes in one check: an unlocked role must have closed the screen, and a role
    // still locked must have left it open for another try.
    EXPECT_EQ(Shown(kRoleSelection), !c.unlocked) << "a refused advertisement leaves the choice open";
  }
}

TEST_F(RoundFlowScreens, SkippingLetsADrawPickTheHiderUpToZeroInclusive) {
  auto* buttons = Component<ButtonSelectRole>(kRoleSelection);
  ASSERT_NE(buttons, nullptr);
  const struct {
    float draw;
    bool hider;
  } cases[] = {{-1.f, true}, {-0.25f, true}, {0.f, true}, {0.001f, false}, {1.f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draw);
    Player::LockMakePlayerSeeker();
    Player::LockMakePlayerHider();
    SetShown(kRoleSelection, true);
    // The draw is passed in, so the border can be hit exactly: 0 still picks the hider and 0.001
    // already picks the seeker.
    buttons->ChooseByDraw(c.draw);
    EXPECT_EQ(!Player::lockHider, c.hider);
    EXPECT_EQ(!Player::lockSeeker, !c.hider);
    EXPECT_FALSE(Shown(kRoleSelection));
  }
  adRequests.clear();
  SetShown(kRoleSelection, true);
  // This press takes no number from the test, so which role comes out is not known here. The test
  // can only require that the two locks differ, whichever way it falls.
  buttons->ButtonRejectOnClick();
  EXPECT_TRUE(adRequests.empty()) << "skipping costs no advertisement";
  EXPECT_NE(Player::lockHider, Player::lockSeeker) << "exactly one role is unlocked";
}

TEST_F(RoundFlowScreens, TheSkipButtonStaysHiddenForTheDelayEveryTimeTheChoiceOpens) {
  const float delay = Component<UIRoleSelection>(kRoleSelection)->skipDuration;
  const std::string skip = std::string(kRoleSelection) + "/ButtonSkipRandom";
  // The second opening shows that the wait starts over; a timer that kept its old value would show
  // the button at once.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    SetShown(kRoleSelection, true);
    EXPECT_FALSE(Shown(skip));
    // Looks 0.1 s before the delay ends and, after 0.2 s more, 0.1 s past it. The margins keep the
    // rounding to whole frames from deciding the result.
    Run(delay - 0.1f);
    EXPECT_FALSE(Shown(skip));
    Run(0.2f);
    EXPECT_TRUE(Shown(skip));
    SetShown(kRoleSelection, false);
  }
}

TEST_F(RoundFlowScreens, LevelOnesFirstTutorialPageLeadsToTheSecondWhichStartsTheRound) {
  // The three flags are statics that closing a page may set, so they are cleared first. Otherwise
  // a value left from earlier could pass for the effect of the second page.
  LevelsManager::isLevelPlaying = false;
  LevelStart::doLevelStart = false;
  LevelManager::isLevelTransit = false;
  SetShown("/Canvas/MainMenuUI", false);
  SetShown("/Canvas/Tutorial0UI", true);
  // Closing the page is what moves the tutorial on, so it is opened first only to have something
  // to close.
  SetShown("/Canvas/Tutorial0UI", false);
  EXPECT_TRUE(Shown("/Canvas/Tutorial1UI"));
  EXPECT_FALSE(LevelStart::doLevelStart) << "the first page starts nothing";
  EXPECT_FALSE(Shown("/Canvas/InGameUI"));

  SetShown("/Canvas/Tutorial1UI", false);
  EXPECT_TRUE(Shown("/Canvas/InGameUI"));
  EXPECT_TRUE(Shown("/Canvas/Mask"));
  EXPECT_TRUE(LevelStart::doLevelStart);
  EXPECT_TRUE(LevelManager::isLevelTransit);
  EXPECT_TRUE(LevelsManager::isLevelPlaying);

  // Closed again while the round is under way: the HUD comes back, nothing is released.
  LevelStart::doLevelStart = false;
  // Both start flags are cleared while isLevelPlaying stays true from the page before. That leaves
  // the state of a round under way, and a flag set again by the next close would show up below.
  LevelManager::isLevelTransit = false;
  SetShown("/Canvas/InGameUI", false);
  SetShown("/Canvas/Tutorial2UI", true);
  SetShown("/Canvas/Tutorial2UI", false);
  EXPECT_TRUE(Shown("/Canvas/InGameUI"));
  EXPECT_FALSE(LevelStart::doLevelStart);
  EXPECT_FALSE(LevelManager::isLevelTransit);
}

TEST_F(RoundFlowScreens, AClickAnywhereClosesATutorialPage) {
  SetShown("/Canvas/MainMenuUI", false);
  SetShown("/Canvas/Tutorial2UI", true);
  // Letting the open page run for two frames shows that it does not close by itself, so the click
  // must be what closes it.
  Frames(2);
  EXPECT_TRUE(Shown("/Canvas/Tutorial2UI"));
  engine::Input::QueueEvent(engine::MouseButtonEvent{0, true, {900.f, 100.f}});
  // Queued input takes effect in the next step, so the page can only be gone after this frame.
  Frames(1);
  EXPECT_FALSE(Shown("/Canvas/Tutorial2UI"));
  engine::Input::QueueEvent(engine::MouseButtonEvent{0, false, {900.f, 100.f}});
}

TEST_F(RoundFlowScreens, ThePlainRewardIsFiftyLabelledJustFiftyAndArmsTheNextLevel) {
  SetShown("/Canvas/MainMenuUI", false);
  SetShown(kVictory, true);
  const std::string plain = std::string(kVictory) + "/ButtonSkipPlain";
  EXPECT_FALSE(Shown(plain)) << "the plain reward waits";
  // The label can be read while its button is still hidden, because Object finds children that are
  // switched off.
  EXPECT_EQ(Component<engine::Text>(plain + "/Text")->text, "Just 50");
  EXPECT_TRUE(Shown(std::string(kVictory) + "/ButtonClaim")) << "the multiplied reward is offered at once";
  Run(Component<VictoryUI>(kVictory)->skipDuration + 0.1f);
  ASSERT_TRUE(Shown(plain));

  // Gold is compared with the amount stored just before, so the test does not depend on what the
  // player starts with.
  const int before = StoredGold();
  Component<ButtonVictory>(std::string(kVictory) + "/ButtonClaim")->TakeOriginalGolds();
  EXPECT_EQ(StoredGold(), before + 50);
  EXPECT_FALSE(Shown(kVictory));
  EXPECT_TRUE(Shown("/Canvas/MainMenuUI"));
  Frames(2);  // the level progression serves the request
  EXPECT_EQ(StoredPrefs::Read(Keys::CurrentLevel), "LEVEL 2");
  EXPECT_EQ(LevelsManager::currentLevelToShow, 2);
  EXPECT_EQ(Component<engine::Text>("/Canvas/MainMenuUI/LevelPlate/LevelName")->text, "LEVEL 2");
}

TEST_F(RoundFlowScreens, TheMultipliedRewardPaysWithTheCoefficientOfTheMomentTheAdvertisementEnds) {
  SetShown("/Canvas/MainMenuUI", false);
  SetShown(kVictory, true);
  Frames(1);
  auto* button = Component<ButtonVictory>(std::string(kVictory) + "/ButtonClaim");
  const int before = StoredGold();
  // The coefficient is 2 at the request and 4 at the grant, with no frame between them in which
  // the needle could overwrite either. Paying 50 * 4 = 200 proves the later value counts; the
  // earlier one would have paid 100.
  RewardMultiplier::multiplyCoefficientStatic = 2;
  button->TakeMultipliedGolds();
  ASSERT_EQ(adRequests.size(), 1u);
  EXPECT_EQ(adRequests[0].placement, "KLV_multiply_reward_normal");
  EXPECT_EQ(StoredGold(), before) << "nothing before the advertisement ends";
  RewardMultiplier::multiplyCoefficientStatic = 4;
  adRequests[0].grant();
  EXPECT_EQ(StoredGold(), before + 200);
  EXPECT_FALSE(Shown(kVictory));
  EXPECT_TRUE(Shown("/Canvas/MainMenuUI"));

  // Advertisements off: paid at once with the coefficient of that frame.
  TurnAdsOff();
  adRequests.clear();
  SetShown(kVictory, true);
  // Set after the screen opens and just before the press, again with no frame between, so 50 * 3 =
  // 150 is paid on top of the 200 from the first part.
  RewardMultiplier::multiplyCoefficientStatic = 3;
  button->TakeMultipliedGolds();
  EXPECT_TRUE(adRequests.empty());
  EXPECT_EQ(StoredGold(), before + 200 + 150);
}

TEST_F(RoundFlowScreens, TheNeedleSwingsThroughEveryZoneAndTheLabelFollowsIt) {
  SetShown("/Canvas/MainMenuUI", false);
  SetShown(kVictory, true);
  auto* amount = Component<engine::Text>(std::string(kVictory) + "/Reward/Amount");
  std::set<int> seen;
  // 120 frames are two seconds of swinging. The label is checked after each one, for example "150"
  // while the coefficient is 3, so it may not lag a frame behind.
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    seen.insert(RewardMultiplier::multiplyCoefficientStatic);
    EXPECT_EQ(amount->text, std::to_string(50 * RewardMultiplier::multiplyCoefficientStatic));
  }
  // An exact set: each of the three coefficients must turn up in these frames, and no other value
  // may.
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

TEST_F(RoundFlowScreens, ReviveFreezesTheRoundUntilGrantedInEitherRole) {
  for (const bool hider : {false, true}) {
    SCOPED_TRACE(hider ? "hider" : "seeker");
    LevelsManager::isPlayerHider = hider;
    adRequests.clear();
    SetShown("/Canvas/MainMenuUI", false);
    SetShown(kDefeated, true);
    auto* buttons = Component<ButtonDefeated>(kDefeated);
    // The flag is static, so on the second pass this also shows that the first role's revive was
    // used up and did not carry over.
    EXPECT_FALSE(ButtonDefeated::didPlayerWatchAdsToReviveInvisible);
    buttons->DoRevive();
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    ASSERT_EQ(adRequests.size(), 1u);
    EXPECT_EQ(adRequests[0].placement, "KLV_revive_invisible");
    const float barBefore = Component<ReviveSlider>(std::string(kDefeated) + "/ReviveSlider")->reviveTimer;
    // The steps go on in unscaled time although the time scale is 0. A bar that counted unscaled
    // time would move here and fail the comparison below.
    Run(1.f);
    EXPECT_TRUE(Shown(kDefeated)) << "not granted yet: the screen and the frozen bar wait";
    EXPECT_FLOAT_EQ(Component<ReviveSlider>(std::string(kDefeated) + "/ReviveSlider")->reviveTimer, barBefore);
    adRequests[0].grant();
    EXPECT_TRUE(ButtonDefeated::didPlayerWatchAdsToReviveInvisible);
    EXPECT_FALSE(Shown(kDefeated));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(Shown("/Canvas/MainMenuUI")) << "back to the round, not the menu";
    // Stopped by hand, so that finding it running after one frame proves the round restarted it
    // when it took the revive.
    Timer::gameplayTimerActive = false;
    Frames(1);
    EXPECT_FALSE(ButtonDefeated::didPlayerWatchAdsToReviveInvisible) << "the round took the revive";
    EXPECT_TRUE(Timer::gameplayTimerActive) << "and its countdown runs again";
    EXPECT_TRUE(Player::isInvisible);
  }
}

TEST_F(RoundFlowScreens, TheReviveCountdownRunningOutGivesUpAndArmsTheSameLevel) {
  SetShown("/Canvas/MainMenuUI", false);
  SetShown("/Canvas/Mask", true);
  SetShown(kDefeated, true);
  const float wait = Component<ReviveSlider>(std::string(kDefeated) + "/ReviveSlider")->reviveWaitDuration;
  const std::string giveUp = std::string(kDefeated) + "/ButtonSkipGiveUp";
  EXPECT_FALSE(Shown(giveUp));
  // The give-up button has its own, shorter delay. The screen must still be open after it, or the
  // button could not be shown.
  Run(Component<UIDefeated>(kDefeated)->skipDuration + 0.1f);
  EXPECT_TRUE(Shown(giveUp));
  // The limit is the full countdown plus a second, though part of it has already run, so only a
  // countdown that never ends the screen reaches it.
  ASSERT_TRUE(RunUntil([&] { return !Shown(kDefeated); }, wait + 1.f));
  EXPECT_TRUE(Shown("/Canvas/MainMenuUI"));
  EXPECT_FALSE(Shown("/Canvas/Mask"));
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  // The screen has only armed the level so far; the stored level and the level to show are read
  // after the progression has had frames to act.
  Frames(2);
  EXPECT_EQ(StoredPrefs::Read(Keys::CurrentLevel), "LEVEL 1") << "the same level again";
  EXPECT_EQ(LevelsManager::currentLevelToShow, 1);
}

TEST_F(RoundFlowScreens, RatingAboveThreeOpensTheStorePageAndThreeOrLessThanksThePlayer) {
  std::vector<std::string> opened;
  // Replaces the opening of a real page with a list of addresses, and returns true to report
  // success. The list is cleared for each row, so each comparison sees only that row's address.
  AppStorePage::SetOpener([&](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  const std::string stars = "/Canvas/RateUI/Box/StarController";
  struct Case {
    int star;
    bool store;
  };
  for (const Case c : {Case{5, true}, Case{4, true}, Case{3, false}, Case{1, false}}) {
    SCOPED_TRACE(c.star);
    opened.clear();
    // Rating sets this flag in every row, so it is cleared first; otherwise the later check would
    // pass on the row before.
    GameManager::Instance()->Data->User.Rated = false;
    SetShown("/Canvas/NotificationsUI", false);
    SetShown("/Canvas/RateUI", true);
    EXPECT_EQ(StarController::starCount, 5) << "the row opens with every star lit";
    // Star objects are numbered from 0 but ratings from 1, so a rating of 4 clicks "Star3". After
    // it Star0 to Star3 are lit and Star4 is dark.
    Component<RateStar>(stars + "/Star" + std::to_string(c.star - 1))->OnRateClicked();
    EXPECT_EQ(StarController::starCount, c.star);
    Frames(1);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(Shown(stars + "/Star" + std::to_string(i) + "/Lit"), i < c.star) << "star " << i;
    }
    Component<StarController>(stars)->OnRateUsClicked();
    EXPECT_EQ(opened, c.store ? std::vector<std::string>{"https://play.google.com/store/apps/details?id=org.hideaway.game"}
                              : std::vector<std::string>{});
    EXPECT_EQ(Shown("/Canvas/NotificationsUI"), !c.store);
    if (!c.store) {
      EXPECT_EQ(UINotification::message, "Thanks for your feedback!");
    }
    EXPECT_TRUE(GameManager::Instance()->Data->User.Rated);
    EXPECT_FALSE(Shown("/Canvas/RateUI"));
  }
}

TEST_F(RoundFlowScreens, LaterClosesTheRatingAndLeavesThePlayerUnrated) {
  SetShown("/Canvas/RateUI", true);
  Component<StarController>("/Canvas/RateUI/Box/StarController")->OnLaterOrBackClicked();
  EXPECT_FALSE(Shown("/Canvas/RateUI"));
  EXPECT_FALSE(GameManager::Instance()->Data->User.Rated);
}

TEST_F(RoundFlowScreens, TheMenuOpensTheRewardBoxesByItselfOnlyWithThreeKeys) {
  for (const int keys : {2, 3}) {
    SCOPED_TRACE(keys);
    StoredPrefs::Write(Keys::numberOfKeysCollected, keys);
    SetShown("/Canvas/RewardUI", false);
    SetShown("/Canvas/MainMenuUI", false);
    // The keys are checked when the menu opens, so it is switched off and on again after the new
    // count is stored.
    SetShown("/Canvas/MainMenuUI", true);
    EXPECT_TRUE(Shown("/Canvas/KeysCollectedUI"));
    EXPECT_EQ(Shown("/Canvas/RewardUI"), keys == 3);
    for (int slot = 0; slot < 3; ++slot) {
      // With two keys, slots 0 and 1 are filled and slot 2 is empty. Both pictures of each slot
      // are checked, so a slot showing both or neither fails.
      EXPECT_EQ(Shown("/Canvas/KeysCollectedUI/Slot" + std::to_string(slot) + "/Filled"), slot < keys);
      EXPECT_EQ(Shown("/Canvas/KeysCollectedUI/Slot" + std::to_string(slot) + "/Empty"), slot >= keys);
    }
  }
}

TEST_F(RoundFlowScreens, PauseHoldsTimeAtZeroUntilResumed) {
  SetShown("/Canvas/MainMenuUI", false);
  SetShown("/Canvas/InGameUI", true);
  auto* settings = Component<ButtonSettings>("/Canvas/SettingUI");
  settings->PauseGame();
  EXPECT_TRUE(Shown("/Canvas/SettingUI"));
  EXPECT_TRUE(LevelManager::isGamePaused);
  // Game time is read after pausing and again after 60 more frames. It has to stand still although
  // the world keeps being stepped.
  const float before = engine::Time::time();
  Run(1.f);
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_FLOAT_EQ(engine::Time::time(), before) << "no game time passes while paused";
  settings->ResumeGame();
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(LevelManager::isGamePaused);
  EXPECT_FALSE(Shown("/Canvas/SettingUI"));
}

TEST_F(RoundFlowScreens, BackToTheMenuFromThePauseScreenStartsOverAndPlaysOnAtFullSpeed) {
  SetShown("/Canvas/MainMenuUI", false);
  auto* settings = Component<ButtonSettings>("/Canvas/SettingUI");
  settings->PauseGame();
  settings->BackToMenu();
  EXPECT_EQ(engine::Time::timeScale(), 0.f) << "leaving does not touch the time scale";
  // Leaving only asks for the scene; it is the active one after the next step.
  Frames(1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Splash");
  // The start-up's load must not wait on game time that does not pass.
  ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "Gameplay"; }, 5.f));
  // The time scale is still 0 from the pause, but these limits count frames, so they expire even
  // if game time never moves.
  ASSERT_TRUE(RunUntil([] { return UIController::mainMenuUIStatic && UIController::mainMenuUIStatic->activeInHierarchy(); }, 2.f));
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(RoundFlowScreens, HapticsSwitchShowsTheSavedSetting) {
  SetShown("/Canvas/SettingUI", true);
  Frames(1);
  const std::string look = "/Canvas/SettingUI/Box/ButtonHaptic/Look";
  // The switch starts out on, so the toggle below has to turn it off, both in the saved record,
  // where off is 0, and in the picture.
  EXPECT_TRUE(Shown(look + "/On"));
  EXPECT_FALSE(Shown(look + "/Off"));
  Component<ButtonSettings>("/Canvas/SettingUI")->ToggleHaptic();
  Frames(1);
  EXPECT_EQ(GameManager::Instance()->Data->Setting.Haptic, 0);
  EXPECT_FALSE(Shown(look + "/On"));
  EXPECT_TRUE(Shown(look + "/Off"));
}

}  // namespace
}  // namespace game::flow_testing
