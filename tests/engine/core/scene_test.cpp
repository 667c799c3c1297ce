// Scenes: unloading destroys what belongs to the scene; objects marked to survive loads stay.
#include <gtest/gtest.h>

#include "engine/core/log_capture.h"
#include "engine/core/world.h"
#include "recorder.h"

namespace {

using coretest::Recorder;
using coretest::TakeJournal;
using engine::GameObject;
using engine::Ref;
using engine::World;
using Events = std::vector<std::string>;

TEST(Scenes, UnloadDestroysTheSceneButNotWhatSurvivesLoads) {
  World world;
  engine::Scene& gameplay = world.CreateScene("Gameplay", 1);
  // New objects go to the active scene, so level and manager both start out in the scene that is
  // unloaded below.
  world.SetActiveScene(gameplay);
  auto& level = world.CreateGameObject("level");
  level.AddComponent<Recorder>();
  auto& manager = world.CreateGameObject("manager");
  auto& managerChild = world.CreateGameObject("managerChild", &manager.transform());
  managerChild.AddComponent<Recorder>();
  // Marking a child keeps its whole root.
  world.DontDestroyOnLoad(managerChild);
  EXPECT_EQ(manager.scene(), &world.dontDestroyOnLoadScene());
  EXPECT_EQ(managerChild.transform().parent(), &manager.transform());
  Ref<GameObject> levelRef(&level), managerRef(&manager), childRef(&managerChild);
  // Clears the setup, including anything the move to the surviving scene may have journaled, so
  // the next check covers the unloading alone.
  TakeJournal();

  world.UnloadScene(gameplay);
  // Unloading destroys at once, without waiting for a frame to end. The absence of managerChild
  // shows that a survivor is not even briefly disabled.
  EXPECT_EQ(TakeJournal(), (Events{"level.OnDisable", "level.OnDestroy"}));
  EXPECT_FALSE(levelRef);
  EXPECT_TRUE(managerRef);
  EXPECT_TRUE(childRef);
  EXPECT_TRUE(managerChild.activeInHierarchy());
  // Another scene became the active one, and new objects go there.
  EXPECT_NE(&world.activeScene(), &world.dontDestroyOnLoadScene());
  EXPECT_EQ(world.CreateGameObject("next").scene(), &world.activeScene());
}

TEST(Scenes, SurvivorsKeepRunning) {
  World world;
  engine::Scene& splash = world.CreateScene("Splash", 0);
  world.SetActiveScene(splash);
  auto& keeper = world.CreateGameObject("keeper").AddComponent<Recorder>();
  world.DontDestroyOnLoad(keeper.gameObject());
  // The interval equals one frame, so Ping falls due in every frame, before and after the scene
  // change.
  keeper.InvokeRepeating("Ping", 0.f, 1.f / 60.f);
  // Runs the recorder's Start, which would otherwise appear in the frame checked below.
  world.Step(1.f / 60.f);
  world.UnloadScene(splash);
  world.SetActiveScene(world.CreateScene("Gameplay", 1));
  TakeJournal();
  world.Step(1.f / 60.f);
  // The timer was set while the first scene was loaded and still fires in its usual place between
  // Update and LateUpdate.
  EXPECT_EQ(TakeJournal(), (Events{"keeper.Update", "keeper.Ping", "keeper.LateUpdate"}));
}

TEST(Scenes, TheSurvivorsSceneCannotBeUnloaded) {
  World world;
  auto& kept = world.CreateGameObject("kept");
  world.DontDestroyOnLoad(kept);
  Ref<GameObject> ref(&kept);
  // Has to exist before the call, since it collects what is logged from here on.
  engine::LogCapture log;
  world.UnloadScene(world.dontDestroyOnLoadScene());
  EXPECT_TRUE(log.Contains("cannot be unloaded", engine::LogLevel::Error));
  EXPECT_TRUE(ref);
  EXPECT_EQ(kept.scene(), &world.dontDestroyOnLoadScene());
}

TEST(Scenes, ObjectsAreVisitedScenesInLoadOrder) {
  World world;
  // No scene has been made yet, so this object lands in the one that a new world starts with.
  world.CreateGameObject("untitled");
  engine::Scene& second = world.CreateScene("Gameplay", 1);
  world.SetActiveScene(second);
  world.CreateGameObject("gameplay");
  auto& kept = world.CreateGameObject("kept");
  world.DontDestroyOnLoad(kept);
  std::vector<std::string> order;
  world.ForEachActive([&](GameObject& o) { order.push_back(o.name); });
  // The survivors' scene is visited first, although its object was created last and moved there
  // after both others were in place.
  EXPECT_EQ(order, (std::vector<std::string>{"kept", "untitled", "gameplay"}));
}

}  // namespace
