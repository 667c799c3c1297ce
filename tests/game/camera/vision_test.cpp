// The role masks and the fog of war: which mask a role sees, and the fog clearing where the
// player has been and never closing again.
#include <gtest/gtest.h>

#include <vector>

#include "../core/game_test_world.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/mesh_filter.h"
#include "game/camera/fog_controller.h"
#include "game/camera/ingame_mask_controller.h"
#include "game/core/game_layers.h"
#include "game/levels/levels_manager.h"

namespace game::testing {
namespace {

using engine::Vector3;

TEST_F(GameTest, EachRoleSeesItsOwnMaskAndNoneWhenSwitchedOff) {
  engine::GameObject& controller = world().CreateGameObject("IngameMask");
  controller.SetActive(false);
  engine::GameObject& hider = world().CreateGameObject("MaskHider", &controller.transform());
  engine::GameObject& seeker = world().CreateGameObject("MaskSeeker", &controller.transform());
  auto& masks = controller.AddComponent<IngameMaskController>();
  masks.maskHider = &hider;
  masks.maskSeeker = &seeker;
  for (bool playerHides : {true, false}) {
    SCOPED_TRACE(playerHides ? "hider" : "seeker");
    LevelsManager::isPlayerHider = playerHides;
    controller.SetActive(true);
    EXPECT_EQ(hider.activeSelf(), playerHides);
    EXPECT_EQ(seeker.activeSelf(), !playerHides);
    controller.SetActive(false);
    EXPECT_FALSE(hider.activeSelf());
    EXPECT_FALSE(seeker.activeSelf());
  }
}

// A 10 x 10 fog plane (a vertex every unit) at height 4, its eye 40 up over the centre, and the
// player walking under it.
class FogTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::GameObject& eye = world().CreateGameObject("FogOfWar");
    eye.SetActive(false);
    eye.transform().SetPosition(Vector3(0.f, 40.f, 0.f));
    engine::GameObject& plane = world().CreateGameObject("Plane", &eye.transform());
    plane.layer = kFogLayer;
    plane.transform().SetPosition(Vector3(0.f, 4.f, 0.f));
    plane.AddComponent<engine::MeshFilter>().primitive = engine::PrimitiveType::Plane;
    auto& box = plane.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = Vector3(10.f, 0.05f, 10.f);
    player = &world().CreateGameObject("Player");
    fog = &eye.AddComponent<FogController>();
    fog->m_fogOfWarPlane = &plane;
    fog->m_player = &player->transform();
    fog->m_fogLayer = 1 << kFogLayer;
    fog->m_radius = 2.f;
    eye.SetActive(true);
    Step();  // Start, then the first clearing over the player at the origin
    vertices = plane.GetComponent<engine::MeshFilter>()->mesh().vertices();
  }
  // The opacity of the vertex nearest to (x, z).
  float OpacityAt(float x, float z) const {
    size_t best = 0;
    for (size_t i = 0; i < vertices.size(); ++i) {
      const float d = glm::distance(glm::vec2(vertices[i].x, vertices[i].z), glm::vec2(x, z));
      const float b = glm::distance(glm::vec2(vertices[best].x, vertices[best].z), glm::vec2(x, z));
      if (d < b) best = i;
    }
    return fog->colors()[best].a;
  }
  void WalkTo(float x, float z) {
    player->transform().SetPosition(Vector3(x, 1.f, z));
    Step();
  }

  engine::GameObject* player = nullptr;
  FogController* fog = nullptr;
  std::vector<Vector3> vertices;
};

TEST_F(FogTest, TheFogClearsAroundThePlayersSpotAndStaysClear) {
  EXPECT_LT(OpacityAt(0.f, 0.f), 0.05f) << "cleared over the player";
  EXPECT_GT(OpacityAt(1.f, 0.f), 0.2f) << "a unit off: partly";
  EXPECT_LT(OpacityAt(1.f, 0.f), 0.35f);
  EXPECT_EQ(OpacityAt(4.f, 4.f), 1.f) << "beyond the radius: untouched";
  for (const engine::Color& colour : fog->colors()) {
    EXPECT_EQ(colour.r + colour.g + colour.b, 0.f) << "the fog is black";
  }

  WalkTo(4.f, 0.f);
  EXPECT_LT(OpacityAt(4.f, 0.f), 0.1f);
  const std::vector<engine::Color> explored = fog->colors();
  WalkTo(0.f, 0.f);  // back over the same ground, then past it again
  WalkTo(4.f, 0.f);
  for (size_t i = 0; i < explored.size(); ++i) {
    EXPECT_LE(fog->colors()[i].a, explored[i].a) << "vertex " << i << " fogged over again";
  }
  EXPECT_LT(OpacityAt(0.f, 0.f), 0.05f);
}

TEST_F(FogTest, WithThePlayerOutOfTheFogsReachNothingChanges) {
  const std::vector<engine::Color> before = fog->colors();
  WalkTo(60.f, 0.f);  // the ray from the eye no longer crosses the plane
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(fog->colors()[i].a, before[i].a);
}

}  // namespace
}  // namespace game::testing
