#pragma once
// A bar that animates to each new value. Going down, it wraps: it fills up to full, starts again
// from empty and fills to the new value, the whole within the same 0.3 seconds. The bar is either
// an image's fill or, sliced, the foreground's width against the background's.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class UIProgressBar : public engine::Component {
 public:
  engine::Ref<engine::Text> ProgressLb;
  engine::Ref<engine::Image> FG;
  engine::Ref<engine::Image> BG;
  engine::Ref<engine::Image> Thumb;
  float value = 0.f;  // 0 to 1
  bool Sliced = false;

  // `reverse` goes straight to the new value, even downward.
  void SetValue(float newValue, bool reverse);
  void SetValue(float oldValue, float newValue, bool reverse);

  void LateUpdate() override;

 private:
  engine::Routine WrapAround(float oldValue, float newValue);
  float FullWidth() const;
  void SetShown(float amount);
  void StopBarTweens(bool complete);
  void AnimateTo(float amount, float duration);
};

}  // namespace game
