/*
 * Checks the two object-switching helpers and the development log, each test in a fresh world from
 * the shared fixture. The helpers are judged by the active state left on real objects, the log by
 * the lines a capture collects while it is in scope. The log's switch is class-wide, so the test
 * that turns it on also turns it off again.
 */
#include <gtest/gtest.h>

#include "engine/core/log_capture.h"
#include "game/core/game_helper.h"
#include "game/core/qd_debug.h"
#include "game_test_world.h"

namespace game {
namespace {

using HelpersTest = testing::GameTest;

TEST_F(HelpersTest, SetChildActiveGivesTheExceptionTheOppositeState) {
  engine::GameObject& parent = world().CreateGameObject("Tabs");
  std::vector<engine::GameObject*> children;
  for (int i = 0; i < 4; ++i) children.push_back(&world().CreateGameObject("Tab", &parent.transform()));
  const struct {
    bool on;
    int exception;
    std::vector<bool> expected;
  } cases[] = {
      {true, 2, {true, true, false, true}},
      {false, 0, {true, false, false, false}},
      {true, -1, {true, true, true, true}},  // no child has that index
  };
  // The cases run on the same four children with no reset between them, so a call has to write
  // both states: case two must switch off children 1 and 3, which case one left on.
  for (const auto& c : cases) {
    GameHelper::SetChildActive(parent.transform(), c.on, c.exception);
    for (size_t i = 0; i < children.size(); ++i) {
      EXPECT_EQ(children[i]->activeSelf(), c.expected[i]) << "exception " << c.exception << ", child " << i;
    }
  }
}

TEST_F(HelpersTest, SetActiveSkipsObjectsThatAreGone) {
  engine::GameObject& kept = world().CreateGameObject("Kept");
  engine::GameObject& gone = world().CreateGameObject("Gone");
  const std::vector<engine::Ref<engine::GameObject>> objects = {&kept, &gone, nullptr};
  // Destroyed after the list is built, so the list holds a reference to an object that is gone
  // beside one that was null from the start.
  world().DestroyImmediate(gone);
  GameHelper::SetActive(objects, false);
  EXPECT_FALSE(kept.activeSelf());
  GameHelper::SetActive(std::vector<engine::GameObject*>{}, true);
  GameHelper::SetActive(std::vector<engine::GameObject*>{&kept, nullptr}, true);
  EXPECT_TRUE(kept.activeSelf());
}

TEST_F(HelpersTest, TheDevelopmentLogIsSilentUnlessSwitchedOn) {
  engine::LogCapture log;
  QdDebug::Log("quiet");
  QdDebug::LogError(42);
  EXPECT_TRUE(log.lines().empty());
  QdDebug::enabled = true;
  QdDebug::Log("level", QdColor::aqua);
  QdDebug::LogWarning(3.5);
  QdDebug::enabled = false;
  // Two lines from four calls: those made before the switch were dropped, not held back for later.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].text, "[aqua] level");
  EXPECT_EQ(log.lines()[1].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.lines()[1].text, "3.5");
}

}  // namespace
}  // namespace game
