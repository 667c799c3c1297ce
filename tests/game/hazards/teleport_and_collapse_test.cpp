// Teleporters with their shared lock, the teleport registry, floors that collapse under a
// character, and standing on raised pieces.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log_capture.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/rigidbody.h"
#include "game/hazards/ground_collapsed.h"
#include "game/hazards/tele_base.h"
#include "game/hazards/teleport.h"
#include "game/levels/level_builder.h"
#include "game/world/vfx_controller.h"
#include "hazard_rig.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Where a character stands, the mover's own settling aside.
bool Near(const Vector3& position, const Vector3& expected) { return glm::distance(position, expected) < 0.1f; }

// Nothing reacts to a moved transform until Step runs a frame. The tests therefore place pads and
// characters first, and read positions and the shared static state only after stepping.
class Hazards : public HazardRig {
 protected:
  // A pad whose destination is `to`.
  GameObject& Teleporter(const Vector3& at, const Vector3& to) {
    GameObject& pad = Place("prefabs/levels/teleporter.json");
    pad.transform().SetPosition(at);
    // Destination is a child of the pad but is placed in world space, so it is set after the pad
    // has its position. Moving the pad later carries it along.
    pad.transform().Find("Destination")->SetPosition(to);
    return pad;
  }
  // A character other than the player: a kinematic body with a trigger capsule, as a seeker.
  GameObject& Seeker(const Vector3& at, const char* tag = "Character") {
    GameObject& seeker = world->CreateGameObject("Head 1");
    seeker.tag = tag;
    auto& body = seeker.AddComponent<engine::CapsuleCollider>();
    body.isTrigger = true;
    body.center = Vector3(0, 1, 0);
    // Kinematic keeps gravity and contacts from moving the body, so its position changes only
    // through a teleport or the test itself. That is why the tests can compare a seeker's position
    // exactly, while the player needs Near.
    seeker.AddComponent<engine::Rigidbody>().isKinematic = true;
    seeker.transform().SetPosition(at);
    return seeker;
  }
};

TEST_F(Hazards, OneTeleportLocksEveryTeleporterUntilTheSharedCountdownRunsOut) {
  GameObject& first = Teleporter(Vector3(20, 0, 0), Vector3(-20, 0, 20));
  GameObject& second = Teleporter(Vector3(30, 0, 0), Vector3(-30, 0, 30));
  GameObject& seeker = Seeker(Vector3(30, 0, 10));
  // The second pad is still 10 units from the seeker here. One frame passes with them apart, so
  // the move below counts as a fresh entry.
  Step();
  // Both pads come under a character in the same frame.
  first.transform().SetPosition(player->transform().position());
  // Moving the pad dragged its child Destination along by the same offset, so it has to be put
  // back at the place the test expects.
  first.transform().Find("Destination")->SetPosition(Vector3(-20, 0, 20));
  second.transform().SetPosition(seeker.transform().position());
  second.transform().Find("Destination")->SetPosition(Vector3(-30, 0, 30));
  Step();
  // Both entered in the same frame: only the first one handled is sent.
  const bool playerSent = Near(player->transform().position(), Vector3(-20, 0, 20));
  const bool seekerSent = Near(seeker.transform().position(), Vector3(-30, 0, 30));
  // Which of the two entries is handled first is left open. The test only demands that the two
  // results differ.
  EXPECT_NE(playerSent, seekerSent) << "exactly one of the two is moved";
  EXPECT_TRUE(Teleport::teleportLock);
  EXPECT_FLOAT_EQ(Teleport::timer, 3.f - 2.f / 60.f) << "both enabled teleporters count the one timer";
  // Two teleporters count 3 seconds down in about 1.5.
  Step(88);
  // Two pads take 2/60 s off the timer each frame. After 1 + 88 frames 178/60 s are gone, just
  // under 3, and two more frames make it 182/60. The test steps past the frame where the sum is
  // exactly 3, so float rounding cannot decide the result.
  EXPECT_TRUE(Teleport::teleportLock);
  Step(2);
  EXPECT_FALSE(Teleport::teleportLock);
}

TEST_F(Hazards, OnlyCharactersTeleportAndTheFlashesShowWhereTheyGoAndWhenLocked) {
  GameObject& flash = world->CreateGameObject("TeleportEffect");
  flash.SetActive(false);
  GameObject& puff = world->CreateGameObject("TeleportLockEffect");
  puff.SetActive(false);
  VFXController::teleportEffectStatic = &flash;
  VFXController::teleportLockEffectStatic = &puff;
  auto copies = [&](const std::string& name) {
    int count = 0;
    // The "(Clone)" ending keeps the template itself out of the count. Destroyed objects can still
    // be in the world's list, so they are left out too.
    for (const auto& object : world->objects()) count += object->name == name + "(Clone)" && !object->destroyed();
    return count;
  };
  GameObject& pad = Teleporter(Vector3(20, 0, 0), Vector3(-20, 0, 20));
  GameObject& crate = Seeker(Vector3(20, 0, 0), "Untagged");
  Step();
  EXPECT_EQ(crate.transform().position(), Vector3(20, 0, 0)) << "not a character: stays";
  EXPECT_FALSE(Teleport::teleportLock);
  EXPECT_EQ(copies("TeleportEffect"), 0);

  crate.tag = "Character";
  // The crate already stands on the pad, and a new tag alone causes no entry. Taking the pad away
  // for one frame and bringing it back does. The pad ends where it began, so its Destination is at
  // (-20, 0, 20) again without being reset.
  pad.transform().SetPosition(Vector3(25, 0, 0));
  Step();
  pad.transform().SetPosition(Vector3(20, 0, 0));
  Step();
  EXPECT_EQ(crate.transform().position(), Vector3(-20, 0, 20));
  EXPECT_EQ(copies("TeleportEffect"), 2) << "one where it left, one where it arrived";
  StepOn(pad);
  EXPECT_EQ(copies("TeleportLockEffect"), 1) << "the player stepped on while locked";
  EXPECT_FALSE(Near(player->transform().position(), Vector3(-20, 0, 20)));
  // 150 frames are 2.5 seconds, the longest time the test allows a flash to live.
  Step(150);
  EXPECT_EQ(copies("TeleportEffect"), 0) << "the flashes clear themselves away";
}

TEST_F(Hazards, TheRegistryFindsPadsByExactNameAndKeepsTheJustSentCharacters) {
  GameObject& group = world->CreateGameObject("Teleporters");
  // The group stays switched off while the component is added and its list is filled, so the
  // registry starts up with both pads already in initTeleportBases.
  group.SetActive(false);
  GameObject& a = world->CreateGameObject("TeleBase 1", &group.transform());
  GameObject& b = world->CreateGameObject("TeleBase 10", &group.transform());
  auto& registry = group.AddComponent<TeleBase>();
  registry.initTeleportBases = {&a, &b};
  // The list is static and outlives a level. Starting the registry has to empty it, which the
  // first CheckCharacterExistOnList below confirms.
  TeleBase::justTeleportedCharactersList = {&player->gameObject()};  // from a level before
  group.SetActive(true);
  EXPECT_EQ(TeleBase::GetTeleBaseFromName("TeleBase 1"), &a);
  EXPECT_EQ(TeleBase::GetTeleBaseFromName("TeleBase 10"), &b);
  // "TeleBase" begins both names, and "TeleBase 1" begins "TeleBase 10". A lookup by prefix would
  // return a pad here or mix up the two above.
  EXPECT_EQ(TeleBase::GetTeleBaseFromName("TeleBase"), nullptr);
  EXPECT_FALSE(TeleBase::CheckCharacterExistOnList(player->gameObject()));
  TeleBase::AddCharacter(player->gameObject());
  // The list takes any game object, so a pad serves as the second entry. It shows later that
  // removing the player leaves the others in place.
  TeleBase::AddCharacter(a);
  EXPECT_TRUE(TeleBase::CheckCharacterExistOnList(player->gameObject()));
  engine::LogCapture log;
  TeleBase::PrintAllJustTeleported();
  // One line for the count and one for each entry: 1 + 2 = 3. The capture begins after the two
  // additions, so it holds only what the print writes.
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[0].text, "2");
  EXPECT_EQ(log.lines()[1].text, "Player");
  TeleBase::RemoveCharacter(player->gameObject());
  EXPECT_FALSE(TeleBase::CheckCharacterExistOnList(player->gameObject()));
  EXPECT_TRUE(TeleBase::CheckCharacterExistOnList(a));
}

TEST_F(Hazards, TheBuilderSendsEachTeleporterToItsPartnerAndRegistersThem) {
  std::vector<std::string> problems;
  std::optional<LevelLayout> layout = ParseLevelLayout(
      "name LEVEL 9\ntheme 0\ngrid\n#########\n#T.....H#\n#.#####.#\n#S..E..T#\n#########\n", "levels/t.level", problems);
  ASSERT_TRUE(layout);
  GameObject& levels = world->CreateGameObject("Levels");
  GameObject* level = BuildLevel(*layout, levels.transform(), problems);
  ASSERT_TRUE(problems.empty()) << problems[0];
  // BuildLevel returns the level switched off, so the registry is read only after the level has
  // been activated.
  level->SetActive(true);
  GameObject& group = level->transform().Find("Teleporters")->gameObject();
  ASSERT_EQ(TeleBase::teleportBases.size(), 2u);
  // Pads are registered in the order of the group's children, so entry 0 and child 0 are the same
  // object.
  EXPECT_EQ(TeleBase::teleportBases[0].get(), &group.transform().GetChild(0)->gameObject());
  const auto* first = group.transform().GetChild(0)->gameObject().GetComponent<Teleport>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->teleportDestination->transform().position(), group.transform().GetChild(1)->position());
}

TEST_F(Hazards, AFloorACharacterLandsOnShakesThenBreaksIntoPiecesThatVanishOnTheGround) {
  // The broken floor appears under the same parent as the intact one. With a holder of its own, it
  // can be found afterwards as the only child.
  GameObject& holder = world->CreateGameObject("CollapsingFloors");
  GameObject& floor = Place("prefabs/levels/collapsing_floor.json");
  floor.transform().SetParent(&holder.transform());
  floor.transform().SetPosition(Vector3(10, 0.1f, 10));
  auto& collapse = *floor.GetComponent<GroundCollapsed>();
  // This reference turns false once the floor is destroyed. The plain references floor and
  // collapse must not be used after that, so collapseDuration is read before the floor goes.
  const engine::Ref<GameObject> intact = &floor;
  ASSERT_NE(collapse.anim.get(), nullptr);
  EXPECT_FALSE(collapse.anim->enabled()) << "still until someone lands";

  // Something that is no character rests on it: nothing happens.
  GameObject& crate = world->CreateGameObject("Crate");
  crate.AddComponent<engine::BoxCollider>().size = Vector3(0.5f);
  crate.AddComponent<engine::Rigidbody>();
  // The crate and the player's landing spot are about one unit apart on both x and z, so they
  // share the floor without touching each other.
  crate.transform().SetPosition(Vector3(10.6f, 0.5f, 9.4f));
  Step(30);
  EXPECT_FALSE(collapse.isCollapsing);

  engine::LogCapture log;
  player->transform().SetPosition(Vector3(9.5f, 0.6f, 10.4f));
  Step(10);
  EXPECT_TRUE(log.Contains("Va cham"));
  EXPECT_TRUE(collapse.isTriggered);
  EXPECT_TRUE(collapse.anim->enabled()) << "shaking";
  // Seconds become frames at 60 a second. The 10 frames already run come on top and leave some
  // slack.
  Step(static_cast<int>(collapse.collapseDuration * 60.f));
  ASSERT_FALSE(intact) << "the floor is gone";
  Step();
  ASSERT_EQ(holder.transform().childCount(), 1u);
  GameObject& broken = holder.transform().GetChild(0)->gameObject();
  EXPECT_TRUE(Near(broken.transform().position(), Vector3(10, 0.1f, 10))) << "where the floor was";
  const size_t pieces = broken.transform().childCount();
  // Without a lower bound here, the final count of 0 would also pass for a broken floor that never
  // had pieces.
  EXPECT_GE(pieces, 4u);
  EXPECT_GT(broken.transform().GetChild(0)->position().y, 0.1f) << "the pieces burst up first";
  Step(120);
  EXPECT_EQ(broken.transform().childCount(), 0u) << "every piece fell and vanished on the ground";
}

TEST_F(Hazards, RaisedPiecesHoldThePlayerUpAsGround) {
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const std::vector<Case> cases = {
      {"a bridge of the special structure", [&] { Place("prefabs/levels/special_piece.json").transform().SetPosition(Vector3(0, 0.15f, 0)); }},
      {"a raised box on no ground layer", [&] { Wall(Vector3(0, 0.25f, 0), Vector3(2, 0.5f, 2)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild();
    // The piece is made only after Rebuild, so each case puts it into its own fresh world.
    c.make();
    player->transform().SetPosition(Vector3(0, 1.5f, 0));
    Step(90);
    EXPECT_TRUE(Player::isGrounded);
    EXPECT_GT(player->transform().position().y, 0.25f) << "standing on it, not inside it";
    // The expected speed holds the gravity of a single frame. Speed added up over the 90 frames
    // would be far larger, so this shows that it is set back while the player is grounded.
    EXPECT_FLOAT_EQ(Player::velocity.y, Player::kGroundedFallSpeed + Player::gravity / 60.f)
        << "no fall speed gathers while held up";
  }
}

TEST_F(Hazards, SeekersAndHidersWalkOverABridgeThatIsTheOnlyWay) {
  std::vector<std::string> problems;
  // The seeker in row 1 must go down the gap in column 5 and then left along row 3 to the hider in
  // column 1. The 'm' in column 3 fills the corridor, so there is no way round it.
  std::optional<LevelLayout> layout = ParseLevelLayout(
      "name LEVEL 7\ntheme 0\ngrid\n#######\n#S...E#\n#####.#\n#H.m..#\n#######\n", "levels/t.level", problems);
  ASSERT_TRUE(layout);
  GameObject& levels = world->CreateGameObject("Levels");
  GameObject* level = BuildLevel(*layout, levels.transform(), problems);
  ASSERT_TRUE(problems.empty()) << problems[0];
  level->SetActive(true);
  const Vector3 seeker = level->transform().Find("Enemies3/Head 1")->position();
  const Vector3 hider = level->transform().Find("Partners/Partner 1")->position();
  engine::NavMeshPath path;
  ASSERT_TRUE(engine::NavMesh::CalculatePath(seeker, hider, engine::NavMesh::AllAreas, path));
  // A path can also be found that stops short of its goal. Only PathComplete, with a last corner
  // close to the hider, shows that the bridge is crossed.
  EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(glm::distance(path.corners.back(), hider), 0.f, 0.5f);
}

}  // namespace
}  // namespace game::testing
