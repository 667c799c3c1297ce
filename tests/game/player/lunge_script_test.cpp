// The lunging model's test script (J with --dev): it pitches down and flies at the player with
// its mouth opening, holds the roar, then closes its mouth and levels out.
#include <string>

#include "../core/game_test_world.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/player/model_test_scripts.h"

namespace game::testing {
namespace {

class Lunge : public GameTest {};

TEST_F(Lunge, TheMouthOpensDuringTheRoarAndClosesBeforeTheModelLevelsOut) {
  engine::Input::SetDevShortcuts(true);
  engine::GameObject& player = world().CreateGameObject("Player");
  player.transform().SetPosition(engine::Vector3(0, 0, 6));
  engine::GameObject& model = world().CreateGameObject("PinkModel");
  auto& mouth = model.AddComponent<engine::SkinnedMeshRenderer>();
  mouth.primitive = engine::PrimitiveType::Sphere;
  auto& script = model.AddComponent<PinkModelBlendShapeExample>();
  script.player = &player;
  Step();
  EXPECT_TRUE(script.lockBlendShape) << "still until J";

  engine::Input::QueueEvent(engine::KeyEvent{engine::KeyCode::J, true});
  Step();
  engine::Input::QueueEvent(engine::KeyEvent{engine::KeyCode::J, false});
  EXPECT_FALSE(script.lockBlendShape);
  EXPECT_NEAR(model.transform().eulerAngles().x, 360.f - 35.f, 0.01f) << "pitched 35 degrees down";

  Step(10);
  EXPECT_GT(mouth.GetBlendShapeWeight(0), 40.f) << "opening by 5 a frame";
  Step(30);  // the lunge lasts a quarter of the 2 s roar
  EXPECT_NEAR(model.transform().position().z, 6.f, 0.01f) << "arrived at the player";
  EXPECT_FALSE(script.hasCaughtPlayer) << "the roar lasts 2 s";
  int frames = 0;
  while (!script.hasCaughtPlayer && frames < 200) {
    Step();
    ++frames;
  }
  EXPECT_NEAR((41 + frames) / 60.f, script.roarDurarion, 0.05f) << "the roar ends after 2 s";
  EXPECT_FALSE(script.lockBlendShape);
  EXPECT_GE(mouth.GetBlendShapeWeight(0), 95.f) << "wide open until then";
  Step(3);  // closing by 100 a frame takes one frame from wide open
  EXPECT_TRUE(script.lockBlendShape) << "closed: it levels out and waits for J again";
  EXPECT_LE(script.blendShapeProgress, 0.f);
  EXPECT_NEAR(model.transform().eulerAngles().x, 0.f, 0.01f);
  EXPECT_FLOAT_EQ(script.roarTimer, 0.f);
  engine::Input::SetDevShortcuts(false);
}

}  // namespace
}  // namespace game::testing
