// The screen shake: x and y replaced by random values within the magnitude, z kept, and the exact
// local position from before restored at the end, also when shakes overlap or the camera is
// switched off mid-shake.
#include <vector>

#include "camera_rig.h"
#include "game/camera/camera_shake.h"

namespace game::testing {
namespace {

using engine::Vector3;

// Runs shakes as coroutines on the rig's camera and compares its local position, relative to the
// holder, with the rest position set beforehand. A shake writes x and y anew and puts the rest
// position back when it ends or the object is switched off. The shaker is added once per world,
// and overlapping shakes run on that same component.
class Shaking : public CameraRig {
 protected:
  CameraShake& Shaker() { return camera->gameObject().AddComponent<CameraShake>(); }
};

TEST_F(Shaking, AShakeReplacesXAndYKeepsZAndRestoresTheExactPosition) {
  const float magnitude = 0.3f;
  for (const Vector3 rest : {Vector3(0.f), Vector3(2.5f, -1.25f, 0.75f), Vector3(0.1f, 0.2f, -3.3f)}) {
    SCOPED_TRACE(rest.x);
    TearDown();
    SetUp();
    CameraShake& shake = Shaker();
    eye().SetLocalPosition(rest);
    shake.StartCoroutine(shake.Shake(0.5f, magnitude));
    bool movedAway = false;
    // A shake of 0.5 s lasts 30 frames. The first of the 29 checks comes before any step, so
    // starting the coroutine must already write shaken values; the two steps after the loop pass
    // the end.
    for (int frame = 0; frame < 29; ++frame) {
      const Vector3 now = eye().localPosition();
      EXPECT_LE(std::abs(now.x), magnitude) << "replaced, not offset from the rest position";
      EXPECT_LE(std::abs(now.y), magnitude);
      EXPECT_EQ(now.z, rest.z);
      movedAway |= now != rest;
      Step();
    }
    EXPECT_TRUE(movedAway);
    Step(2);
    EXPECT_EQ(eye().localPosition(), rest);
  }
}

TEST_F(Shaking, OverlappingShakesReturnToThePositionFromBeforeTheFirst) {
  CameraShake& shake = Shaker();
  const Vector3 rest(1.5f, 2.5f, -0.5f);
  eye().SetLocalPosition(rest);
  shake.StartCoroutine(shake.Shake(0.5f, 0.3f));
  Step(10);
  shake.StartCoroutine(shake.Shake(0.5f, 0.3f));
  // At frame 35 the first shake has ended, at 30, and the second runs until 40. The rest x of 1.5
  // is beyond the 0.3 magnitude, so no shaken position can equal it.
  Step(25);
  EXPECT_NE(eye().localPosition(), rest) << "the second one still shakes";
  Step(10);
  EXPECT_EQ(eye().localPosition(), rest);
}

TEST_F(Shaking, SwitchingTheCameraOffMidShakePutsItBackAtRest) {
  CameraShake& shake = Shaker();
  const Vector3 rest(0.f, 0.f, 0.f);
  eye().SetLocalPosition(rest);
  shake.StartCoroutine(shake.Shake(2.f, 0.3f));
  Step(5);
  // The switch itself has to restore the position, as no step follows. About 115 frames of this
  // shake were left, so being at rest after the later 12-frame one also shows that it did not
  // resume.
  camera->gameObject().SetActive(false);
  EXPECT_EQ(eye().localPosition(), rest);
  camera->gameObject().SetActive(true);
  shake.StartCoroutine(shake.Shake(0.2f, 0.3f));
  Step(20);
  EXPECT_EQ(eye().localPosition(), rest) << "a later shake starts from rest again";
}

}  // namespace
}  // namespace game::testing
