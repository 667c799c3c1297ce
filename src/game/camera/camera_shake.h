#pragma once
// Shakes the camera it sits on: for a while its local x and y are replaced by random values
// within the magnitude (z kept), then the exact local position from before comes back. The
// seeker's roar runs it on the player's camera: `shake.StartCoroutine(shake.Shake(seconds, 0.3f))`.
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/math/types.h"

namespace game {

class CameraShake : public engine::Component {
 public:
  // A routine that shakes for `duration` seconds, `magnitude` units at most along x and y.
  // Shakes that overlap all return to the position from before the first one.
  engine::Routine Shake(float duration, float magnitude);

  void OnDisable() override;

 private:
  int runningShakes_ = 0;
  engine::Vector3 restLocalPosition_{0.f};
};

}  // namespace game
