// The model containers: which skin the player wears, which seeker model it takes in a level, and
// which pet is shown.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "../core/game_test_world.h"
#include "game/core/stored_prefs.h"
#include "game/levels/levels_manager.h"
#include "game/levels/ui_role_cards.h"
#include "game/pets/pet_follow_player.h"
#include "game/player/role_models.h"

namespace game::testing {
namespace {

// Builds a switched-off container over switched-off children, puts the stored states or the level
// objects in place, then switches the container on and reads back which children became active.
// Skins and pets are picked from stored item states, the seeker model from the current level's own
// objects. Stored states and the static fields outlive a container, so each case sets the ones it
// depends on before the container comes on, and destroys its objects at the end.
class ModelControllers : public GameTest {
 protected:
  // A switched-off container with one switched-off child per name, in order.
  template <class Controller>
  engine::GameObject& Container(const std::vector<std::string>& children) {
    engine::GameObject& container = world().CreateGameObject("Container");
    // Goes inactive before the controller is added, so the controller first comes on with the
    // caller's SetActive(true), when all the children are in place. The order of the names is the
    // child order, which decides between two marked items.
    container.SetActive(false);
    container.AddComponent<Controller>();
    for (const std::string& name : children) {
      world().CreateGameObject(name, &container.transform()).SetActive(false);
    }
    return container;
  }
  static std::vector<std::string> Shown(const engine::GameObject& container) {
    std::vector<std::string> shown;
    for (engine::Transform* child : container.transform().children()) {
      // Reads the child's own flag, not whether it is visible in the hierarchy. Under a
      // switched-off container nothing is visible anyway, so only this flag can prove that the
      // controller put each child away.
      if (child->gameObject().activeSelf()) shown.push_back(child->gameObject().name);
    }
    return shown;
  }
};

TEST_F(ModelControllers, TheHiderWearsTheFirstSkinMarkedInUseOrElseTheBaseSkin) {
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, int>> stored;
    std::string worn;
    int baseAfter;
  };
  // State 1 marks a skin in use, -1 one that is merely owned. In the last row SkinJock is stored
  // first, yet SkinHobo wins because it stands earlier among the children. The base skin has no
  // entry there and reads back as 0, so it is marked only when it is the fallback.
  const std::vector<Case> cases = {
      {"nothing stored: the base skin, now marked", {}, "SkinHiderBase", 1},
      {"only owned skins: still the base skin", {{"SkinHobo", -1}, {"SkinJock", -1}}, "SkinHiderBase", 1},
      {"one in use", {{"SkinHiderBase", -1}, {"SkinJock", 1}}, "SkinJock", -1},
      {"two in use: the first in child order", {{"SkinJock", 1}, {"SkinHobo", 1}}, "SkinHobo", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Marks from the case before would change the outcome: the -1 that the third row stores for
    // the base skin would still be read in the fourth, which expects 0.
    engine::PlayerPrefs::DeleteAll();
    for (const auto& [skin, state] : c.stored) StoredPrefs::Write(Keys::ItemOwnership(skin), state);
    engine::GameObject& container =
        Container<ModelHiderController>({"SkinHiderBase", "SkinHobo", "SkinJock"});
    container.SetActive(true);
    EXPECT_EQ(Shown(container), std::vector<std::string>{c.worn});
    EXPECT_EQ(UIRoleHider::currentLevelHiderName, c.worn);
    EXPECT_EQ(StoredPrefs::Read(Keys::SkinHiderBase), c.baseAfter);
    container.SetActive(false);
    EXPECT_TRUE(Shown(container).empty()) << "switched off, it puts every skin away";
    world().DestroyImmediate(container);
  }
}

TEST_F(ModelControllers, TheSeekerLooksLikeTheLevelsFirstSeekerAndBlueInTheFirstLevel) {
  struct Case {
    std::string level;
    std::string firstSeekerSkin;
    std::string shown;
  };
  // The first and last rows have the same red seeker but expect blue and red, so the difference
  // can only come from the level's name.
  const std::vector<Case> cases = {
      {"LEVEL 1", "SkinHeadRed", "SkinHeadBlue"},
      {"LEVEL 4", "SkinHeadGreen", "SkinHeadGreen"},
      {"LEVEL 7", "SkinHeadRed", "SkinHeadRed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    engine::GameObject& level = world().CreateGameObject(c.level);
    engine::GameObject& seekers = world().CreateGameObject("Enemies3", &level.transform());
    engine::GameObject& head = world().CreateGameObject("Head 1", &seekers.transform());
    // FacePoint stands ahead of the skin among the head's children, so taking the first child's
    // name would match no model in the container.
    world().CreateGameObject("FacePoint", &head.transform());
    world().CreateGameObject(c.firstSeekerSkin, &head.transform());
    LevelsManager::currentLevelStatic = &level;
    engine::GameObject& container =
        Container<ModelSeekerController>({"SkinHeadBlue", "SkinHeadRed", "SkinHeadGreen"});
    container.SetActive(true);
    EXPECT_EQ(Shown(container), std::vector<std::string>{c.shown});
    EXPECT_EQ(UIRoleSeeker::currentLevelSeekerName, c.shown);
    world().DestroyImmediate(container);
    world().DestroyImmediate(level);
  }
}

TEST_F(ModelControllers, ThePetContainerShowsTheFollowingPetAndOnlyThenTellsTheFollower) {
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, int>> stored;
    bool purchasedBefore;
    std::vector<std::string> shown;
    bool purchasedAfter;
  };
  // Unlike the hider's skins, pets have no fallback: with none at state 1 nothing is shown. The
  // second row starts with the flag true and expects it to stay true, so the controller may raise
  // the flag but must not clear it.
  const std::vector<Case> cases = {
      {"nothing equipped", {{"PetFox", -1}}, false, {}, false},
      {"nothing equipped leaves an earlier pet's flag alone", {}, true, {}, true},
      {"the following pet", {{"PetCat", -1}, {"PetFox", 1}}, false, {"PetFox"}, true},
      {"two following: the first", {{"PetCat", 1}, {"PetFox", 1}}, false, {"PetCat"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::PlayerPrefs::DeleteAll();
    for (const auto& [pet, state] : c.stored) StoredPrefs::Write(Keys::ItemOwnership(pet), state);
    // The flag is static and the third row leaves it true; the fourth row proves something only
    // because it starts from false again.
    PetFollowPlayer::hasPlayerPurchasedPet = c.purchasedBefore;
    engine::GameObject& container = Container<ModelPetController>({"PetCat", "PetFox"});
    container.SetActive(true);
    EXPECT_EQ(Shown(container), c.shown);
    EXPECT_EQ(PetFollowPlayer::hasPlayerPurchasedPet, c.purchasedAfter);
    container.SetActive(false);
    EXPECT_TRUE(Shown(container).empty());
    world().DestroyImmediate(container);
  }
}

}  // namespace
}  // namespace game::testing
