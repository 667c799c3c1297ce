#pragma once
// A scripted entry and exit for one canvas element: a list of moves, scales and fades, each with
// its own delay and length, played forward to show the element and backward to hide it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/persistent_event.h"
#include "engine/core/routine.h"
#include "engine/math/types.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class UITweener : public engine::Component {
 public:
  // The moves are distances along their direction from the resting position; SCALE is a uniform
  // scale and FADE an opacity.
  enum class ANIM { NONE = 0, MOVE_LEFT = 1, MOVE_RIGHT = 2, MOVE_UP = 3, MOVE_DOWN = 4, SCALE = 5, FADE = 6 };

  struct AnimUISetup {
    ANIM Anim = ANIM::NONE;
    float Delay = 0.f;
    float Duration = 0.f;
    float ValueFrom = 0.f;
    float ValueTo = 0.f;
  };

  bool AutoPlay = false;
  bool HideInFinish = false;
  engine::Ref<engine::CanvasGroup> Root;
  std::vector<AnimUISetup> Anims;
  engine::Vector3 originPos{0.f};  // the element's resting local position
  engine::PersistentEvent OnForwardFinish;
  engine::PersistentEvent OnReserveFinish;

  // The longest delay plus duration of the entries; 0 without entries.
  float MaxDuration() const;

  void AnimIn();
  void AnimOut();
  // Every entry at its start value, or at its end value.
  void Reset();
  void Complete();
  void PlayAnim(bool forward);
  void ForwardFinish();
  void ReserveFinish();

  void OnEnable() override;

 private:
  engine::Routine PlayEntry(AnimUISetup entry, bool forward);
  void StopTweens(bool complete);
  void Apply(const AnimUISetup& entry, float value);
  void TweenTo(const AnimUISetup& entry, float end);
};

}  // namespace game
