/*
 * Forwards value tweens and the kill, complete and count calls to the TweenSystem of the current
 * world, keeping no state of its own.
 */
#include "engine/tween/dotween.h"

#include "engine/tween/tween_system.h"

namespace engine {
namespace {
// Looked up again on each call, so once the current world changes, the same calls reach another
// world's tweens.
TweenSystem& Current() {
  return TweenSystem::Of(World::current());
}
}  // namespace

Tween DOTween::ToFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration) {
  return Current().Value(std::move(getter), std::move(setter), end, duration);
}

Tween DOTween::ToInt(std::function<int()> getter, std::function<void(int)> setter, int end,
                     float duration) {
  return Current().Value(std::move(getter), std::move(setter), end, duration);
}

int DOTween::Kill(const Object& target, bool complete) {
  return Current().Kill(target, complete);
}
int DOTween::Complete(const Object& target) {
  return Current().Complete(target);
}
int DOTween::KillAll(bool complete) {
  return Current().KillAll(complete);
}
int DOTween::TotalActiveTweens() {
  return Current().activeCount();
}

}  // namespace engine
