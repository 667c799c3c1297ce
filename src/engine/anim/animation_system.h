#pragma once
// The world's animators and the controllers they can use. Enabled animators advance in the
// frame's advance step (order 20: after navigation, before the tweens), in the order they were
// enabled, on scaled time.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/controller_library.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace engine {

class Animator;

class AnimationSystem : public Service {
 public:
  static constexpr int kAdvanceOrder = 20;
  static AnimationSystem& Of(World& world) { return world.service<AnimationSystem>(); }

  explicit AnimationSystem(World& world);
  ~AnimationSystem() override;

  // The controllers it plays: the process's shared library of the asset root's anim/ folder
  // unless set here.
  void SetControllers(std::shared_ptr<const ControllerLibrary> controllers) {
    controllers_ = std::move(controllers);
  }
  std::shared_ptr<const AnimatorController> FindController(std::string_view name);

  // Called by Animator when it is enabled and disabled.
  void Register(Animator& animator);
  void Unregister(Animator& animator);
  int animatorCount() const { return static_cast<int>(animators_.size()); }

 private:
  void Advance();

  World& world_;
  int callbackId_ = 0;
  std::shared_ptr<const ControllerLibrary> controllers_;
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
