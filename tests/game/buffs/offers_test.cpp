// The round HUD's power-up offers: which one a role sees, the first use free and the stored
// mark after it, later uses behind a rewarded advertisement with the game paused meanwhile,
// and how each offer ends.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "buff_rig.h"
#include "engine/core/time.h"
#include "engine/render/material_library.h"
#include "engine/ui/button.h"
#include "game/buffs/button_power_up.h"
#include "game/buffs/button_see_through_wall.h"
#include "game/buffs/ui_buff_button.h"
#include "game/core/stored_prefs.h"
#include "game/meta/screen_services.h"
#include "game/services/app_open_ad_manager.h"
#include "game/services/ingame_ad_manager.h"
#include "game/services/remote_config_manager.h"

namespace game::testing {
namespace {

struct AdRequest {
  std::string placement;
  std::function<void()> grant;
};

class Offers : public BuffRig {
 protected:
  // The round as the HUD sees it: the player, the advertisement flags' keeper, a level with
  // a theme, and the offer container from its prefab with both offers under it.
  Player& BeginRound(bool hider, const std::string& themeChild = "THEME 2") {
    Player& player = Begin(hider);
    requests.clear();
    // Each rewarded request stands for an advertisement on screen until it is answered.
    RewardedAds::SetShower([this](const std::string& placement, std::function<void()> grant) {
      requests.push_back({placement, std::move(grant)});
      AppOpenAdManager::ResumeFromAds = true;
    });
    adFlags = &world->CreateGameObject("IngameAdManager");
    adFlags->AddComponent<IngameAdManager>();
    std::string error;
    for (int theme : {0, 2}) {
      themeMaterials[theme] = world->service<engine::MaterialLibrary>().Resolve(
          nlohmann::json{{"name", "MazeWallTheme" + std::to_string(theme)}, {"color", "#FFFFFF55"}}, error);
    }
    engine::GameObject& level = world->CreateGameObject("LEVEL 3");
    world->CreateGameObject(themeChild, &level.transform());
    LevelsManager::currentLevelStatic = &level;
    engine::GameObject* prefab = engine::Prefabs::Load("prefabs/ui/gameplay/buff_button.json");
    EXPECT_NE(prefab, nullptr);
    container = &world->Instantiate(*prefab);
    powerUp = container->transform().GetChild(0)->gameObject().GetComponent<ButtonPowerUp>();
    seeThrough = container->transform().GetChild(1)->gameObject().GetComponent<ButtonSeeThroughWall>();
    powerUp->player = &player.gameObject();
    container->SetActive(true);
    Step(1);
    return player;
  }

  // The advertisement closes: with its reward or without.
  void AnswerAd(bool rewarded) {
    ASSERT_FALSE(requests.empty());
    if (rewarded) requests.back().grant();
    AppOpenAdManager::ResumeFromAds = false;
  }

  // The round ends and the next one starts, as the level's content activation does.
  void NextRound() {
    container->SetActive(false);
    container->SetActive(true);
    Step(1);
  }

  static void TurnAdsOff(engine::World& world) {
    world.CreateGameObject("RemoteConfig").AddComponent<RemoteConfigManager>().AdsEnabled = false;
  }

  static bool AdMarkShown(const engine::Component& offer) {
    engine::Transform* mark = offer.transform().Find("AdImage");
    return mark && mark->gameObject().activeSelf();
  }
  static bool Interactable(const engine::Component& offer) {
    return offer.GetComponent<engine::Button>()->interactable;
  }

  std::vector<AdRequest> requests;
  engine::MaterialPtr themeMaterials[6];
  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::GameObject> adFlags;
  engine::Ref<ButtonPowerUp> powerUp;
  engine::Ref<ButtonSeeThroughWall> seeThrough;
};

TEST_F(Offers, EachRoleSeesItsOwnOfferAndNeitherWhenTheContainerGoes) {
  for (bool hider : {true, false}) {
    SCOPED_TRACE(hider ? "hider" : "seeker");
    BeginRound(hider);
    EXPECT_EQ(powerUp->gameObject().activeSelf(), hider);
    EXPECT_EQ(seeThrough->gameObject().activeSelf(), !hider);
    container->SetActive(false);
    EXPECT_FALSE(powerUp->gameObject().activeSelf());
    EXPECT_FALSE(seeThrough->gameObject().activeSelf());
  }
}

// Both offers: the first use is free and marks the offer as used, in the store too; from then
// on the mark shows and a use asks for a rewarded advertisement. With advertisements off every
// use is free, and the first still sets the mark.
TEST_F(Offers, TheFirstUseIsFreeAndLaterUsesCostAnAdvertisement) {
  struct Case {
    std::string name;
    bool hider;
    bool adsOff;
    const char* placement;
    const StoredKey<int>* key;
  };
  const std::vector<Case> cases = {
      {"power-up", true, false, "KLV_button_power_up", &Keys::HasPlayerActivateBuffPowerUpOnce},
      {"see-through walls", false, false, "KLV_button_see_through_wall", &Keys::HasPlayerActivateBuffSeeThroughOnce},
      {"power-up, ads off", true, true, "", &Keys::HasPlayerActivateBuffPowerUpOnce},
      {"see-through walls, ads off", false, true, "", &Keys::HasPlayerActivateBuffSeeThroughOnce},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.reset();  // the last case's flags keeper stores its flags as it goes
    engine::PlayerPrefs::OpenInMemory();
    BeginRound(c.hider);
    if (c.adsOff) TurnAdsOff(*world);
    engine::Component& offer = c.hider ? static_cast<engine::Component&>(*powerUp) : *seeThrough;
    auto tap = [&] {
      if (c.hider) powerUp->MakePlayerPowerUp(); else seeThrough->MakePlayerSeeThroughWall();
    };
    auto granted = [&] { return c.hider ? Player::isPoweredUp : Player::canSeeThroughWall; };
    EXPECT_FALSE(AdMarkShown(offer));
    tap();
    EXPECT_TRUE(granted()) << "the first use is free";
    EXPECT_TRUE(requests.empty());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    container->SetActive(false);  // the round ends; the flags keeper stores its flags when it goes
    adFlags->SetActive(false);
    EXPECT_EQ(StoredPrefs::Read(*c.key), 1);

    // A restart: the flag comes back from the store.
    BeginRound(c.hider);
    if (c.adsOff) TurnAdsOff(*world);
    engine::Component& again = c.hider ? static_cast<engine::Component&>(*powerUp) : *seeThrough;
    EXPECT_TRUE(AdMarkShown(again));
    tap();
    if (c.adsOff) {
      EXPECT_TRUE(granted()) << "with advertisements off every use is free";
      EXPECT_TRUE(requests.empty());
      continue;
    }
    EXPECT_FALSE(granted());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].placement, c.placement);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "paused until the grant";
    Step(3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "still watching";
    AnswerAd(true);
    EXPECT_TRUE(granted());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(Interactable(again));
  }
}

// An advertisement closed without its reward, or none shown at all, resumes the game and
// leaves the offer as it was; a reward arriving later grants nothing.
TEST_F(Offers, AnAdvertisementNotWatchedResumesAndTheOfferStaysAvailable) {
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "closed early" : "none could be shown");
    world.reset();
    engine::PlayerPrefs::OpenInMemory();
    StoredPrefs::Write(Keys::HasPlayerActivateBuffPowerUpOnce, 1);
    BeginRound(true);
    if (!shown) {
      RewardedAds::SetShower([this](const std::string& placement, std::function<void()> grant) {
        requests.push_back({placement, std::move(grant)});  // nothing goes on screen
      });
    }
    powerUp->MakePlayerPowerUp();
    if (shown) {
      Step(2);
      AnswerAd(false);
    }
    Step(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(Player::isPoweredUp);
    EXPECT_TRUE(powerUp->gameObject().activeSelf());
    EXPECT_TRUE(Interactable(*powerUp));
    requests.back().grant();  // too late
    EXPECT_FALSE(Player::isPoweredUp);
    powerUp->MakePlayerPowerUp();
    EXPECT_EQ(requests.size(), 2u) << "a new tap asks again";
  }
}

// The hider's power-up: grown, off the free targets, a "POW" timer from the next frame; it
// ends at the offer's next step after a knock-out, puts the player back on the list once and
// hides the offer for the rest of the round.
TEST_F(Offers, ThePowerUpOfferLastsUntilAKnockOut) {
  for (bool backOnTheListEarly : {false, true}) {
    SCOPED_TRACE(backOnTheListEarly ? "already back on the free targets" : "off the free targets");
    world.reset();
    engine::PlayerPrefs::OpenInMemory();
    Player& player = BeginRound(true);
    powerUp->MakePlayerPowerUp();
    EXPECT_FLOAT_EQ(player.transform().localScale().y, 1.5f);
    EXPECT_EQ(FreeTargetEntries(player.gameObject()), 0);
    Step(1);
    ASSERT_EQ(Displays().size(), 1u);
    EXPECT_EQ(TextOf(*Displays()[0]), "POW");
    Step(20 * 60);
    EXPECT_TRUE(Player::isPoweredUp) << "no time limit";
    if (backOnTheListEarly) LevelManager::FreeTarget(player.gameObject());
    ButtonPowerUp::NotifyPlayerHasCaughtHead();
    Step(1);
    EXPECT_FALSE(Player::isPoweredUp);
    EXPECT_FLOAT_EQ(player.transform().localScale().y, 1.f);
    EXPECT_EQ(FreeTargetEntries(player.gameObject()), 1);
    EXPECT_FALSE(powerUp->gameObject().activeSelf());
    EXPECT_TRUE(Interactable(*powerUp));
    Step(1);
    EXPECT_TRUE(Displays().empty());
    NextRound();
    EXPECT_TRUE(powerUp->gameObject().activeSelf()) << "offered again next round";
  }
}

TEST_F(Offers, TheRoundEndingEndsAnOfferStillRunning) {
  Player& player = BeginRound(true);
  powerUp->MakePlayerPowerUp();
  Step(10);
  container->SetActive(false);
  EXPECT_FALSE(Player::isPoweredUp);
  EXPECT_FLOAT_EQ(player.transform().localScale().y, 1.f);

  BeginRound(false);
  seeThrough->MakePlayerSeeThroughWall();
  Step(10);
  container->SetActive(false);
  EXPECT_FALSE(Player::canSeeThroughWall);
  EXPECT_FALSE(themeMaterials[2]->state().blends());
}

// The seeker's offer fades the current theme's wall material for 5 s with a timer display; a
// level whose child 0 names no theme keeps the material of the level before.
TEST_F(Offers, TheSeeThroughOfferFadesTheThemesWallsForItsTime) {
  BeginRound(false);
  EXPECT_EQ(ButtonSeeThroughWall::mazeWallMaterialStatic, themeMaterials[2]);
  seeThrough->MakePlayerSeeThroughWall();
  EXPECT_TRUE(themeMaterials[2]->state().blends());
  EXPECT_FALSE(themeMaterials[0]->state().blends());
  Step(1);
  ASSERT_EQ(Displays().size(), 1u);
  EXPECT_EQ(Displays()[0]->buffType, BuffManager::BuffType::SEETHROUGHWALL);
  int frames = 1;
  while (Player::canSeeThroughWall && frames < 600) {
    Step(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 5 * 60, 1);
  EXPECT_FALSE(themeMaterials[2]->state().blends());
  EXPECT_FALSE(seeThrough->gameObject().activeSelf());

  // The next level has no theme child: the material stays the one before.
  const engine::MaterialPtr before = ButtonSeeThroughWall::mazeWallMaterialStatic;
  engine::GameObject& plain = world->CreateGameObject("LEVEL 4");
  world->CreateGameObject("Floor", &plain.transform());
  LevelsManager::currentLevelStatic = &plain;
  NextRound();
  EXPECT_EQ(ButtonSeeThroughWall::mazeWallMaterialStatic, before);
}

}  // namespace
}  // namespace game::testing
