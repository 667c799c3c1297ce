// The sample scenes in data/samples/ run: objects update, timers and routines fire, prefabs are
// spawned and the scenes switch by build index while a survivor stays.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/scene/assets.h"
#include "engine/samples/sample_components.h"
#include "engine/scene/scene_manager.h"

namespace {

using namespace engine::samples;

TEST(SampleScenes, RunThroughTheirSceneSwitches) {
  engine::Assets::SetRoot(HIDEAWAY_ASSET_DIR);
  engine::World world;
  engine::SceneManager::UseBuildTable("samples/build.json");
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0, &error)) << error;
  std::vector<std::string> scenes{engine::SceneManager::GetActiveScene().name()};
  engine::SceneManager::AddSceneLoadedListener(
      [&](engine::Scene& scene) { scenes.push_back(scene.name()); });

  int bestToggles = 0;
  int bestSpawned = 0;
  int bestBeats = 0;
  for (int frame = 0; frame < 600; ++frame) {
    world.Step(1.f / 60.f);
    if (auto* blinker = engine::FindObjectOfType<SampleBlinker>()) {
      bestToggles = std::max(bestToggles, blinker->toggles);
    }
    if (auto* spawner = engine::FindObjectOfType<SampleSpawner>()) {
      bestSpawned = std::max(bestSpawned, spawner->spawned);
    }
    if (auto* heart = engine::GameObject::Find("/Level/Heart")) {
      bestBeats = std::max(bestBeats, heart->GetComponent<SamplePulse>()->beats);
    }
  }
  // Splash (1.5 s) -> Gameplay (5 s) -> Bonus (2 s) -> Gameplay again, within 10 s.
  EXPECT_EQ(scenes, (std::vector<std::string>{"Splash", "Gameplay", "Bonus", "Gameplay"}));
  ASSERT_NE(engine::GameObject::Find("Services"), nullptr);  // kept through every load
  EXPECT_EQ(engine::GameObject::Find("Services")->scene(), &world.dontDestroyOnLoadScene());
  EXPECT_GE(bestToggles, 19);  // every 0.25 s over the 5 s of the first Gameplay
  EXPECT_EQ(bestSpawned, 4);   // its limit
  EXPECT_GE(bestBeats, 9);
  // The spinner on the survivor turned at 45 degrees a second the whole time.
  EXPECT_NEAR(engine::GameObject::Find("Services")->transform().eulerAngles().y,
              std::fmod(45.f * 10.f, 360.f), 0.5f);
}

}  // namespace
