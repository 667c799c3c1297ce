// The role switches and start requests the player serves each frame, and the role model
// containers that show a skin and hand its animator to the player.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log_capture.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/prefabs.h"
#include "game/levels/levels_manager.h"
#include "game/player/role_models.h"
#include "player_rig.h"

namespace game::testing {
namespace {

using engine::GameObject;

// Each test wakes the shipped player, raises requests through Player's static functions and runs
// Step(), the frame that serves them. The results are read from the two model containers and from
// statics such as Player::controller and Player::anim, so a request has no checked effect until a
// step has run.
class Roles : public PlayerRig {
 protected:
  // The shipped player prefab, woken up on the floor.
  Player& ShippedPlayer() {
    Floor();
    std::string error;
    GameObject* prefab = engine::Prefabs::Load("prefabs/player/player.json", &error);
    EXPECT_NE(prefab, nullptr) << error;
    GameObject& player = engine::Instantiate(*prefab);
    // The name is set here so that it does not depend on what Instantiate calls the copy.
    player.name = "Player";
    return *player.GetComponent<Player>();
  }
  static GameObject& Child(const Player& player, const std::string& name) {
    engine::Transform* child = player.transform().Find(name);
    EXPECT_NE(child, nullptr) << name;
    return child->gameObject();
  }
  // The one skin shown in a container, or "" when none or several are.
  static std::string ShownSkin(const GameObject& container) {
    std::string shown;
    int count = 0;
    for (engine::Transform* skin : container.transform().children()) {
      if (skin->gameObject().activeSelf()) {
        shown = skin->gameObject().name;
        ++count;
      }
    }
    // With two active skins, shown holds the later name but count is 2, so the result is empty and
    // a comparison with either name fails.
    return count == 1 ? shown : "";
  }
};

// No Step() runs here, so the checks see what instantiating the prefab leaves behind before any
// request is served.
TEST_F(Roles, AfterCreationBothModelsAreAwayAndTheMoverIsOff) {
  Player& player = ShippedPlayer();
  EXPECT_FALSE(Child(player, "HiderModel").activeSelf());
  EXPECT_FALSE(Child(player, "SeekerModel").activeSelf());
  EXPECT_FALSE(Player::controller->enabled());
}

TEST_F(Roles, EachSwitchShowsItsModelScaleAndSkinOncePerUnlock) {
  struct Case {
    std::string name;
    bool unlockHider, unlockSeeker;
    bool hider;
    float scale;
    std::string skin;
  };
  // Only the seeker is scaled, to 1.5. Its red skin is not a default but comes from the level
  // built in the loop, while the hider's base skin does not depend on the level.
  const std::vector<Case> cases = {
      {"hider", true, false, true, 1.f, "SkinHiderBase"},
      {"seeker", false, true, false, 1.5f, "SkinHeadRed"},
      {"both in one frame: the hider wins", true, true, true, 1.f, "SkinHiderBase"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The locks, the animator and the current level are statics that the previous case changed, so
    // the restart comes before anything is built.
    Restart();
    // A level whose seekers wear red.
    GameObject& level = world->CreateGameObject("LEVEL 4");
    // The seeker skin sits at Enemies3 / Head 1, as the second child after Body. The RoleModels
    // test below builds the same shape.
    GameObject& seekers = world->CreateGameObject("Enemies3", &level.transform());
    GameObject& head = world->CreateGameObject("Head 1", &seekers.transform());
    world->CreateGameObject("Body", &head.transform());
    world->CreateGameObject("SkinHeadRed", &head.transform());
    // Must be set before Step(), because that is when the seeker container is shown and picks its
    // skin from the level.
    LevelsManager::currentLevelStatic = &level;
    Player& player = ShippedPlayer();
    // The unlocks are only requests. In the third row both are raised before the single Step(),
    // which puts them in the same frame.
    if (c.unlockHider) Player::UnlockMakePlayerHider();
    if (c.unlockSeeker) Player::UnlockMakePlayerSeeker();
    Step();
    EXPECT_EQ(LevelsManager::isPlayerHider, c.hider);
    EXPECT_FLOAT_EQ(player.transform().localScale().x, c.scale);
    GameObject& shown = Child(player, c.hider ? "HiderModel" : "SeekerModel");
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(Child(player, c.hider ? "SeekerModel" : "HiderModel").activeSelf());
    EXPECT_EQ(ShownSkin(shown), c.skin);
    ASSERT_TRUE(Player::anim);
    EXPECT_EQ(Player::anim->gameObject().name, c.skin);
    // Both locks are closed again whichever role won, so in the third row the losing seeker
    // request is dropped and not kept for a later frame.
    EXPECT_TRUE(Player::lockHider);
    EXPECT_TRUE(Player::lockSeeker);

    // Switched off and on by the level's start, the role stays until the next unlock.
    Player::ActivateGameStarting();
    // This step serves the starting request and puts the model away. The next one would bring it
    // back if the unlock were still open.
    Step();
    EXPECT_FALSE(shown.activeSelf());
    Step();
    EXPECT_FALSE(shown.activeSelf()) << "a switch runs once per unlock";
  }
}

TEST_F(Roles, StartRequestsPutTheBodyAwayAndHandItBack) {
  Player& player = ShippedPlayer();
  Player::UnlockMakePlayerHider();
  // The role switch and the start are served by the same step, after which the mover is on.
  Player::ActivateGameStarted();
  Step();
  EXPECT_TRUE(Player::controller->enabled());
  Player::ActivateGameStarting();
  Step();
  EXPECT_FALSE(Player::controller->enabled());
  EXPECT_FALSE(Child(player, "HiderModel").activeSelf());
  EXPECT_FALSE(Player::isGameStarting) << "served once";
  // Both in one frame: put away, then handed back.
  Player::ActivateGameStarting();
  Player::ActivateGameStarted();
  Step();
  // Starting switches the mover off and started switches it on, so finding it on shows that
  // started is served last within a frame.
  EXPECT_TRUE(Player::controller->enabled());
}

// These tests need no Step(): switching a container on makes its controller show one skin and set
// Player::anim, and switching it off hides the skin again.
class RoleModels : public PlayerRig {
 protected:
  // A container of skins that each carry an animator.
  template <class Controller>
  GameObject& Container(const std::vector<std::string>& skins) {
    GameObject& container = world->CreateGameObject("Model");
    // Kept inactive while it is filled, so the controller does its work only when a test switches
    // the container on, after the preferences or the level are ready.
    container.SetActive(false);
    for (const std::string& name : skins) {
      GameObject& skin = world->CreateGameObject(name, &container.transform());
      skin.AddComponent<engine::Animator>();
      // Skins start hidden, so whatever Shown() lists was switched on by the controller.
      skin.SetActive(false);
    }
    container.AddComponent<Controller>();
    return container;
  }
  // Joins the names of all active skins, such as "SkinA,SkinB", so a failure with several shown
  // prints which ones they are.
  static std::string Shown(const GameObject& container) {
    std::string shown;
    for (engine::Transform* skin : container.transform().children()) {
      if (skin->gameObject().activeSelf()) shown += (shown.empty() ? "" : ",") + skin->gameObject().name;
    }
    return shown;
  }
};

TEST_F(RoleModels, TheHiderWearsTheFirstWornSkinOrTheBaseOne) {
  struct Case {
    std::string name;
    // Preferences are keyed by skin name: 1 means worn and -1 means owned but not worn.
    std::vector<std::pair<std::string, int>> stored;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"nothing worn: the base skin, now marked worn", {}, "SkinHiderBase"},
      {"owned is not worn", {{"SkinA", -1}}, "SkinHiderBase"},
      {"the worn one", {{"SkinB", 1}}, "SkinB"},
      {"two worn: the first in child order", {{"SkinB", 1}, {"SkinA", 1}}, "SkinA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Worn marks must not carry over. The first row leaves one on SkinHiderBase, which comes
    // before SkinB in child order and would win in the third row.
    engine::PlayerPrefs::DeleteAll();
    for (const auto& [key, value] : c.stored) engine::PlayerPrefs::SetInt(key, value);
    // The base skin is placed in the middle, so falling back to it cannot be mistaken for taking
    // the first child.
    GameObject& container = Container<ModelHiderController>({"SkinA", "SkinHiderBase", "SkinB"});
    container.SetActive(true);
    EXPECT_EQ(Shown(container), c.shown);
    ASSERT_TRUE(Player::anim);
    EXPECT_EQ(Player::anim->gameObject().name, c.shown);
    // In the first two rows no worn mark was stored, so this 1 must have been written by the
    // controller.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(c.shown), 1);
    // Shown() reads each skin's own active flag, so hiding the container is not enough: the
    // controller has to switch off the skin itself.
    container.SetActive(false);
    EXPECT_EQ(Shown(container), "") << "switched off, every skin goes";
  }
}

TEST_F(RoleModels, TheSeekerWearsTheLevelsSeekerSkin) {
  struct Case {
    std::string name;
    std::string level;
    std::string levelSeekerSkin;  // empty: the level has no seekers
    std::string shown;
    bool warns;
  };
  const std::vector<Case> cases = {
      {"first level: always blue", "LEVEL 1", "SkinHeadRed", "SkinHeadBlue", false},
      {"other levels follow their seekers", "LEVEL 5", "SkinHeadRed", "SkinHeadRed", false},
      {"a skin the player lacks: the first stands in", "LEVEL 5", "SkinHeadGold", "SkinHeadBlue", true},
      {"a level without seekers: the first stands in", "LEVEL 5", "", "SkinHeadBlue", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    GameObject& level = world->CreateGameObject(c.level);
    if (!c.levelSeekerSkin.empty()) {
      GameObject& seekers = world->CreateGameObject("Enemies3", &level.transform());
      GameObject& head = world->CreateGameObject("Head 1", &seekers.transform());
      world->CreateGameObject("Body", &head.transform());
      world->CreateGameObject(c.levelSeekerSkin, &head.transform());
    }
    LevelsManager::currentLevelStatic = &level;
    GameObject& container = Container<ModelSeekerController>({"SkinHeadBlue", "SkinHeadRed"});
    // The capture has to exist before the container is switched on, since the skin is chosen, and
    // the warning logged, during that call.
    engine::LogCapture log;
    container.SetActive(true);
    EXPECT_EQ(Shown(container), c.shown);
    ASSERT_TRUE(Player::anim);
    EXPECT_EQ(Player::anim->gameObject().name, c.shown);
    // Compared with the expected flag in both directions, so a needless warning fails the test as
    // well as a missing one.
    EXPECT_EQ(log.Contains("no seeker skin", engine::LogLevel::Warning), c.warns);
  }
}

}  // namespace
}  // namespace game::testing
