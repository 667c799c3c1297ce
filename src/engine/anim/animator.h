#pragma once
// Plays an animation controller on a model built from shapes: the current state, its time and
// the cross-fade drive a procedural pose of the parts under the animator's object (see
// docs/character-rig.md). Requests take effect at once: right after CrossFade or Play the
// current state is the new one, and the state faded out of is only blended in. Switching the
// animator (or its object) off puts the parts back in their rest pose, and it starts again
// from the default states when it comes back.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace engine {

class Transform;

struct AnimatorStateInfo {
  std::string name;            // empty without a controller
  float length = 0.f;          // seconds at speed 1
  float normalizedTime = 0.f;  // grows past 1: the whole part counts finished plays
  bool loop = false;
  bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

class Animator : public Component {
 public:
  Animator() = default;
  Animator(const Animator& other);  // the copy starts in its default states

  // The controller by name (data/anim/<name>.json). Assigning another name switches at the
  // next call or frame: states, floats and triggers start afresh and the parts are rebound.
  std::string controller;
  float speed = 1.f;  // 0 holds the pose

  // Switches to `state` at once, at `normalizedTime`. Layer -1 is the base layer.
  void Play(const std::string& state, int layer = 0, float normalizedTime = 0.f);
  // Fades from the current state to `state` over `normalizedTransition` × the current state's
  // length, starting the target at `normalizedTimeOffset` (0: from its beginning).
  void CrossFade(const std::string& state, float normalizedTransition, int layer = 0,
                 float normalizedTimeOffset = 0.f);
  // The usual play: a fade of a fifth of the current state, the target from its start (also
  // bindable from data, like SetTrigger and ResetTrigger).
  void CrossFade(const std::string& state) { CrossFade(state, 0.2f); }
  void SetFloat(const std::string& parameter, float value);
  float GetFloat(const std::string& parameter) const;
  // Stays set until a transition takes it.
  void SetTrigger(const std::string& trigger);
  void ResetTrigger(const std::string& trigger);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  const AnimatorController* runtimeController() const;
  // Finds the parts again and takes their current local pose as the rest pose.
  void Rebind();

  void OnEnable() override;
  void OnDisable() override;

  // One step of `deltaTime` seconds (scaled by `speed`); the animation system calls it.
  void Advance(float deltaTime);

 private:
  struct LayerRuntime {
    int state = 0;
    double time = 0.0;  // normalized
    int previous = -1;  // the state being faded out, -1 when not fading
    double previousTime = 0.0;
    float fadeSeconds = 0.f;
    float fadeElapsed = 0.f;
  };
  struct BoundPart {
    Ref<Transform> transform;
    Vector3 restPosition{0.f};
    Quaternion restRotation{1.f, 0.f, 0.f, 0.f};
    Vector3 restScale{1.f};
    PartOffset applied;  // what it wears now; an unchanged pose is not written again
  };

  // Loads `controller` when it changed; false when there is none to play.
  bool EnsureController() const;
  LayerRuntime* Layer(int layer, const char* request) const;
  int FindStateOrLog(int layer, const std::string& state) const;
  void StartFade(LayerRuntime& layer, int target, float normalizedTransition, float offset) const;
  void TakeTransitions(size_t layer);
  void Bind();
  void RestoreRestPose() const;
  void ApplyPose();
  std::string Where() const;

  // Everything below follows the `controller` name, which may change at any time; reads
  // (const) catch up with it too, hence mutable.
  mutable std::shared_ptr<const AnimatorController> runtime_;
  mutable std::string loadedName_;
  mutable bool loaded_ = false;
  mutable std::vector<LayerRuntime> layers_;
  mutable std::vector<float> floats_;
  mutable std::vector<char> triggers_;
  mutable std::vector<BoundPart> parts_;
  mutable bool bound_ = false;
  std::vector<PartOffset> pose_;
};

}  // namespace engine
