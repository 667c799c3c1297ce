// The shipped player prefab keeps the scene contract other components rely on: names, child
// order, the camera under its holder, the bodies level objects feel, and skins whose rigs
// carry every part and state the animation logic asks for.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/prefabs.h"
#include "player_rig.h"

namespace game::testing {
namespace {

using engine::GameObject;

// The tests inspect the loaded prefab itself, reaching its parts by child index or by name, so
// both the order and the names in the JSON are under test. Only the skin test makes live copies,
// because it needs working animators.
class PlayerPrefab : public PlayerRig {
 protected:
  // A fatal failure here makes googletest skip the test body, which is why the tests use prefab
  // without checking it again.
  void SetUp() override {
    PlayerRig::SetUp();
    std::string error;
    prefab = engine::Prefabs::Load("prefabs/player/player.json", &error);
    ASSERT_NE(prefab, nullptr) << error;
  }
  // The index must be below the child count, as the result of GetChild is dereferenced at once.
  const GameObject& ChildAt(int index) const { return prefab->transform().GetChild(index)->gameObject(); }
  // A missing child gives null instead of a failure, so each caller decides how to report it.
  const GameObject* Named(const std::string& name) const {
    const engine::Transform* child = prefab->transform().Find(name);
    return child ? &child->gameObject() : nullptr;
  }
  // Every skin under both role model containers.
  std::vector<const GameObject*> Skins() const {
    std::vector<const GameObject*> skins;
    // The containers are taken by index, hider skins first and then seeker skins. The child order
    // test ties 0 and 1 to the names HiderModel and SeekerModel.
    for (int container : {0, 1}) {
      for (const engine::Transform* skin : ChildAt(container).transform().children()) {
        skins.push_back(&skin->gameObject());
      }
    }
    return skins;
  }

  // Set by SetUp; the fixture never frees it.
  GameObject* prefab = nullptr;
};

TEST_F(PlayerPrefab, ChildrenSitWhereTheirIndicesAndNamesSay) {
  EXPECT_EQ(prefab->name, "Player");
  // Fatal, because the lines below read children up to index 7.
  ASSERT_GE(prefab->transform().childCount(), 8);
  // A substring match, so extra text around HiderModel or SeekerModel in the object's name still
  // passes.
  EXPECT_NE(ChildAt(0).name.find("HiderModel"), std::string::npos);
  EXPECT_NE(ChildAt(1).name.find("SeekerModel"), std::string::npos);
  EXPECT_EQ(ChildAt(4).transform().localPosition(), ChildAt(5).transform().localPosition())
      << "the models stand in the same place in play and at the end, where the body is";
  const auto* effect = ChildAt(7).GetComponent<engine::ParticleSystem>();
  ASSERT_NE(effect, nullptr) << "the teleport effect is child 7";
  EXPECT_FALSE(ChildAt(7).activeSelf());
  for (const char* name : {"CameraHolder", "RoaringPoint", "WatchingPoint", "GroundCheck"}) {
    EXPECT_NE(Named(name), nullptr) << name;
  }
  const GameObject* holder = Named("CameraHolder");
  // The loop above only records a missing name and carries on, so the holder is asserted again
  // before it is dereferenced.
  ASSERT_NE(holder, nullptr);
  ASSERT_GT(holder->transform().childCount(), 0);
  EXPECT_NE(holder->transform().GetChild(0)->gameObject().GetComponent<engine::Camera>(), nullptr)
      << "the camera is the holder's first child";
}

TEST_F(PlayerPrefab, ItMovesWithAMoverAndLevelObjectsCanFeelIt) {
  EXPECT_NE(prefab->GetComponent<engine::CharacterController>(), nullptr);
  const auto* body = prefab->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic);
  bool trigger = false;
  // One trigger among the colliders is enough and the others may be solid. With no collider at all
  // the flag stays false and the test fails.
  for (const auto* collider : prefab->GetComponents<engine::Collider>()) trigger |= collider->isTrigger;
  EXPECT_TRUE(trigger) << "a trigger volume for pick-ups and hazards";

  const auto* player = prefab->GetComponent<Player>();
  ASSERT_NE(player, nullptr);
  // Compared by address: the player's references must point at this prefab's own children, not
  // merely at objects with the same names.
  EXPECT_EQ(player->groundCheck.get(), Named("GroundCheck"));
  EXPECT_EQ(player->playerCamera.get(), Named("CameraHolder"));
  EXPECT_TRUE(player->groundMask.Contains(kGroundLayer));
  EXPECT_FALSE(player->groundMask.Contains(prefab->layer)) << "the player is no ground to itself";
  EXPECT_GT(player->speedBase, 0.f);
  EXPECT_GT(player->jumpHeightBase, 0.f);
  // Gravity is stored with its sign, so it must be negative while speed and jump height are
  // positive.
  EXPECT_LT(player->gravityBase, 0.f);
  EXPECT_GT(player->angle, 0.f);
  EXPECT_GT(player->angleVertical, 0.f);
}

TEST_F(PlayerPrefab, EverySkinIsARigWithTheStatesItsRolePlays) {
  const std::vector<std::string> hiderStates = {"Idle", "Run", "IdlePrison", "Victory", "Jump", "Punch"};
  const std::vector<std::string> seekerStates = {"Idle", "CatchPlayer"};
  // Without this check an empty prefab would pass, since the loop below would have nothing to
  // test.
  ASSERT_FALSE(Skins().empty());
  for (const GameObject* template_ : Skins()) {
    SCOPED_TRACE(template_->name);
    EXPECT_FALSE(template_->activeSelf()) << "the containers choose which skin shows";
    // The animator binds its parts on a live copy.
    GameObject& skin = engine::Instantiate(*template_);
    // The templates are inactive, as just checked, so the copy has to be switched on before its
    // animator is read.
    skin.SetActive(true);
    const auto* animator = skin.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    const engine::AnimatorController* controller = animator->runtimeController();
    ASSERT_NE(controller, nullptr) << animator->controller;
    // The role comes from the template's parent container, because Instantiate is given the skin
    // alone.
    const bool hider = template_->transform().parent()->gameObject().name.find("HiderModel") != std::string::npos;
    for (const std::string& state : hider ? hiderStates : seekerStates) {
      // States are looked up in layer 0 only, and an index of 0 or more means the state was found.
      EXPECT_GE(controller->layers[0].FindState(state), 0) << state;
    }
    for (const std::string& part : controller->parts) {
      // Root is exempt from the search. Every other part the controller names must equal the name
      // of some transform in the copy.
      if (part == "Root") continue;
      bool found = false;
      for (const auto* t : skin.GetComponentsInChildren<engine::Transform>(true)) found |= t->gameObject().name == part;
      EXPECT_TRUE(found) << "the rig lacks " << part;
    }
  }
}

}  // namespace
}  // namespace game::testing
