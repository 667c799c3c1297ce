#pragma once
// A panel that makes an entrance: each time it is enabled, and whenever Play is called (a
// button may call it), it grows from a share of its size with a little overshoot and fades up
// from clear (when it has a CanvasGroup).
#include "engine/core/component.h"
#include "engine/math/types.h"

namespace engine::samples {

class SamplePanelIntro : public Component {
 public:
  float duration = 0.45f;  // seconds
  float startScale = 0.6f;  // the share of its size it grows from

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Play();

 private:
  Vector3 rest_{1.f};
};

}  // namespace engine::samples
