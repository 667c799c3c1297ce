#pragma once
// The tween facade for the current world: value tweens through a getter and a setter, and
// killing or completing tweens by target.
//   DOTween::To([&] { return shown; }, [&](int v) { shown = v; label.SetText(v); }, total, 1.f);
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/handle.h"
#include "engine/tween/tween.h"

namespace engine {

class DOTween {
 public:
  // An integer getter makes an integer tween (whole steps, halves to even); any other getter
  // a float tween. Neither has a target unless SetTarget gives it one.
  template <class Getter, class Setter, class End>
  static Tween To(Getter getter, Setter setter, End end, float duration) {
    using Value = std::remove_cvref_t<std::invoke_result_t<Getter>>;
    if constexpr (std::is_integral_v<Value>) {
      return ToInt(std::function<int()>(std::move(getter)),
                   std::function<void(int)>(std::move(setter)), static_cast<int>(end), duration);
    } else {
      return ToFloat(std::function<float()>(std::move(getter)),
                     std::function<void(float)>(std::move(setter)), static_cast<float>(end),
                     duration);
    }
  }
  static Tween ToFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration);
  static Tween ToInt(std::function<int()> getter, std::function<void(int)> setter, int end,
                     float duration);

  // The number of tweens affected.
  static int Kill(const Object& target, bool complete = false);
  static int Complete(const Object& target);
  static int KillAll(bool complete = false);
  static int TotalActiveTweens();
};

}  // namespace engine
