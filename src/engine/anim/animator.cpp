/*
 * Plays the current state of each layer as offsets on the parts under one object. Requests and
 * reads go through EnsureController, which rebuilds the layers, floats and triggers when the
 * controller name has changed, so the stored indices fit runtime_. Each Advance then binds the
 * parts if needed, moves the layer times on, ends finished fades, takes at most one transition per
 * layer and writes the summed pose. Poses are written relative to the rest transforms read in
 * Bind, so the parts have to be back at rest before they are bound again.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/anim/animation_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/math/euler.h"

namespace engine {
namespace {

// Bind maps this name to the animator's own transform, which FindInSubtree leaves out of its
// search.
constexpr const char* kRootPart = "Root";
// Frame times summed in floating point land a hair short of an exit time or a fade's end; this
// close counts as there, so a two-second state ends on the 120th frame at 60 frames a second.
constexpr double kArrival = 1e-5;

// Direct children are all tested before any of them is searched deeper, so a near part wins over a
// deeper one of the same name. Null when nothing matches.
Transform* FindInSubtree(Transform& root, const std::string& name) {
  for (Transform* child : root.children()) {
    if (child->gameObject().name == name) return child;
  }
  for (Transform* child : root.children()) {
    if (Transform* found = FindInSubtree(*child, name)) return found;
  }
  return nullptr;
}

// A looping state keeps only the fraction, so 2.25 gives 0.25; any other state holds its ends, so
// 1.7 gives 1.
float PoseTime(const AnimatorState& state, double normalizedTime) {
  if (state.loop) return static_cast<float>(normalizedTime - std::floor(normalizedTime));
  return static_cast<float>(std::clamp(normalizedTime, 0.0, 1.0));
}

}  // namespace

ENGINE_COMPONENT(Animator) {
  // The cast in the CrossFade entry picks the one-argument overload, since the bare name would be
  // ambiguous.
  t.field("controller", &Animator::controller)
      .field("speed", &Animator::speed)
      .method("CrossFade",
              static_cast<void (Animator::*)(const std::string&)>(&Animator::CrossFade))
      .method("SetTrigger", &Animator::SetTrigger)
      .method("ResetTrigger", &Animator::ResetTrigger);
}

// Only the two authored fields are copied. The copy has no parts bound, so it can't move the
// original's, and it loads its controller at first use.
Animator::Animator(const Animator& other)
    : Component(other), controller(other.controller), speed(other.speed) {}

std::string Animator::Where() const {
  return "Animator on \"" + gameObject().name + "\"";
}

bool Animator::EnsureController() const {
  // A failed lookup is remembered as well: the same missing name returns false here without a new
  // search or error every frame.
  if (loaded_ && loadedName_ == controller) return runtime_ != nullptr;
  // Has to run while parts_ still lists the old controller's parts; it empties the list.
  RestoreRestPose();
  bound_ = false;
  loaded_ = true;
  loadedName_ = controller;
  runtime_.reset();
  layers_.clear();
  floats_.clear();
  triggers_.clear();
  if (controller.empty()) return false;
  runtime_ = AnimationSystem::Of(world()).FindController(controller);
  if (!runtime_) {
    log::Error(Where() + ": no animation controller named \"" + controller + "\"");
    return false;
  }
  for (const AnimatorLayer& layer : runtime_->layers) {
    LayerRuntime runtime;
    runtime.state = layer.defaultState;
    layers_.push_back(runtime);
  }
  floats_ = runtime_->floatDefaults;
  triggers_.assign(runtime_->triggers.size(), 0);
  return true;
}

// The pointer is borrowed from runtime_, so don't keep it: a new controller name can release the
// object on a later call.
const AnimatorController* Animator::runtimeController() const {
  return EnsureController() ? runtime_.get() : nullptr;
}

Animator::LayerRuntime* Animator::Layer(int layer, const char* request) const {
  if (!EnsureController()) return nullptr;
  if (layer == -1) layer = 0;
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
    log::Error(Where() + ": " + request + ": no layer " + std::to_string(layer));
    return nullptr;
  }
  return &layers_[static_cast<size_t>(layer)];
}

int Animator::FindStateOrLog(int layer, const std::string& state) const {
  // Layer must have succeeded first: it guarantees runtime_ and the range, and -1 maps to layer 0
  // here just as it does there.
  const int index = runtime_->layers[static_cast<size_t>(std::max(layer, 0))].FindState(state);
  if (index < 0)
    log::Error(Where() + ": no state \"" + state + "\" in layer " + std::to_string(layer));
  return index;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  LayerRuntime* l = Layer(layer, "Play");
  if (!l) return;
  const int target = FindStateOrLog(layer, state);
  if (target < 0) return;
  l->state = target;
  l->time = normalizedTime;
  // Drops a fade in progress, so the next written pose shows the new state alone.
  l->previous = -1;
}

// `l` must be an element of layers_, as its index comes from its address. The fade is measured on
// the state being left: 0.2 of a 1.5 second state is 0.3 seconds. A fade started during another
// one drops the older outgoing state.
void Animator::StartFade(LayerRuntime& l, int target, float normalizedTransition,
                         float offset) const {
  const size_t layerIndex = static_cast<size_t>(&l - layers_.data());
  const float leaving = runtime_->layers[layerIndex].states[static_cast<size_t>(l.state)].length;
  const float seconds = std::max(0.f, normalizedTransition) * leaving;
  // A fade of no length counts as no fade, which also keeps ApplyPose from dividing by zero. The
  // old state and time must be saved before they are overwritten below.
  l.previous = seconds > 0.f ? l.state : -1;
  l.previousTime = l.time;
  l.fadeSeconds = seconds;
  l.fadeElapsed = 0.f;
  l.state = target;
  l.time = offset;
}

void Animator::CrossFade(const std::string& state, float normalizedTransition, int layer,
                         float normalizedTimeOffset) {
  LayerRuntime* l = Layer(layer, "CrossFade");
  if (!l) return;
  const int target = FindStateOrLog(layer, state);
  if (target < 0) return;
  StartFade(*l, target, normalizedTransition, normalizedTimeOffset);
}

void Animator::SetFloat(const std::string& parameter, float value) {
  if (!EnsureController()) return;
  const int index = runtime_->FindFloat(parameter);
  if (index < 0) {
    log::Warning(Where() + ": no float parameter \"" + parameter + "\"");
    return;
  }
  floats_[static_cast<size_t>(index)] = value;
}

float Animator::GetFloat(const std::string& parameter) const {
  if (!EnsureController()) return 0.f;
  const int index = runtime_->FindFloat(parameter);
  if (index < 0) {
    log::Warning(Where() + ": no float parameter \"" + parameter + "\"");
    return 0.f;
  }
  return floats_[static_cast<size_t>(index)];
}

void Animator::SetTrigger(const std::string& trigger) {
  if (!EnsureController()) return;
  const int index = runtime_->FindTrigger(trigger);
  if (index < 0) {
    log::Warning(Where() + ": no trigger \"" + trigger + "\"");
    return;
  }
  // A flag, not a counter: setting it twice before a transition takes it fires once.
  triggers_[static_cast<size_t>(index)] = 1;
}

void Animator::ResetTrigger(const std::string& trigger) {
  if (!EnsureController()) return;
  const int index = runtime_->FindTrigger(trigger);
  if (index >= 0) triggers_[static_cast<size_t>(index)] = 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  const LayerRuntime* l = Layer(layer, "GetCurrentAnimatorStateInfo");
  if (!l) return info;
  const size_t layerIndex = static_cast<size_t>(l - layers_.data());
  const AnimatorState& state = runtime_->layers[layerIndex].states[static_cast<size_t>(l->state)];
  info.name = state.name;
  info.length = state.length;
  info.normalizedTime = static_cast<float>(l->time);
  info.loop = state.loop;
  return info;
}

bool Animator::IsInTransition(int layer) const {
  const LayerRuntime* l = Layer(layer, "IsInTransition");
  return l && l->previous >= 0;
}

void Animator::OnEnable() {
  AnimationSystem::Of(world()).Register(*this);
}

void Animator::OnDisable() {
  // The service may be absent here, so it is looked up without being required.
  if (auto* animation = world().findService<AnimationSystem>()) animation->Unregister(*this);
  // Back to the rest pose and, when it comes back, to the default states.
  RestoreRestPose();
  bound_ = false;
  // Makes the next EnsureController rebuild everything even though the name is the same.
  loaded_ = false;
}

void Animator::Rebind() {
  // Restoring first keeps the current animation offsets out of the new rest pose, which Bind reads
  // at the next Advance.
  RestoreRestPose();
  bound_ = false;
}

void Animator::Bind() {
  parts_.clear();
  for (const std::string& name : runtime_->parts) {
    Transform* t = name == kRootPart ? &transform() : FindInSubtree(transform(), name);
    if (!t) log::Warning(Where() + ": the model has no part \"" + name + "\"");
    // A missing part still gets an entry, so that parts_, pose_ and the controller's part indices
    // stay aligned.
    BoundPart part;
    part.transform = t;
    if (t) {
      part.restPosition = t->localPosition();
      part.restRotation = t->localRotation();
      part.restScale = t->localScale();
    }
    parts_.push_back(part);
  }
  pose_.assign(parts_.size(), PartOffset{});
  bound_ = true;
}

void Animator::RestoreRestPose() const {
  for (const BoundPart& part : parts_) {
    if (Transform* t = part.transform.get()) {
      t->SetLocalPosition(part.restPosition);
      t->SetLocalRotation(part.restRotation);
      t->SetLocalScale(part.restScale);
    }
  }
  // With the list empty, a second call does nothing and can't overwrite later changes to the
  // parts.
  parts_.clear();
}

// The first transition that passes wins, so their order in the document is their priority.
void Animator::TakeTransitions(size_t layerIndex) {
  LayerRuntime& l = layers_[layerIndex];
  for (const AnimatorTransition& t : runtime_->layers[layerIndex].transitions) {
    // An any-state transition is skipped while its target is already current, or it would keep
    // restarting it. One that names its own state as both ends is allowed.
    if (t.from == AnimatorTransition::kAnyState ? t.to == l.state : t.from != l.state) continue;
    if (t.trigger >= 0 && !triggers_[static_cast<size_t>(t.trigger)]) continue;
    // The time isn't wrapped: a looping state at 3.2 is already past an exit time of 0.9. A
    // trigger that waits here stays set, as it is cleared only once the exit time is met.
    if (t.exitTime >= 0.f && l.time < t.exitTime - kArrival) continue;
    // Triggers are shared by the layers, so a later layer no longer sees this one in the same
    // step.
    if (t.trigger >= 0) triggers_[static_cast<size_t>(t.trigger)] = 0;
    StartFade(l, t.to, t.duration, t.offset);
    return;
  }
}

void Animator::Advance(float deltaTime) {
  if (!EnsureController()) return;
  if (!bound_) Bind();
  // A negative speed counts as 0; states don't play backwards.
  const double step = static_cast<double>(deltaTime) * std::max(0.f, speed);
  for (size_t i = 0; i < layers_.size(); ++i) {
    LayerRuntime& l = layers_[i];
    const AnimatorLayer& layer = runtime_->layers[i];
    // Seconds become normalized time: 0.5 seconds in a 2 second state adds 0.25. The parser
    // rejects lengths that aren't above 0.
    l.time += step / layer.states[static_cast<size_t>(l.state)].length;
    if (l.previous >= 0) {
      l.previousTime += step / layer.states[static_cast<size_t>(l.previous)].length;
      l.fadeElapsed += static_cast<float>(step);
      if (l.fadeElapsed >= l.fadeSeconds - kArrival) l.previous = -1;
    }
    // No transition is taken during a fade, but one can follow in the very step that ends it.
    if (l.previous < 0) TakeTransitions(i);
  }
  ApplyPose();
}

void Animator::ApplyPose() {
  std::fill(pose_.begin(), pose_.end(), PartOffset{});
  for (size_t i = 0; i < layers_.size(); ++i) {
    const LayerRuntime& l = layers_[i];
    const AnimatorLayer& layer = runtime_->layers[i];
    const AnimatorState& current = layer.states[static_cast<size_t>(l.state)];
    float weight = 1.f;
    if (l.previous >= 0) {
      // After 0.1 of 0.3 seconds the new state weighs one third and the leaving one two thirds.
      weight = std::min(1.f, l.fadeElapsed / l.fadeSeconds);
      const AnimatorState& leaving = layer.states[static_cast<size_t>(l.previous)];
      leaving.motion.Accumulate(PoseTime(leaving, l.previousTime), 1.f - weight, floats_, pose_);
    }
    current.motion.Accumulate(PoseTime(current, l.time), weight, floats_, pose_);
  }
  // A still pose is not written again, so whatever watches the parts for movement (physics,
  // the renderer) sees none.
  for (size_t i = 0; i < parts_.size(); ++i) {
    BoundPart& part = parts_[i];
    Transform* t = part.transform.get();
    const PartOffset& offset = pose_[i];
    if (!t) continue;
    // Compared with the last offset written, not with the transform, so a change made elsewhere
    // stays until the offset changes.
    if (offset.position != part.applied.position) {
      t->SetLocalPosition(part.restPosition + offset.position);
    }
    if (offset.rotation != part.applied.rotation) {
      t->SetLocalRotation(part.restRotation * math::Euler(offset.rotation));
    }
    if (offset.scale != part.applied.scale) {
      // Scale offsets are relative: 0.1 on a rest scale of 2 gives 2.2, and 0 leaves the rest
      // scale.
      t->SetLocalScale(part.restScale * (Vector3(1.f) + offset.scale));
    }
    part.applied = offset;
  }
}

}  // namespace engine
