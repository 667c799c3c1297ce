#include "engine/samples/sample_panel_intro.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"

namespace engine::samples {

ENGINE_COMPONENT(SamplePanelIntro) {
  t.field("duration", &SamplePanelIntro::duration).field("startScale", &SamplePanelIntro::startScale);
  t.method("Play", &SamplePanelIntro::Play);
}

void SamplePanelIntro::Awake() { rest_ = transform().localScale(); }

void SamplePanelIntro::OnEnable() { Play(); }

// A panel switched off mid-entrance comes back from its rest state, not from halfway.
void SamplePanelIntro::OnDisable() {
  DOTween::Kill(transform(), true);
  if (auto* group = GetComponent<CanvasGroup>()) DOTween::Kill(*group, true);
}

void SamplePanelIntro::Play() {
  // A replay starts over from small and clear rather than from wherever the last one got to.
  DOTween::Kill(transform());
  transform().SetLocalScale(rest_ * startScale);
  DOScale(transform(), rest_, duration).SetEase(Ease::OutBack);
  if (auto* group = GetComponent<CanvasGroup>()) {
    DOTween::Kill(*group);
    group->alpha = 0.f;
    DOFade(*group, 1.f, duration);
  }
}

}  // namespace engine::samples
