// The look step: turning the character and tilting its camera between 45 degrees above the
// horizon and straight down.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "player_rig.h"

namespace game::testing {
namespace {

using engine::Vector3;

class Look : public PlayerRig {
 protected:
  engine::Transform& Camera() const { return Player::Instance->playerCamera->transform(); }
  // Degrees above the horizon (negative: below).
  float Elevation() const { return glm::degrees(std::asin(std::clamp(Camera().forward().y, -1.f, 1.f))); }

  void Push(const char* axis, float value) { engine::Input::QueueEvent(engine::AxisEvent{axis, value}); }
};

TEST_F(Look, TiltStopsAtFortyFiveDegreesUpAndStraightDown) {
  struct Case {
    std::string name;
    float startPitch;  // the camera's own x rotation: negative looks up
    float playerYaw;
    float push;        // the look control's vertical reading
    int frames;
    float elevation;   // where the camera ends, degrees above the horizon
  };
  const std::vector<Case> cases = {
      {"full up from level", 0, 0, 1, 180, 45},
      {"full down from level", 0, 0, -1, 180, -90},
      {"half up for half a second", 0, 0, 0.5f, 30, 15},
      {"up from just under the limit", -44.9f, 0, 1, 10, 45},
      {"at the upper limit it stays", -45, 0, 1, 120, 45},
      {"at the lower limit it stays", 90, 0, -1, 120, -90},
      {"turned character, full up", 0, 130, 1, 180, 45},
      {"turned character, full down", 20, -70, -1, 180, -90},
      // A camera the data left past a limit may come back but goes no further out.
      {"past the upper limit, pushed up", -60, 0, 1, 120, 60},
      {"past the upper limit, pushed down", -60, 0, -1, 30, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Floor();
    Player& player = MakePlayer();
    player.transform().SetEulerAngles(Vector3(0, c.playerYaw, 0));
    Camera().SetLocalEulerAngles(Vector3(c.startPitch, 0, 0));
    Player::controllable = true;
    Push("Vertical1", c.push);
    float highest = Elevation(), lowest = Elevation();
    for (int i = 0; i < c.frames; ++i) {
      Step();
      highest = std::max(highest, Elevation());
      lowest = std::min(lowest, Elevation());
    }
    EXPECT_NEAR(Elevation(), c.elevation, 0.05f);
    EXPECT_LE(highest, std::max(45.f, -c.startPitch) + 1e-3f) << "never above the upper limit";
    EXPECT_GE(lowest, -90.f - 1e-3f) << "never turned over";
    // Tilting keeps the camera level: its right axis stays horizontal.
    EXPECT_NEAR(Camera().right().y, 0.f, 1e-4f);
  }
}

TEST_F(Look, TurnRateFollowsTheBranchAndOnlyWhileControllable) {
  struct Case {
    std::string name;
    bool creative;
    bool controllable;
    float push;
    float yaw;  // after half a second
  };
  const std::vector<Case> cases = {
      {"turn rate", false, true, 1, kTurnRate * 0.5f},
      {"creative turn rate", true, true, 1, kTurnRate * 2 * 0.5f},
      {"half deflection left", false, true, -0.5f, 360 - kTurnRate * 0.25f},
      {"not controllable", false, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Floor();
    Player& player = MakePlayer();
    player.isOnCreativeBranch = c.creative;
    Player::controllable = c.controllable;
    Push("Horizontal1", c.push);
    Push("Vertical1", c.push);
    Step(30);
    EXPECT_NEAR(player.transform().eulerAngles().y, c.yaw, 0.05f);
    if (!c.controllable) {
      EXPECT_NEAR(Elevation(), 0.f, 1e-4f) << "no tilt either";
    }
  }
}

}  // namespace
}  // namespace game::testing
