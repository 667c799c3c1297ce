/*
 * Checks how the three singleton bases find, create, keep and drop their instance, using small
 * components declared here. TestManager takes the base's own creation step, while
 * SelfLookingManager replaces it, so that the lookup inside Instance() can be tested by itself.
 * The fixture resets class-wide state around each test, so every test begins with no instance
 * remembered.
 */
#include "game/core/singleton.h"

#include <gtest/gtest.h>

#include "engine/core/log_capture.h"
#include "engine/core/type_registry.h"
#include "game_test_world.h"

namespace game {

class TestManager : public Singleton<TestManager> {
 public:
  // Marks the first instance, so a test can tell it from a fresh one, whose value is 0.
  int value = 0;
};
ENGINE_COMPONENT(TestManager) {}

// Its creation step looks itself up, as the game's start-up does.
class SelfLookingManager : public Singleton<SelfLookingManager> {
 public:
  SelfLookingManager* foundDuringCreation = nullptr;
  void Awake() override { foundDuringCreation = Instance(); }
};
ENGINE_COMPONENT(SelfLookingManager) {}

class SceneBound : public SingletonDestroy<SceneBound> {};
ENGINE_COMPONENT(SceneBound) {}

class KeptUnnamed : public SingletonDontDestroy<KeptUnnamed> {};
ENGINE_COMPONENT(KeptUnnamed) {}

namespace {

using SingletonTest = testing::GameTest;

// Goes by the scene the object belongs to, so no scene has to be loaded to find out.
bool SurvivesLoads(const engine::Component& c) {
  return c.gameObject().scene() == &engine::World::current().dontDestroyOnLoadScene();
}

TEST_F(SingletonTest, TheFirstUseCreatesANamedObjectThatSurvivesSceneLoads) {
  TestManager* manager = TestManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject().name, "(singleton) TestManager");
  EXPECT_TRUE(SurvivesLoads(*manager));
  EXPECT_EQ(TestManager::Instance(), manager);
  EXPECT_EQ(engine::FindObjectsOfType<TestManager>().size(), 1u);
}

TEST_F(SingletonTest, AnInstanceInTheSceneIsFoundAndMarkedToSurvive) {
  // This manager skips the base creation step, so only the lookup makes it the instance.
  SelfLookingManager& placed =
      world().CreateGameObject("Placed").AddComponent<SelfLookingManager>();
  // Creation ran inside AddComponent, before the reference was returned, and its Instance() call
  // found the component already in place instead of making another.
  EXPECT_EQ(placed.foundDuringCreation, &placed);
  EXPECT_EQ(placed.gameObject().name, "Placed");
  EXPECT_TRUE(SurvivesLoads(placed));
  EXPECT_EQ(engine::FindObjectsOfType<SelfLookingManager>().size(), 1u);
}

TEST_F(SingletonTest, MoreThanOneFoundIsReportedAndTheFirstIsReturned) {
  SelfLookingManager& first = world().CreateGameObject("A").AddComponent<SelfLookingManager>();
  world().CreateGameObject("B").AddComponent<SelfLookingManager>();
  // Forgets the instance that A's creation step had set, so the next call has to search the world
  // again and meets both A and B.
  SelfLookingManager::ResetStatics();
  engine::LogCapture log;
  EXPECT_EQ(SelfLookingManager::Instance(), &first);
  // The double space before the dash is part of the message; tidying it here would break the
  // match.
  EXPECT_TRUE(log.Contains("[Singleton] Something went really wrong  - there should never be more "
                           "than 1 singleton! Reopening the scene might fix it.",
                           engine::LogLevel::Error));
}

TEST_F(SingletonTest, AfterQuittingNothingIsCreatedAndAWarningIsLogged) {
  TestManager* manager = TestManager::Instance();
  world().SendApplicationQuit();
  ASSERT_TRUE(TestManager::isApplicationQuitting());
  engine::LogCapture log;
  // Null although the object is still there: the quit alone closes Instance(), so code that runs
  // during shutdown must check the result.
  EXPECT_EQ(TestManager::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("[Singleton] Instance 'TestManager' already destroyed on application "
                           "quit. Won't create again - returning null.",
                           engine::LogLevel::Warning));
  // Still hands out the manager after the quit, where Instance() gives null.
  EXPECT_EQ(TestManager::ExistingInstance(), manager);
}

TEST_F(SingletonTest, ASecondCopyFromAReloadedSceneRemovesItselfAndTheFirstStays) {
  TestManager* first = TestManager::Instance();
  first->value = 7;
  TestManager& copy = world().CreateGameObject("TestManager").AddComponent<TestManager>();
  // Taken as a Ref because the copy will be destroyed: it can be asked afterwards whether its
  // object is gone, which a plain reference cannot.
  const engine::Ref<engine::GameObject> copyObject(&copy.gameObject());
  Step();
  EXPECT_FALSE(copyObject);
  EXPECT_EQ(TestManager::Instance(), first);
  EXPECT_EQ(TestManager::Instance()->value, 7);
}

TEST_F(SingletonTest, ACreationStepThatLooksItselfUpGetsItselfWithoutADeadlock) {
  SelfLookingManager* manager = SelfLookingManager::Instance();
  ASSERT_NE(manager, nullptr);
  // The inner Instance() call runs while the outer one is still creating the object, so it must
  // return the unfinished instance, neither waiting for the outer call nor creating a second.
  EXPECT_EQ(manager->foundDuringCreation, manager);
  EXPECT_EQ(engine::FindObjectsOfType<SelfLookingManager>().size(), 1u);
}

TEST_F(SingletonTest, TheSimplerBasesDifferInWhetherTheirObjectSurvivesLoads) {
  SceneBound* bound = SceneBound::Instance();
  KeptUnnamed* kept = KeptUnnamed::Instance();
  ASSERT_TRUE(bound && kept);
  // SingletonDestroy leaves its object in an ordinary scene, to go when that scene goes;
  // SingletonDontDestroy moves it to the scene that is kept.
  EXPECT_FALSE(SurvivesLoads(*bound));
  EXPECT_TRUE(SurvivesLoads(*kept));
  EXPECT_EQ(SceneBound::Instance(), bound);
  EXPECT_EQ(KeptUnnamed::Instance(), kept);
}

}  // namespace
}  // namespace game
