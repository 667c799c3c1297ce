/*
 * Steps the registered animators from one world phase callback, added by the constructor and
 * removed by the destructor, so the world must outlive this system.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/scene/assets.h"

namespace engine {

AnimationSystem::AnimationSystem(World& world) : world_(world) {
  callbackId_ = world.AddPhaseCallback(FramePhase::Advance, kAdvanceOrder, [this] { Advance(); });
}

AnimationSystem::~AnimationSystem() {
  world_.RemovePhaseCallback(callbackId_);
}

std::shared_ptr<const AnimatorController> AnimationSystem::FindController(std::string_view name) {
  // Kept after the first lookup, so a later root change has no effect here.
  if (!controllers_) controllers_ = SharedControllerLibrary(Assets::Root());
  return controllers_->Find(name);
}

void AnimationSystem::Register(Animator& animator) {
  animators_.emplace_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) {
  auto it = std::find(animators_.begin(), animators_.end(), &animator);
  if (it != animators_.end()) animators_.erase(it);
}

void AnimationSystem::Advance() {
  const float dt = world_.time().deltaTime;
  // Indexing and rereading the size tolerate a Register during a step, which could invalidate
  // iterators; the newcomer is stepped in the same pass.
  for (size_t i = 0; i < animators_.size(); ++i) {
    if (Animator* animator = animators_[i].get()) animator->Advance(dt);
  }
}

}  // namespace engine
