// A level file's seekerSkin dresses the level's seekers, which the player's seeker then copies;
// a name that could leave the skins folder is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/game_test_world.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_layout.h"
#include "game/levels/levels_manager.h"
#include "game/player/role_models.h"

namespace game {
namespace {

// The skin line is either empty or brings its own line break, so "theme" starts a new line in both
// cases. The two E cells become the two seekers counted below.
std::string Maze(const std::string& skinLine) {
  return "name LEVEL 5\n" + skinLine + "theme 1\ngrid\n#######\n#S.E.H#\n#..E..#\n#######\n";
}

class SeekerSkinTest : public testing::GameTest {};

TEST_F(SeekerSkinTest, EverySeekerWearsTheLevelsSkinAndThePlayersSeekerCopiesIt) {
  struct Case {
    std::string line;
    std::string skin;
  };
  // Without a seekerSkin line the seekers are expected in SkinHeadRed; the second case shows that
  // the line overrides this.
  for (const Case& c : {Case{"", "SkinHeadRed"}, Case{"seekerSkin SkinHeadGreen\n", "SkinHeadGreen"}}) {
    SCOPED_TRACE(c.skin);
    std::vector<std::string> problems;
    const std::optional<LevelLayout> layout = ParseLevelLayout(Maze(c.line), "levels/test.level", problems);
    ASSERT_TRUE(layout) << problems[0];
    engine::GameObject& levels = world().CreateGameObject("Levels");
    engine::GameObject* level = BuildLevel(*layout, levels.transform(), problems);
    ASSERT_NE(level, nullptr);
    // The message after << is evaluated only when the check fails, so problems[0] is never read
    // from an empty list.
    EXPECT_TRUE(problems.empty()) << problems[0];
    const engine::Transform& seekers = *level->transform().Find("Enemies3");
    ASSERT_EQ(seekers.childCount(), 2);
    for (const engine::Transform* seeker : seekers.children()) {
      // Guards the GetChild(1) calls below: the skin is expected as the second child, in the place
      // of the prefab's own.
      ASSERT_GT(seeker->childCount(), 1);
      EXPECT_EQ(seeker->GetChild(1)->gameObject().name, c.skin);
      EXPECT_EQ(seeker->childCount(), 2) << "the prefab's own skin is gone";
      EXPECT_FLOAT_EQ(seeker->GetChild(1)->localScale().x, 1.25f) << "sized as the prefab's skin";
    }
    // The level is made current before the container is switched on, so that the controller can
    // find the seekers to copy.
    LevelsManager::currentLevelStatic = level;
    engine::GameObject& container = world().CreateGameObject("SeekerModel");
    // Kept off until the controller and all the skins are in place; switching it on then starts
    // the controller with its children complete.
    container.SetActive(false);
    container.AddComponent<ModelSeekerController>();
    for (const char* skin : {"SkinHeadBlue", "SkinHeadRed", "SkinHeadGreen"}) {
      world().CreateGameObject(skin, &container.transform()).SetActive(false);
    }
    container.SetActive(true);
    EXPECT_EQ(container.GetComponent<ModelSeekerController>()->currentLevelSeekerName, c.skin);
    // Both trees go at once, so the second case does not meet the first one's "Levels" and
    // "SeekerModel" by name.
    world().DestroyImmediate(container);
    world().DestroyImmediate(levels);
  }
}

TEST_F(SeekerSkinTest, ASkinNameMustBeLettersAndDigits) {
  // The names cover a path that climbs out of the folder, a space, a slash, and no name after the
  // key.
  for (const std::string bad : {"../../scenes/Gameplay", "Skin Head", "Skin/Red", ""}) {
    SCOPED_TRACE(bad);
    std::vector<std::string> problems;
    // A refusal must give no layout and also name the key in its first problem, so that a failure
    // for some other reason does not pass.
    EXPECT_FALSE(ParseLevelLayout(Maze("seekerSkin " + bad + "\n"), "levels/test.level", problems));
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find("seekerSkin"), std::string::npos) << problems[0];
  }
}

}  // namespace
}  // namespace game
