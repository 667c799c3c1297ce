// Trigger and collision events: who hears them, how often, and when pairs end silently.
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "physics_fixture.h"

namespace {

using physicstest::kFrame;
using physicstest::PhysicsFixture;
using physicstest::Vector3;

// Records what its object hears, as "<object>: <event> <other object>".
class Listener : public engine::Component {
 public:
  explicit Listener(std::vector<std::string>* journal) : journal_(journal) {}
  void OnTriggerEnter(engine::Collider& other) override { Note("trigger enter", other); }
  void OnTriggerExit(engine::Collider& other) override { Note("trigger exit", other); }
  void OnCollisionEnter(const engine::Collision& c) override {
    Note("collision enter", *c.collider);
    lastCollision = c;
  }
  void OnCollisionExit(const engine::Collision& c) override { Note("collision exit", *c.collider); }
  engine::Collision lastCollision;

 private:
  void Note(const std::string& what, engine::Collider& other) {
    journal_->push_back(gameObject().name + ": " + what + " " + other.gameObject().name);
  }
  std::vector<std::string>* journal_;
};

using Journal = std::vector<std::string>;

class Events : public PhysicsFixture {
 protected:
  Listener& Listen(engine::Component& on) {
    return on.gameObject().AddComponent<Listener>(&journal);
  }
  Journal Take() {
    Journal taken;
    taken.swap(journal);
    return taken;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  Journal journal;
};

TEST_F(Events, TriggerEnterAndExitReachBothSidesOnceEach) {
  auto& zone = Box("zone", Vector3(0, 0, 0), Vector3(2, 2, 2), true);
  auto& ball = Sphere("ball", Vector3(5, 0, 0), 0.5f);
  auto& body = ball.gameObject().AddComponent<engine::Rigidbody>();
  body.isKinematic = true;
  Listen(zone);
  Listen(ball);
  Frames(2);
  EXPECT_TRUE(Take().empty());

  ball.transform().SetPosition(Vector3(1.2f, 0, 0));  // overlapping the zone's edge
  Frames(3);
  EXPECT_EQ(Take(), (Journal{"zone: trigger enter ball", "ball: trigger enter zone"}));
  ball.transform().SetPosition(Vector3(0, 0, 0));  // still inside
  Frames(2);
  EXPECT_TRUE(Take().empty());
  ball.transform().SetPosition(Vector3(0, 5, 0));
  Frames(3);
  EXPECT_EQ(Take(), (Journal{"zone: trigger exit ball", "ball: trigger exit zone"}));
}

TEST_F(Events, NoTriggerEventsWithoutABodyOrMoverOnEitherSide) {
  auto& zone = Box("zone", Vector3(0, 0, 0), Vector3(2, 2, 2), true);
  auto& ball = Sphere("ball", Vector3(0, 0, 0), 0.5f);
  Listen(zone);
  Listen(ball);
  Frames(3);
  EXPECT_TRUE(Take().empty());
  // A character mover counts as a body.
  Character("Player", Vector3(1.3f, -1, 0));  // in the zone, clear of the ball
  Frames(1);
  EXPECT_EQ(Take(), (Journal{"zone: trigger enter Player"}));
}

TEST_F(Events, AColliderThatGainsABodyJoinsInAndLeavesWithoutOne) {
  auto& zone = Box("zone", Vector3(0, 0, 0), Vector3(2, 2, 2), true);
  auto& ball = Sphere("ball", Vector3(0, 0, 0), 0.5f);
  Listen(zone);
  Frames(2);
  EXPECT_TRUE(Take().empty());
  auto& body = ball.gameObject().AddComponent<engine::Rigidbody>();
  body.isKinematic = true;
  Frames(1);
  EXPECT_EQ(Take(), (Journal{"zone: trigger enter ball"}));
  body.SetEnabled(false);  // no body left on either side: the pair simply ends
  Frames(2);
  EXPECT_EQ(Take(), (Journal{"zone: trigger exit ball"}));
}

TEST_F(Events, AColliderMovedOutFromUnderItsBodyOutlivesTheBody) {
  auto& zone = Box("zone", Vector3(0, 0, 0), Vector3(2, 2, 2), true);
  auto& crate = Object("crate", Vector3(0, 0, 0));
  crate.AddComponent<engine::Rigidbody>().isKinematic = true;
  auto& lid = Object("lid", Vector3(0, 0, 0), &crate.transform()).AddComponent<engine::BoxCollider>();
  Listen(zone);
  Frames(1);
  EXPECT_EQ(Take(), (Journal{"zone: trigger enter lid"}));
  lid.transform().SetParent(nullptr);
  world.DestroyImmediate(crate);
  Frames(2);
  EXPECT_EQ(Take(), (Journal{"zone: trigger exit lid"})) << "static now, so the pair ended";
}

TEST_F(Events, DeactivationDropsThePairWithoutAnExitAndReactivationEntersAgain) {
  auto& zone = Box("zone", Vector3(0, 0, 0), Vector3(2, 2, 2), true);
  auto& ball = Sphere("ball", Vector3(0, 0, 0), 0.5f);
  ball.gameObject().AddComponent<engine::Rigidbody>().isKinematic = true;
  Listen(zone);
  Listen(ball);
  Frames(1);
  EXPECT_EQ(Take().size(), 2u);

  ball.gameObject().SetActive(false);
  Frames(2);
  EXPECT_TRUE(Take().empty()) << "no exit for a deactivated object";
  ball.gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(Take(), (Journal{"zone: trigger enter ball", "ball: trigger enter zone"}));

  zone.SetEnabled(false);
  Frames(2);
  EXPECT_TRUE(Take().empty()) << "no exit for a disabled collider";
}

TEST_F(Events, ListenerThatDestroysItsOwnSideMidEventIsSafe) {
  auto& zone = Box("zone", Vector3(0, 0, 0), Vector3(2, 2, 2), true);
  auto& ball = Sphere("ball", Vector3(0, 0, 0), 0.5f);
  ball.gameObject().AddComponent<engine::Rigidbody>().isKinematic = true;
  struct Vanisher : engine::Component {
    void OnTriggerEnter(engine::Collider&) override { world().DestroyImmediate(gameObject()); }
  };
  zone.gameObject().AddComponent<Vanisher>();
  Listen(ball);
  Frames(2);
  EXPECT_EQ(Take(), Journal{}) << "the zone vanished before the ball heard of it";
}

TEST_F(Events, AFloorHearsACharacterLandAndAFallingBodyLands) {
  auto& floor = Floor();
  Listen(floor);
  auto& player = Character("Player", Vector3(0, 0.5f, 0));
  auto& playerListener = Listen(player);
  for (int i = 0; i < 10; ++i) {
    player.Move(Vector3(0, -3.f * kFrame, 0));
    world.Step(kFrame);
  }
  Journal heard = Take();
  ASSERT_EQ(heard, (Journal{"Floor: collision enter Player", "Player: collision enter Floor"}));
  EXPECT_NEAR(playerListener.lastCollision.normal.y, 1.f, 1e-3f);
  EXPECT_LT(playerListener.lastCollision.relativeVelocity.y, 0.f);

  // A piece of floor that drops away onto a lower floor.
  Box("Lower", Vector3(30, -10.5f, 0), Vector3(4, 1, 4));
  auto& piece = Box("Piece", Vector3(30, 0, 0), Vector3(1, 0.2f, 1));
  auto& body = piece.gameObject().AddComponent<engine::Rigidbody>();
  Listen(piece);
  Frames(120);  // two seconds: enough to fall ten units
  EXPECT_NEAR(piece.transform().position().y, -10.f + 0.1f, 0.01f);
  EXPECT_NEAR(body.velocity.y, 0.f, 1e-3f);
  EXPECT_EQ(Take(), (Journal{"Piece: collision enter Lower"}));

  // Lifting the character off the floor ends the contact.
  player.transform().SetPosition(Vector3(0, 3, 0));
  Frames(1);
  EXPECT_EQ(Take(), (Journal{"Floor: collision exit Player", "Player: collision exit Floor"}));
}

// A character that walks on its mover and is touched through a wider trigger capsule on a
// kinematic body: two colliders, one body.
TEST_F(Events, ACharactersCollidersCountAsOneForTriggerPairs) {
  auto& slide = Box("Slide", Vector3(0, 1, 0), Vector3(2, 2, 2), true);
  auto& seeker = Object("Head", Vector3(0, 0, 20));
  seeker.AddComponent<engine::CapsuleCollider>().center = Vector3(0, 1, 0);
  auto& catchZone = seeker.AddComponent<engine::SphereCollider>();
  catchZone.isTrigger = true;
  catchZone.radius = 1.5f;
  catchZone.center = Vector3(0, 1, 0);
  auto& player = Character("Player", Vector3(-3, 0, 0));
  player.gameObject().AddComponent<engine::Rigidbody>().isKinematic = true;
  auto& touch = player.gameObject().AddComponent<engine::CapsuleCollider>();
  touch.isTrigger = true;
  touch.center = Vector3(0, 1, 0);
  touch.radius = 0.7f;
  touch.height = 2.1f;
  Listen(slide);
  Listen(player);
  Listen(catchZone);
  Frames(1);
  EXPECT_TRUE(Take().empty());

  // The touch capsule reaches the slide a step before the mover does; then both are in.
  player.transform().SetPosition(Vector3(-1.6f, 0, 0));
  Frames(1);
  EXPECT_EQ(Take(), (Journal{"Slide: trigger enter Player", "Player: trigger enter Slide"}));
  player.transform().SetPosition(Vector3(0, 0, 0));
  Frames(2);
  EXPECT_TRUE(Take().empty()) << "the mover joining in is no news";
  // Leaving: the mover first, then the wider capsule; only the last one out is heard.
  player.transform().SetPosition(Vector3(1.6f, 0, 0));
  Frames(1);
  EXPECT_TRUE(Take().empty());
  player.transform().SetPosition(Vector3(4, 0, 0));
  Frames(1);
  EXPECT_EQ(Take(), (Journal{"Slide: trigger exit Player", "Player: trigger exit Slide"}));

  // A seeker with a solid body and a catch volume on one object: the player's two colliders
  // against its two colliders are one meeting.
  player.transform().SetPosition(Vector3(0, 0, 18.85f));  // clear of its solid body
  Frames(2);
  EXPECT_EQ(Take(), (Journal{"Head: trigger enter Player", "Player: trigger enter Head"}));
  player.transform().SetPosition(Vector3(0, 0, 10));
  Frames(1);
  EXPECT_EQ(Take(), (Journal{"Head: trigger exit Player", "Player: trigger exit Head"}));
}

TEST_F(Events, DeliveryOrderIsTheSameEveryRun) {
  auto run = [] {
    physicstest::PhysicsScene scene;
    Journal journal;
    for (int i = 0; i < 4; ++i) {
      auto& zone = scene.Box("zone" + std::to_string(i), Vector3(i * 0.5f, 0, 0), Vector3(1, 1, 1),
                             true);
      zone.gameObject().AddComponent<Listener>(&journal);
    }
    auto& ball = scene.Sphere("ball", Vector3(0.75f, 0, 0), 1.f);
    ball.gameObject().AddComponent<engine::Rigidbody>().isKinematic = true;
    ball.gameObject().AddComponent<Listener>(&journal);
    scene.world.Step(kFrame);
    return journal;
  };
  Journal first = run();
  EXPECT_EQ(first.size(), 8u);
  EXPECT_EQ(first.front(), "zone0: trigger enter ball");
  EXPECT_EQ(run(), first);
}

}  // namespace

// While the time scale is 0 no contact changes: a ball that passes through the zone during a
// pause is never heard, one that stays in it is heard once, on the first step after the pause.
struct PauseCase {
  const char* name;
  Vector3 pausedAt;  // where the ball goes while paused
  Vector3 resumedAt;  // and where it is when time runs again
  Journal afterResume;
};

class PausedEvents : public Events, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PausedEvents, FireNothingUntilTheStepAfterTimeRunsAgain) {
  const PauseCase& c = GetParam();
  auto& zone = Box("zone", Vector3(0, 0, 0), Vector3(2, 2, 2), true);
  auto& ball = Sphere("ball", Vector3(5, 0, 0), 0.5f);
  ball.gameObject().AddComponent<engine::Rigidbody>().isKinematic = true;
  Listen(zone);
  Frames(2);
  engine::Time::SetTimeScale(0.f);
  ball.transform().SetPosition(c.pausedAt);
  Frames(3);
  ball.transform().SetPosition(c.resumedAt);
  Frames(3);
  EXPECT_TRUE(Take().empty()) << "heard during the pause";
  engine::Time::SetTimeScale(1.f);
  Frames(2);
  EXPECT_EQ(Take(), c.afterResume);
}

INSTANTIATE_TEST_SUITE_P(
    Pause, PausedEvents,
    ::testing::Values(PauseCase{"PassedThrough", Vector3(0, 0, 0), Vector3(5, 0, 0), {}},
                      PauseCase{"StayedInside", Vector3(5, 0, 0), Vector3(0, 0, 0),
                                {"zone: trigger enter ball"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Events, ALeaveDuringThePauseIsHeardOnceAfterIt) {
  auto& zone = Box("zone", Vector3(0, 0, 0), Vector3(2, 2, 2), true);
  auto& ball = Sphere("ball", Vector3(0, 0, 0), 0.5f);
  ball.gameObject().AddComponent<engine::Rigidbody>().isKinematic = true;
  Listen(zone);
  Frames(2);
  EXPECT_EQ(Take(), (Journal{"zone: trigger enter ball"}));
  engine::Time::SetTimeScale(0.f);
  ball.transform().SetPosition(Vector3(0, 5, 0));
  Frames(3);
  EXPECT_TRUE(Take().empty());
  engine::Time::SetTimeScale(1.f);
  Frames(2);
  EXPECT_EQ(Take(), (Journal{"zone: trigger exit ball"}));
}
