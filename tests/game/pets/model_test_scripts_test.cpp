// The hider model's key script (live only with --dev): punch, run, and a victory dance from a run
// or from standing.
#include <set>
#include <string>
#include <vector>

#include "../core/game_test_world.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/scene/prefabs.h"
#include "game/player/model_test_scripts.h"

namespace game::testing {
namespace {

// Feeds key events through the input queue to a hider made from the prefab, then reads the outcome
// from the animator: the name of its current state and the "Victory" float. The dev switch is set
// through a static call and not on the hider, so each case sets it anew.
class HiderKeys : public GameTest {
 protected:
  engine::Animator& Hider() {
    std::string error;
    engine::GameObject* prefab = engine::Prefabs::Load("prefabs/player/hider_skin.json", &error);
    EXPECT_NE(prefab, nullptr) << error;
    engine::GameObject& hider = engine::Instantiate(*prefab, nullptr);
    // The script is added here, while the Animator must come with the prefab.
    hider.AddComponent<HiderAnimation>();
    return *hider.GetComponent<engine::Animator>();
  }
  // Press and release go into separate frames, so the script sees the key held for one whole step.
  // The two steps after the release give the animator time to change state before the caller reads
  // it.
  void Press(engine::KeyCode key) {
    engine::Input::QueueEvent(engine::KeyEvent{key, true});
    Step();
    engine::Input::QueueEvent(engine::KeyEvent{key, false});
    Step(2);
  }
};

TEST_F(HiderKeys, EachKeyPlaysItsStateFromTheStatesThatAllowIt) {
  struct Case {
    std::string from;
    engine::KeyCode key;
    bool dev;
    std::string to;
  };
  using engine::KeyCode;
  // The last row differs from the first only in the dev switch, so a hider that stays in Idle
  // shows that the switch alone holds the key back.
  const std::vector<Case> cases = {
      {"Idle", KeyCode::P, true, "Punch"},
      {"Idle", KeyCode::R, true, "Run"},
      {"Run", KeyCode::V, true, "Victory"},
      {"Idle", KeyCode::V, true, "Victory"},
      {"Idle", KeyCode::P, false, "Idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + " key " + std::to_string(static_cast<int>(c.key)) + (c.dev ? " with --dev" : ""));
    Restart();
    engine::Input::SetDevShortcuts(c.dev);
    engine::Animator& hider = Hider();
    Step();
    hider.Play(c.from, 0, 0.f);
    Step();
    Press(c.key);
    EXPECT_EQ(hider.GetCurrentAnimatorStateInfo(0).name, c.to);
  }
  engine::Input::SetDevShortcuts(false);
}

TEST_F(HiderKeys, TheVictoryDanceIsOneOfTheFour) {
  engine::Input::SetDevShortcuts(true);
  std::set<float> dances;
  engine::Animator& hider = Hider();
  for (int round = 0; round < 24; ++round) {
    // Returns to Idle each round, because the dance is started from standing or running and the
    // last round ended in Victory.
    hider.Play("Idle", 0, 0.f);
    Step();
    Press(engine::KeyCode::V);
    ASSERT_EQ(hider.GetCurrentAnimatorStateInfo(0).name, "Victory");
    dances.insert(hider.GetFloat("Victory"));
  }
  // Exact float comparison works here because small whole numbers have exact float values. With an
  // even draw, 24 equal dances in a row would have a chance of 1 in 4^23, so the check for more
  // than one value does not fail by bad luck.
  for (float dance : dances) EXPECT_TRUE(dance == 0.f || dance == 1.f || dance == 2.f || dance == 3.f) << dance;
  EXPECT_GT(dances.size(), 1u) << "the dance is drawn";
  engine::Input::SetDevShortcuts(false);
}

}  // namespace
}  // namespace game::testing
