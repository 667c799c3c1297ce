#pragma once
// A handle to a running tween. Tweens belong to their world's TweenSystem; a handle outlives
// them safely (every call on a finished or killed tween does nothing), so a component may keep
// one in a field and kill it later.
//   DOMove(transform, target, 0.3f).SetDelay(0.1f).SetEase(Ease::OutBack).OnComplete(done);
#include <cstdint>
#include <functional>

#include "engine/core/handle.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine {

class TweenSystem;

enum class LoopType { Restart, Yoyo };

class Tween {
 public:
  Tween() = default;

  // Waits this long before it starts (the start value is read when it starts).
  Tween& SetDelay(float seconds);
  // true: runs on unscaled time, so it keeps going while the game is paused.
  Tween& SetUpdate(bool unscaledTime);
  Tween& SetEase(Ease ease);
  // Eased progress = curve(progress); a curve that ends at 1 lands on the end value.
  Tween& SetEase(const AnimationCurve& curve);
  // loops < 0 repeats forever; Yoyo plays every second loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Kill/Complete by target find it; a destroyed target kills it. Transform tweens target
  // their transform already.
  Tween& SetTarget(const Object& target);
  Tween& OnComplete(std::function<void()> callback);

  // Stops it where it is; with complete, jumps to the end and runs OnComplete first.
  void Kill(bool complete = false);
  // Jumps to the end, runs OnComplete and ends.
  void Complete();
  bool IsActive() const;

 private:
  friend class TweenSystem;
  Tween(TweenSystem& system, uint32_t index, uint32_t generation);
  TweenSystem* system() const;

  Ref<TweenSystem> system_;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
