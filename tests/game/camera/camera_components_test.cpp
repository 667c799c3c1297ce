// The small camera components: the eased follow camera, the look at the player and the arrow-key
// tilt that only works with the development shortcuts on.
#include <vector>

#include "camera_rig.h"
#include "engine/input/input.h"
#include "game/camera/camera_controller.h"
#include "game/camera/change_camera_view.h"
#include "game/camera/look_at_player.h"
#include "game/player/player.h"

namespace game::testing {
namespace {

using engine::Vector3;
namespace math = engine::math;

class CameraComponents : public CameraRig {
 protected:
  // The shortcuts switch is set through a static call, not on the world, so it is turned off here
  // before it can carry over into the next test.
  void TearDown() override {
    engine::Input::SetDevShortcuts(false);
    CameraRig::TearDown();
  }
  GameObject& Object(const char* name, const Vector3& position) {
    GameObject& object = world->CreateGameObject(name);
    object.transform().SetPosition(position);
    return object;
  }
};

TEST_F(CameraComponents, TheFollowCameraKeepsItsFirstOffsetAndEasesTowardsIt) {
  GameObject& target = Object("Target", Vector3(1, 0, 1));
  GameObject& follower = Object("Follower", Vector3(1, 5, -3));
  // Kept inactive until the target and speed are set, because the offset is taken on activation:
  // (1, 5, -3) minus (1, 0, 1) gives (0, 5, -4).
  follower.SetActive(false);
  auto& follow = follower.AddComponent<CameraController>();
  follow.TargetFollow = &target.transform();
  follow.TransitionSpeed = 6.f;  // a tenth of the way per frame
  follower.SetActive(true);
  EXPECT_EQ(CameraController::Instance.get(), &follow);
  EXPECT_EQ(follow.Offset, Vector3(0, 5, -4));
  target.transform().SetPosition(Vector3(11, 0, 1));
  Step();
  // The target moved 10 along x, so the first step covers a tenth of that: 1 + 0.1 * 10 = 2.
  EXPECT_NEAR(follower.transform().position().x, 2.f, 1e-4f);
  Step(300);
  EXPECT_TRUE(math::Approximately(follower.transform().position(), Vector3(11, 5, -3)));
  // Overwritten first, so that the reset has something to undo.
  follow.Offset = Vector3(0, 1, 0);
  follow.ResetOffset();
  EXPECT_EQ(follow.Offset, Vector3(0, 5, -4));
}

TEST_F(CameraComponents, AFollowCameraWithoutATargetStaysPut) {
  GameObject& follower = Object("Follower", Vector3(1, 5, -3));
  // TargetFollow is left unset; the exact comparison below allows no drift at all over the ten
  // steps.
  follower.AddComponent<CameraController>().TransitionSpeed = 6.f;
  Step(10);
  EXPECT_EQ(follower.transform().position(), Vector3(1, 5, -3));
}

TEST_F(CameraComponents, LookAtPlayerFacesThePlayerWhereverItGoes) {
  player->AddComponent<Player>();
  GameObject& watcher = Object("Watcher", Vector3(0, 3, 0));
  watcher.AddComponent<LookAtPlayer>();
  // The second position lies on the other side and at another height, so a watcher that aimed only
  // once would fail.
  for (const Vector3 where : {Vector3(5, 0, 5), Vector3(-8, 1, 2)}) {
    player->transform().SetPosition(where);
    Step();
    const Vector3 towards = glm::normalize(where - watcher.transform().position());
    // The dot product of two unit vectors reaches 1 only when they point the same way; roll about
    // that direction is not checked.
    EXPECT_NEAR(glm::dot(watcher.transform().forward(), towards), 1.f, 1e-4f);
  }
}

TEST_F(CameraComponents, TheArrowKeysTiltTheViewOnlyWithTheDevelopmentShortcuts) {
  struct Case {
    bool dev;
    engine::KeyCode key;
    float degrees;  // about the object's own x axis after one frame
  };
  const std::vector<Case> cases = {
      {false, engine::KeyCode::UpArrow, 0.f},
      {false, engine::KeyCode::DownArrow, 0.f},
      {true, engine::KeyCode::UpArrow, -3.f},
      {true, engine::KeyCode::DownArrow, 3.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dev ? "--dev, " : "") + (c.key == engine::KeyCode::UpArrow ? "up" : "down"));
    // Each case gets a fresh world, since the key press is never followed by a release. The
    // shortcuts are set after this, because TearDown switches them off.
    TearDown();
    SetUp();
    engine::Input::SetDevShortcuts(c.dev);
    GameObject& view = Object("View", Vector3(0.f));
    // With a yaw of 30 degrees the object's own x axis differs from the world's.
    view.transform().SetRotation(math::Euler(20, 30, 0));
    view.AddComponent<ChangeCameraView>().angle = 3.f;
    const engine::Quaternion before = view.transform().rotation();
    engine::Input::QueueEvent(engine::KeyEvent{c.key, true});
    Step();
    // Multiplying on the right turns about the object's own axis; a tilt about the world's x axis
    // would give another rotation. For 0 degrees this is the starting rotation.
    const engine::Quaternion expected = before * math::Euler(c.degrees, 0, 0);
    EXPECT_TRUE(math::Approximately(view.transform().rotation(), expected));
  }
}

}  // namespace
}  // namespace game::testing
