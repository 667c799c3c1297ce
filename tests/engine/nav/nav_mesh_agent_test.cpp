/*
 * Walks agents over a small built level in fixed time steps and checks how they route, turn,
 * brake, stop and recover. Most tests place an agent, give it a destination and then advance the
 * world with StepUntil or Steps. A destination is only noted when it is set: the path stays
 * pending until a world step finds the agent on a mesh and resolves it, so path checks come after
 * a step. Positions are often compared exactly, because an agent at rest must not creep.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/type_registry.h"
#include "engine/math/quaternion_math.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "test_level.h"

namespace {

using engine::NavMeshAgent;
using engine::Vector3;

// A fixed step keeps runs repeatable and lets frame counts be turned into seconds.
constexpr float kFrame = 1.f / 60.f;

// Distance on the ground plane. Height is left out so that a small offset between mesh and floor
// doesn't count against arrival.
float Flat(const Vector3& a, const Vector3& b) {
  return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

// The world must be declared before the level, since members are initialised in declaration order
// and MakeLevel builds into it. Googletest makes a new fixture for each test, so no agents carry
// over.
class AgentTest : public ::testing::Test {
 protected:
  engine::World world;
  engine::GameObject& level = navtest::MakeLevel(world);

  // The object is placed before the agent component is added, so the agent starts from the given
  // spot. It becomes a child of the level and therefore shares the level's active state and its
  // destruction; tests that need an agent to outlive the level create their own object.
  NavMeshAgent& MakeAgent(const Vector3& at, const std::string& name = "Seeker") {
    engine::GameObject& object = world.CreateGameObject(name, &level.transform());
    object.transform().SetPosition(at);
    return object.AddComponent<NavMeshAgent>();
  }
  // Steps until `done` holds or the frames run out; the frames it took, or -1.
  int StepUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is checked after each step, so the result is at least 1 even if it already
    // held before the call.
    for (int frame = 1; frame <= maxFrames; ++frame) {
      world.Step(kFrame);
      if (done()) return frame;
    }
    return -1;
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
};

TEST_F(AgentTest, ReachesItsDestinationFacingTheWayItWent) {
  NavMeshAgent& agent = MakeAgent({-6, 0, -4});
  // Objects start facing +z; this one has to turn to face east.
  ASSERT_TRUE(agent.SetDestination({2, 0, -4}));
  EXPECT_TRUE(agent.pathPending());
  // An unresolved path has an infinite remaining distance, so a test such as "remaining <= x"
  // can't mistake a pending path for arrival.
  EXPECT_TRUE(std::isinf(agent.remainingDistance()));
  world.Step(kFrame);
  EXPECT_FALSE(agent.pathPending());
  EXPECT_TRUE(agent.hasPath());
  EXPECT_NEAR(agent.remainingDistance(), 8.f, 0.2f);

  int frames = StepUntil([&] { return agent.remainingDistance() <= 0.05f; }, 600);
  ASSERT_GT(frames, 0);
  // 8 units at 3.5 per second, with time to speed up and to brake.
  EXPECT_GT(frames * kFrame, 8.f / agent.speed);
  // At the default speed of 3.5 the bounds are about 2.29 and 4.79 seconds, or 138 to 287 frames.
  EXPECT_LT(frames * kFrame, 8.f / agent.speed + 2.5f);
  Vector3 at = agent.transform().position();
  EXPECT_LT(Flat(at, {2, 0, -4}), 0.06f);
  EXPECT_NEAR(at.y, 0.f, 0.1f);
  EXPECT_GT(agent.transform().forward().x, 0.99f);
  Steps(30);
  EXPECT_EQ(agent.transform().position(), at) << "it stays where it arrived";
  EXPECT_EQ(agent.velocity(), Vector3(0.f));
  // The path outlives the arrival, so hasPath alone doesn't tell whether the agent is still
  // moving.
  EXPECT_TRUE(agent.hasPath());
}

TEST_F(AgentTest, WalksRoundAWallAndTurnsOnlyAsFastAsItsAngularSpeed) {
  navtest::AddDividingWall(level);
  NavMeshAgent& agent = MakeAgent({-5, 0, 0});
  agent.speed = 6.f;
  agent.angularSpeed = 90.f;
  agent.SetDestination({5, 0, 0});
  engine::Quaternion previous = agent.transform().rotation();
  bool crossed = false;
  int frames = StepUntil(
      [&] {
        Vector3 p = agent.transform().position();
        // The wall fills x from -0.5 to 0.5 up to z = 6. The agent's centre must also keep its
        // radius away from the faces; 0.05 is allowed for mesh rounding.
        EXPECT_FALSE(std::abs(p.x) < 0.5f + agent.radius - 0.05f && p.z < 6.f)
            << "inside the wall or its margin at " << p.x << ", " << p.z;
        // At 6 units per second a frame covers 0.1, so a band 0.2 wide can't be stepped over
        // unseen.
        if (std::abs(p.x) < 0.1f) crossed = true;
        engine::Quaternion now = agent.transform().rotation();
        // 90 degrees per second is 1.5 degrees per frame; the extra 0.01 absorbs rounding.
        EXPECT_LE(engine::math::Angle(previous, now), 90.f * kFrame + 0.01f);
        previous = now;
        return Flat(p, {5, 0, 0}) < 0.06f;
      },
      900);
  ASSERT_GT(frames, 0);
  EXPECT_TRUE(crossed);
}

TEST_F(AgentTest, StopsAtItsStoppingDistance) {
  NavMeshAgent& agent = MakeAgent({-6, 0, -4});
  agent.stoppingDistance = 2.f;
  agent.SetDestination({-6, 0, 4});
  ASSERT_GT(StepUntil(
                [&] {
                  // Both parts are needed: an agent that has just come within range may still be
                  // braking, and its distance would not be final.
                  return agent.remainingDistance() <= 2.05f && agent.velocity() == Vector3(0.f);
                },
                600),
            0);
  EXPECT_NEAR(Flat(agent.transform().position(), {-6, 0, 4}), 2.f, 0.1f);
  EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance + 1e-3f);
}

TEST_F(AgentTest, ADisabledAgentStaysPutAndResumesFromWhereItIsWhenEnabled) {
  NavMeshAgent& agent = MakeAgent({-6, 0, -4});
  agent.SetDestination({-6, 0, 4});
  Steps(60);
  Vector3 stoppedAt = agent.transform().position();
  // It set out from z = -4, so this proves that it was moving before it is switched off.
  ASSERT_GT(stoppedAt.z, -3.f) << "under way";
  agent.SetEnabled(false);
  // Disabling takes effect at once, with no world step in between.
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_EQ(agent.velocity(), Vector3(0.f));
  Steps(60);
  EXPECT_EQ(agent.transform().position(), stoppedAt);

  // Carried aside while off (caught and caged, say): it starts again from there.
  const Vector3 carried(-2, 0, -6);
  agent.transform().SetPosition(carried);
  agent.SetEnabled(true);
  // No new destination is given. One step puts the agent back on the mesh, and the old destination
  // has to be picked up from there.
  world.Step(kFrame);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_LT(Flat(agent.transform().position(), carried), 0.1f);
  ASSERT_GT(StepUntil([&] { return Flat(agent.transform().position(), {-6, 0, 4}) < 0.06f; }, 900),
            0);
}

TEST_F(AgentTest, DeactivatingTheObjectTakesItOutOfTheCrowdLikeDisabling) {
  // Both stand on the line x = -6, with the blocker halfway along the walker's route, so an active
  // blocker would force a sidestep.
  NavMeshAgent& blocker = MakeAgent({-6, 0, 0}, "Blocker");
  NavMeshAgent& walker = MakeAgent({-6, 0, -4}, "Walker");
  walker.SetDestination({-6, 0, 4});
  blocker.gameObject().SetActive(false);
  // With the blocker out of the crowd the walker goes straight through its spot.
  float closestX = 0.f;
  ASSERT_GT(StepUntil(
                [&] {
                  Vector3 p = walker.transform().position();
                  // The default speed covers about 0.06 per frame, so several frames fall within
                  // this band. If none did, closestX would stay 0 and fail the check against -6.
                  if (std::abs(p.z) < 0.2f) closestX = p.x;
                  return Flat(p, {-6, 0, 4}) < 0.06f;
                },
                900),
            0);
  EXPECT_NEAR(closestX, -6.f, 0.05f);
  EXPECT_EQ(blocker.transform().position(), Vector3(-6, 0, 0));
}

TEST_F(AgentTest, ASpeedChangeTakesEffectAtOnce) {
  NavMeshAgent& agent = MakeAgent({-6, 0, -8});
  agent.SetDestination({-6, 0, 8});
  // In 1.5 seconds at 3.5 the agent covers at most 5.25 of the 16 units, so it is cruising and not
  // yet braking.
  Steps(90);
  ASSERT_NEAR(glm::length(agent.velocity()), agent.speed, 0.05f);
  agent.speed = 0.f;
  Vector3 before = agent.transform().position();
  world.Step(kFrame);
  EXPECT_LT(glm::length(agent.transform().position() - before), 1e-4f);
  // Exactly zero after a single step: a speed of 0 doesn't wait for the agent to slow down.
  EXPECT_EQ(glm::length(agent.velocity()), 0.f);

  agent.speed = 8.f;
  Steps(90);
  // Avoidance samples velocities on a grid, a little short of the fastest.
  EXPECT_NEAR(glm::length(agent.velocity()), 8.f, 0.2f);
}

TEST_F(AgentTest, IsStoppedHoldsTheAgentAndKeepsItsDestination) {
  NavMeshAgent& agent = MakeAgent({-6, 0, -6});
  agent.SetDestination({-6, 0, 6});
  Steps(60);
  agent.isStopped = true;
  // The stop is applied during a step, so the position to hold is read only after one has run.
  world.Step(kFrame);
  Vector3 held = agent.transform().position();
  Steps(30);
  EXPECT_EQ(agent.transform().position(), held);
  // Unlike ResetPath, isStopped leaves the destination in place, and clearing it is enough to walk
  // on.
  EXPECT_EQ(agent.destination(), Vector3(-6, 0, 6));
  agent.isStopped = false;
  ASSERT_GT(StepUntil([&] { return Flat(agent.transform().position(), {-6, 0, 6}) < 0.06f; }, 600),
            0);
}

TEST_F(AgentTest, AnObjectMovedByHandCarriesOnFromItsNewPlace) {
  NavMeshAgent& agent = MakeAgent({-6, 0, -6});
  agent.SetDestination({6, 0, 6});
  Steps(20);
  // A teleporter puts it down elsewhere.
  agent.transform().SetPosition({5, 0, -5});
  world.Step(kFrame);
  // The agent must take over the object's new position. If it wrote back its own simulated one,
  // the object would jump to where it had been walking.
  EXPECT_LT(Flat(agent.transform().position(), {5, 0, -5}), 0.2f);
  ASSERT_GT(StepUntil([&] { return Flat(agent.transform().position(), {6, 0, 6}) < 0.06f; }, 600),
            0);
}

TEST_F(AgentTest, WarpMovesOnlyOntoTheMesh) {
  NavMeshAgent& agent = MakeAgent({-6, 0, -6});
  world.Step(kFrame);
  const Vector3 placed = agent.transform().position();
  EXPECT_FALSE(agent.Warp({40, 0, 40}));
  // A refused warp leaves the position exactly as it was.
  EXPECT_EQ(agent.transform().position(), placed);
  EXPECT_TRUE(agent.Warp({3, 0.5f, 3}));
  // The target lies 0.5 above the floor and is brought down onto the mesh.
  EXPECT_LT(glm::length(agent.transform().position() - Vector3(3, 0, 3)), 0.1f);
  // The step shows that the agent's own state moved along with the object; otherwise it would be
  // pulled back here.
  world.Step(kFrame);
  EXPECT_LT(glm::length(agent.transform().position() - Vector3(3, 0, 3)), 0.1f);
}

TEST_F(AgentTest, ResetPathForgetsTheDestination) {
  NavMeshAgent& agent = MakeAgent({-6, 0, -6});
  agent.SetDestination({-6, 0, 6});
  Steps(30);
  agent.ResetPath();
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.pathPending());
  // With no path the distance is 0, in contrast to the infinity of a pending one.
  EXPECT_EQ(agent.remainingDistance(), 0.f);
  EXPECT_EQ(agent.destination(), agent.transform().position());
  // A second for the remaining speed to die away before the exact comparison.
  Steps(60);
  Vector3 settled = agent.transform().position();
  Steps(10);
  EXPECT_EQ(agent.transform().position(), settled);
  EXPECT_LT(settled.z, 0.f) << "it never got near the old destination";
}

TEST_F(AgentTest, WithoutAutoBrakingItArrivesSooner) {
  auto framesToArrive = [&](bool autoBraking) {
    NavMeshAgent& agent = MakeAgent({-6, 0, -4});
    agent.autoBraking = autoBraking;
    agent.SetDestination({-6, 0, 4});
    // Zero velocity alone would also hold for an agent that has not set off; hasPath rules out one
    // whose path is still pending.
    int frames = StepUntil([&] { return agent.velocity() == Vector3(0.f) && agent.hasPath(); }, 600);
    EXPECT_LT(Flat(agent.transform().position(), {-6, 0, 4}), 0.1f);
    // Takes this agent out of the crowd, so that the next run over the same ground meets nobody.
    agent.gameObject().SetActive(false);
    return frames;
  };
  int braking = framesToArrive(true);
  int rushing = framesToArrive(false);
  ASSERT_GT(braking, 0);
  ASSERT_GT(rushing, 0);
  // Arriving without braking has to save more than 10 frames, not just one or two.
  EXPECT_LT(rushing + 10, braking);
}

TEST_F(AgentTest, AnAgentOffTheMeshWaitsUntilAMeshIsUnderIt) {
  level.SetActive(false);
  // Created outside the level, because a child of the inactive level would be inactive itself.
  engine::GameObject& loose = world.CreateGameObject("Pet");
  loose.transform().SetPosition({-6, 0, -6});
  NavMeshAgent& agent = loose.AddComponent<NavMeshAgent>();
  agent.SetDestination({-6, 0, 6});
  Steps(10);
  EXPECT_FALSE(agent.isOnNavMesh());
  // The destination is kept although there is no mesh yet; once the level comes back the agent
  // sets off without being told again.
  EXPECT_TRUE(agent.pathPending());
  EXPECT_EQ(loose.transform().position(), Vector3(-6, 0, -6));
  level.SetActive(true);
  ASSERT_GT(StepUntil([&] { return Flat(loose.transform().position(), {-6, 0, 6}) < 0.06f; }, 600),
            0);
}

TEST_F(AgentTest, ManyAgentsAllArriveAndTheRunRepeats) {
  auto run = [&] {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 40; ++i) {
      // Eight columns and five rows: x runs from -8 to 6 and z from -8 to -2. The goals mirror x,
      // so the streams cross each other on the way.
      float x = -8.f + float(i % 8) * 2.f;
      float z = -8.f + float(i / 8) * 1.5f;
      NavMeshAgent& agent = MakeAgent({x, 0, z}, "Agent" + std::to_string(i));
      agent.radius = 0.3f;
      agent.stoppingDistance = 1.5f;
      agent.SetDestination({-x, 0, 8.f});
      agents.push_back(&agent);
    }
    Steps(900);
    std::vector<Vector3> positions;
    for (NavMeshAgent* agent : agents) {
      // The five agents of a column share one goal and can't all stand on it, so the bound is
      // looser than the stopping distance of 1.5.
      EXPECT_LT(Flat(agent->transform().position(), agent->destination()), 4.f)
          << agent->gameObject().name;
      positions.push_back(agent->transform().position());
      // The first crowd must be gone before the second run, or the runs would not start alike.
      agent->gameObject().SetActive(false);
    }
    return positions;
  };
  std::vector<Vector3> first = run();
  // Exact equality: the same start has to give the same result to the last bit, even with newly
  // created agents.
  EXPECT_EQ(first, run());
}

TEST_F(AgentTest, ARebuildMidWalkRoutesAroundWhatIsNewAndArrives) {
  NavMeshAgent& agent = MakeAgent({-6, 0, -6});
  agent.SetDestination({-6, 0, 6});
  Steps(30);
  // A wall dropped across its way, open at the east end.
  navtest::AddBox(level, "NewWall", {-3, 1.5f, 2}, {14, 3, 1});
  // Replaces the mesh under a walking agent. Its route must be planned anew towards the same
  // destination, with no further call from the test.
  level.GetComponent<engine::NavMeshSurface>()->BuildNavMesh();
  ASSERT_GT(StepUntil(
                [&] {
                  Vector3 p = agent.transform().position();
                  // The wall covers x from -10 to 4 and z from 1.5 to 2.5; the agent's radius is
                  // added on both sides, less 0.05 of slack.
                  EXPECT_FALSE(p.x < 4.f && std::abs(p.z - 2.f) < 0.5f + agent.radius - 0.05f)
                      << "through the new wall at " << p.x << ", " << p.z;
                  return Flat(p, {-6, 0, 6}) < 0.06f;
                },
                1200),
            0);
}

TEST_F(AgentTest, LosingItsSurfaceLeavesAnAgentWaitingWhereItIs) {
  // Kept outside the level, so that destroying the level removes the mesh but not the agent.
  engine::GameObject& loose = world.CreateGameObject("Pet");
  loose.transform().SetPosition({-6, 0, -6});
  NavMeshAgent& agent = loose.AddComponent<NavMeshAgent>();
  agent.SetDestination({-6, 0, 6});
  Steps(30);
  ASSERT_TRUE(agent.isOnNavMesh());
  Vector3 at = loose.transform().position();
  world.DestroyImmediate(level);
  Steps(10);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_EQ(loose.transform().position(), at);
  // Losing the mesh turns the path back into a pending request instead of dropping the
  // destination.
  EXPECT_TRUE(agent.pathPending());
}

TEST_F(AgentTest, AMissedSampleAsDestinationHoldsTheAgentStill) {
  NavMeshAgent& agent = MakeAgent({-6, 0, -6});
  Steps(2);
  const Vector3 at = agent.transform().position();
  engine::NavMeshHit miss;
  ASSERT_FALSE(engine::NavMesh::SamplePosition({0, 50, 0}, 1.f, engine::NavMesh::AllAreas, miss));
  // SetDestination accepts both the position left by a failed sample and a NaN one, but they end
  // with no path, nothing pending and no movement. A caller that ignores a failed sample gets an
  // idle agent.
  for (const Vector3& target : {miss.position, Vector3(std::nanf(""), 0, 0)}) {
    EXPECT_TRUE(agent.SetDestination(target));
    Steps(30);
    EXPECT_EQ(agent.transform().position(), at);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
  }
}

TEST_F(AgentTest, EveryAgentSettingIsReadFromSceneData) {
  const engine::TypeInfo* type = engine::TypeRegistry::instance().Find("NavMeshAgent");
  ASSERT_NE(type, nullptr);
  NavMeshAgent& agent = MakeAgent({0, 0, -6});
  struct Field {
    const char* name;
    void* member;
  };
  const Field fields[] = {
      {"speed", &agent.speed},         {"angularSpeed", &agent.angularSpeed},
      {"acceleration", &agent.acceleration}, {"stoppingDistance", &agent.stoppingDistance},
      {"autoBraking", &agent.autoBraking},   {"radius", &agent.radius},
      {"height", &agent.height},       {"isStopped", &agent.isStopped},
  };
  for (const Field& field : fields) {
    const engine::FieldInfo* info = type->FindField(field.name);
    ASSERT_NE(info, nullptr) << field.name;
    // Comparing addresses instead of values catches a name bound to the wrong member, even when
    // both hold the same number.
    EXPECT_EQ(info->access(static_cast<engine::Component*>(&agent)), field.member) << field.name;
  }
  const engine::TypeInfo* surface = engine::TypeRegistry::instance().Find("NavMeshSurface");
  ASSERT_NE(surface, nullptr);
  for (const char* name : {"agentRadius", "agentHeight", "agentClimb", "agentSlope", "voxelSize",
                           "minRegionArea"}) {
    EXPECT_NE(surface->FindField(name), nullptr) << name;
  }
  EXPECT_NE(surface->FindMethod("BuildNavMesh"), nullptr);
}

TEST_F(AgentTest, ACopyHasTheSettingsButNotThePath) {
  NavMeshAgent& agent = MakeAgent({-6, 0, -6});
  agent.speed = 7.f;
  agent.stoppingDistance = 1.f;
  agent.SetDestination({-6, 0, 6});
  Steps(10);
  engine::GameObject& copy = world.Instantiate(agent.gameObject(), &level.transform());
  NavMeshAgent& twin = *copy.GetComponent<NavMeshAgent>();
  EXPECT_EQ(twin.speed, 7.f);
  EXPECT_EQ(twin.stoppingDistance, 1.f);
  // Settings are copied but the walk is not: the twin has neither a path nor a request for one.
  EXPECT_FALSE(twin.hasPath());
  EXPECT_FALSE(twin.pathPending());
  world.Step(kFrame);
  EXPECT_TRUE(twin.isOnNavMesh());
  // Placing the twin must not cost the original its place on the mesh.
  EXPECT_TRUE(agent.isOnNavMesh());
}

}  // namespace
