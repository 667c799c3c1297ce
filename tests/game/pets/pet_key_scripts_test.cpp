// The pets' development key scripts drive each pet's own controller, and only with --dev.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/scene/prefabs.h"
#include "../core/game_test_world.h"

namespace game::testing {
namespace {

// Loads a pet prefab by name, puts its animator into a starting state, sends a key press and
// release through the input queue and reads the state the animator ends in. Press() steps the
// frames itself, so the state can be read straight after it. The developer shortcut switch belongs
// to engine::Input and not to a pet, so each test sets the value it needs before spawning one.
class PetKeys : public GameTest {
 protected:
  engine::Animator* Spawn(const std::string& pet) {
    std::string error;
    engine::GameObject* prefab = engine::Prefabs::Load("prefabs/pets/" + pet + ".json", &error);
    EXPECT_NE(prefab, nullptr) << error;
    if (!prefab) return nullptr;
    engine::GameObject& copy = engine::Instantiate(*prefab, nullptr);
    return copy.GetComponentInChildren<engine::Animator>();
  }
  void Press(engine::KeyCode key) {
    // Key-down gets a frame of its own before key-up is queued, so the two do not fall into the
    // same frame. Two more frames let the state change show.
    engine::Input::QueueEvent(engine::KeyEvent{key, true});
    Step();
    engine::Input::QueueEvent(engine::KeyEvent{key, false});
    Step(2);
  }
};

TEST_F(PetKeys, EachPetsKeysMoveItBetweenItsStates) {
  struct Case {
    std::string pet;
    std::string from;
    engine::KeyCode key;
    std::string to;
  };
  using engine::KeyCode;
  // State names must match each pet's own controller: the fox has "Moving" where the others have
  // "Move". T toggles the cat between Idle and Move, but the robot between Move and Victory. The
  // puffball's V row from Idle expects no change.
  const std::vector<Case> cases = {
      {"PetBee", "Idle", KeyCode::V, "Victory"},
      {"PetBee", "Victory", KeyCode::M, "Move"},
      {"PetCat", "Idle", KeyCode::T, "Move"},
      {"PetCat", "Move", KeyCode::T, "Idle"},
      {"PetCat", "Move", KeyCode::V, "Idle"},
      {"PetFox", "Idle", KeyCode::M, "Moving"},
      {"PetFox", "Moving", KeyCode::V, "Victory"},
      {"PetFox", "Victory", KeyCode::I, "Idle"},
      {"PetFox", "Moving", KeyCode::I, "Idle"},
      {"PetWolf", "Idle", KeyCode::V, "Victory"},
      {"PetWolf", "Victory", KeyCode::I, "Idle"},
      {"PetWolf", "Move", KeyCode::I, "Idle"},
      {"PetPuffball", "Move", KeyCode::V, "Victory"},
      {"PetPuffball", "Victory", KeyCode::M, "Move"},
      {"PetPuffball", "Idle", KeyCode::V, "Idle"},
      {"PetGreenSlime", "Move", KeyCode::V, "Victory"},
      {"PetRedSlime", "Victory", KeyCode::M, "Move"},
      {"PetBeanbot", "Move", KeyCode::T, "Victory"},
      {"PetBeanbot", "Victory", KeyCode::T, "Move"},
  };
  engine::Input::SetDevShortcuts(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pet + " in " + c.from + ", key " + std::to_string(static_cast<int>(c.key)));
    Restart();
    // Set again after Restart(), so a row does not depend on what the restart does to the switch.
    engine::Input::SetDevShortcuts(true);
    engine::Animator* animator = Spawn(c.pet);
    ASSERT_NE(animator, nullptr);
    Step();
    // Forces the row's starting state whatever the pet began in; the step after it puts that state
    // in place before the key arrives.
    animator->Play(c.from, 0, 0.f);
    Step();
    Press(c.key);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, c.to);
  }
  engine::Input::SetDevShortcuts(false);
}

TEST_F(PetKeys, TheRobotStartsMovingAndTheKeysAreDeadWithoutDev) {
  engine::Input::SetDevShortcuts(false);
  engine::Animator* robot = Spawn("PetBeanbot");
  ASSERT_NE(robot, nullptr);
  Step();
  EXPECT_EQ(robot->GetCurrentAnimatorStateInfo(0).name, "Move") << "shown, it plays Move";
  Press(engine::KeyCode::V);
  EXPECT_EQ(robot->GetCurrentAnimatorStateInfo(0).name, "Move");
}

}  // namespace
}  // namespace game::testing
