// The pet follower's animation: standing, moving by more than 1e-5 units a frame, the round's
// victory, and no pet at all.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/scene/prefabs.h"
#include "../core/game_test_world.h"
#include "game/npc/partner.h"
#include "game/pets/pet_follow_player.h"

namespace game::testing {
namespace {

// Builds a pet object with the follower component and the fox model under it, sets the static
// flags the follower reads, steps some frames and compares the name of the state on animator layer
// 0 with the expected one. The flags and PetFollowPlayer::anim are static, so they belong to no
// single pet. The tests set the flags after Pet() and before the first Step(), so the first frame
// already runs with them.
class PetFollow : public GameTest {
 protected:
  // The shipped pet object with the fox shown (its model registers its animator).
  engine::GameObject& Pet() {
    std::string error;
    engine::GameObject* fox = engine::Prefabs::Load("prefabs/pets/PetFox.json", &error);
    EXPECT_NE(fox, nullptr) << error;
    engine::GameObject& pet = world().CreateGameObject("Pet");
    pet.AddComponent<PetFollowPlayer>();
    // EXPECT_NE records a failure without leaving the function, so this check keeps a missing
    // prefab from being dereferenced.
    if (fox) engine::Instantiate(*fox, &pet.transform());
    return pet;
  }
  static std::string Playing() {
    return PetFollowPlayer::anim ? PetFollowPlayer::anim->GetCurrentAnimatorStateInfo(0).name : "";
  }
};

TEST_F(PetFollow, ThePetIdlesMovesOrCelebratesByHowItMovedAndWhetherTheHidersStillAct) {
  struct Case {
    std::string name;
    float stepPerFrame;
    bool hidersAct;
    std::string plays;
  };
  // The second and third rows bracket the 1e-5 threshold: 5e-6 is half of it, 2e-4 is twenty times
  // it.
  const std::vector<Case> cases = {
      {"standing", 0.f, true, "Idle"},
      {"a hair's breadth is standing", 5e-6f, true, "Idle"},
      {"moving a little more", 2e-4f, true, "Move"},
      {"walking", 0.1f, true, "Move"},
      {"the round is won: victory even when moving", 0.1f, false, "Victory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::GameObject& pet = Pet();
    PetFollowPlayer::hasPlayerPurchasedPet = true;
    Partner::isAction = c.hidersAct;
    for (int frame = 0; frame < 4; ++frame) {
      // Moved before every step, so the last frame before the check has a displacement too.
      pet.transform().SetPosition(pet.transform().position() + engine::Vector3(c.stepPerFrame, 0, 0));
      Step();
    }
    EXPECT_EQ(Playing(), c.plays);
  }
}

TEST_F(PetFollow, VictoryLastsUntilTheHidersActAgain) {
  engine::GameObject& pet = Pet();
  PetFollowPlayer::hasPlayerPurchasedPet = true;
  Partner::isAction = false;
  Step(3);
  ASSERT_EQ(Playing(), "Victory");
  for (int frame = 0; frame < 30; ++frame) {
    pet.transform().SetPosition(pet.transform().position() + engine::Vector3(0.1f, 0, 0));
    Step();
  }
  EXPECT_EQ(Playing(), "Victory") << "moving changes nothing while the hiders stand still";
  Partner::isAction = true;
  // Nothing moves the pet in these frames, so the result is Idle and not Move.
  Step(3);
  EXPECT_EQ(Playing(), "Idle") << "standing again once the hiders act";
}

TEST_F(PetFollow, WithoutAPetShownTheFollowerPlaysNoAnimation) {
  engine::GameObject& pet = Pet();
  PetFollowPlayer::hasPlayerPurchasedPet = false;
  // With a purchased pet this value gives Victory, as the tests above expect, so staying in Idle
  // comes from the purchase flag alone.
  Partner::isAction = false;
  Step(3);
  EXPECT_EQ(Playing(), "Idle") << "the model's own default, untouched";
  EXPECT_EQ(pet.GetComponent<PetFollowPlayer>()->currentPetAnimationState,
            PetFollowPlayer::PetAnimationState::IDLE);
}

}  // namespace
}  // namespace game::testing
