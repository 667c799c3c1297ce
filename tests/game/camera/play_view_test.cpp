// What the player sees in play from the camera on its holder, in a maze built from a level
// layout: the corridor ahead for at least five cells, a seeker's head round the next corner over
// the wall, and never the inside of a wall, for the hider and for the larger seeker.
#include <optional>
#include <string>
#include <vector>

#include "../core/game_test_world.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/prefabs.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_layout.h"
#include "game/levels/level_start.h"
#include "game/player/player.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kScreenWidth = 1280, kScreenHeight = 720;
// The top of a hider's or a seeker's head over the floor.
constexpr float kHeadHeight = 1.6f;
// A corridor running north from the spawn for seven cells, and a side way going east three
// cells ahead of it.
constexpr const char* kCorridors =
    "name LEVEL 1\n"
    "theme 0\n"
    "grid\n"
    "###########\n"
    "####E######\n"
    "####.######\n"
    "####.######\n"
    "####.....H#\n"
    "####.######\n"
    "####.######\n"
    "####S######\n"
    "###########\n";

class PlayView : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::vector<std::string> problems;
    std::optional<LevelLayout> parsed = ParseLevelLayout(kCorridors, "levels/corridors.level", problems);
    ASSERT_TRUE(parsed) << problems.front();
    layout = *parsed;
    GameObject& parent = world().CreateGameObject("Levels");
    level = BuildLevel(layout, parent.transform(), problems);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(problems.empty()) << problems.front();
    // Only the maze itself: no level start and no characters acting.
    level->GetComponent<LevelStart>()->SetEnabled(false);
    for (const char* group : {"Partners", "Enemies3"}) level->transform().Find(group)->gameObject().SetActive(false);
    level->SetActive(true);
    std::string error;
    GameObject* prefab = engine::Prefabs::Load("prefabs/player/player.json", &error);
    ASSERT_NE(prefab, nullptr) << error;
    player = &engine::Instantiate(*prefab);
    Step();
  }

  // The player's camera with the player standing at `feet` facing north at the given scale.
  const engine::Camera& Stand(const Vector3& feet, float scale) {
    player->transform().SetPositionAndRotation(feet, engine::Quaternion(1, 0, 0, 0));
    player->transform().SetLocalScale(Vector3(scale));
    const engine::Transform* holder = player->transform().Find("CameraHolder");
    return *holder->GetChild(0)->gameObject().GetComponent<engine::Camera>();
  }

  // Cell (row, column) of the layout in the world, `height` above the floor.
  Vector3 Cell(int row, int column, float height) const {
    const engine::Transform& spawn = *level->transform().Find("SpawnPoint");
    const int spawnRow = 7, spawnColumn = 4;
    return spawn.position() +
           Vector3((column - spawnColumn) * layout.cellSize, height, (spawnRow - row) * layout.cellSize);
  }

  static bool InPicture(const engine::Camera& camera, const Vector3& point) {
    const Vector3 screen = camera.WorldToScreenPoint(point, kScreenWidth, kScreenHeight);
    return screen.z > 0.f && screen.x >= 0.f && screen.x <= kScreenWidth && screen.y >= 0.f &&
           screen.y <= kScreenHeight;
  }

  // In the picture and nothing solid between the camera and it.
  static bool Sees(const engine::Camera& camera, const Vector3& point) {
    if (!InPicture(camera, point)) return false;
    const Vector3 eye = camera.transform().position();
    const Vector3 way = point - eye;
    return !engine::Physics::Raycast(eye, glm::normalize(way), glm::length(way) - 0.05f);
  }

  LevelLayout layout;
  GameObject* level = nullptr;
  GameObject* player = nullptr;
};

TEST_F(PlayView, TheCorridorAheadTheSideWayAndThePlayerAreInSightAndNoWallIsInTheWay) {
  const Player& rules = *player->GetComponent<Player>();
  for (const float scale : {rules.growthScaleHider, rules.growthScaleSeeker}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    // In the corridor's middle, and pressed against either side wall.
    for (const float side : {0.f, -0.55f, 0.55f}) {
      SCOPED_TRACE("side " + std::to_string(side));
      Vector3 feet = Cell(7, 4, 0.f) + Vector3(side, 0.f, 0.f);
      const engine::Camera& camera = Stand(feet, scale);
      EXPECT_TRUE(Sees(camera, Cell(2, 4, 0.1f))) << "the floor five cells ahead";
      EXPECT_TRUE(Sees(camera, Cell(1, 4, kHeadHeight))) << "a seeker's head six cells ahead";
      EXPECT_TRUE(InPicture(camera, feet + Vector3(0, 1.f, 0))) << "the player's own model";
      // Never in a wall: above the wall tops by more than the near plane.
      EXPECT_GT(camera.transform().position().y - layout.wallHeight, camera.nearClipPlane * 4);
      EXPECT_FALSE(engine::Physics::CheckSphere(camera.transform().position(), camera.nearClipPlane * 2));

      // A cell before the side way, a seeker's head in it shows over the wall.
      feet = Cell(5, 4, 0.f) + Vector3(side, 0.f, 0.f);
      Stand(feet, scale);
      EXPECT_TRUE(Sees(camera, Cell(4, 5, kHeadHeight))) << "one cell round the corner";
      EXPECT_TRUE(Sees(camera, Cell(4, 6, kHeadHeight))) << "two cells round the corner";
    }
  }
}

}  // namespace
}  // namespace game::testing
