#pragma once
// Plays a group of tweeners together and tells when the longest of them is done.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/persistent_event.h"

namespace game {

class UITweener;

class UITweenPlayer : public engine::Component {
 public:
  bool AutoPlay = false;
  std::vector<engine::Ref<UITweener>> ListTween;
  engine::PersistentEvent OnForwardFinish;
  engine::PersistentEvent OnReserveFinish;

  // The longest of the tweeners' own longest entries.
  float MaxDuration() const;

  void PlayForward();
  void PlayReserve();
  void ForwardFinish();
  void ReserveFinish();

  void OnEnable() override;

 private:
  void Play(bool forward);
};

}  // namespace game
