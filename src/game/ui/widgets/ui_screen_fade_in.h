#pragma once
// Keeps a whole screen invisible and untouchable for a moment after it appears, then fades it in.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class UIScreenFadeIn : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Tween fadeTween;
  float fadeDuration = 0.5f;
  bool hasJustAppeared = false;
  float delayTimer = 0.f;
  float delayDuration = 1.5f;

  void FadeIn(float duration);
  void Fade(float endValue, float duration, std::function<void()> onEnd);

  void OnEnable() override;
  void Update() override;
};

}  // namespace game
