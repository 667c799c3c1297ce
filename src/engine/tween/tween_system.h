#pragma once
// Every tween of one world. They advance in the frame's advance step (after the animators), a
// tween made during a frame first moves in the next one, and a tween whose target is destroyed
// ends quietly (no OnComplete), so nothing here keeps a dead object reachable. Callbacks,
// getters and setters may start, kill and complete tweens, their own included.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/math/types.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

// What a tween drives.
enum class TweenProperty : uint8_t {
  Position,       // world position, per axis
  LocalPosition,  // per axis
  LocalScale,     // per axis
  Rotation,       // world rotation, shortest way
  LocalRotation,  // shortest way
  RotationEuler,  // world Euler angles, the whole way (more than a turn if asked)
  LocalRotationEuler,
  PunchLocalRotation,
  Float,  // through a getter and a setter
  Int,    // the same, written in whole steps
};

class TweenSystem : public Service, public Object {
 public:
  static constexpr int kAdvanceOrder = 40;
  static TweenSystem& Of(World& world) { return world.service<TweenSystem>(); }

  explicit TweenSystem(World& world);
  ~TweenSystem() override;

  // Transform tweens: `axes` selects x (1), y (2), z (4); the other axes follow whatever else
  // moves them. Euler ends are degrees.
  Tween TransformTo(engine::Transform& target, TweenProperty property, const Vector3& end,
                    float duration, uint8_t axes = 7);
  Tween Punch(engine::Transform& target, const Vector3& punchDegrees, float duration, int vibrato,
              float elasticity);
  Tween Value(std::function<float()> getter, std::function<void(float)> setter, float end,
              float duration);
  Tween Value(std::function<int()> getter, std::function<void(int)> setter, int end,
              float duration);

  // By target; the number of tweens affected.
  int Kill(const Object& target, bool complete = false);
  int Complete(const Object& target);
  int KillAll(bool complete = false);
  int activeCount() const { return activeCount_; }

  void Advance();

 private:
  friend class Tween;

  struct Record {
    uint32_t generation = 1;
    bool alive = false;
    bool started = false;
    bool unscaled = false;
    TweenProperty property = TweenProperty::Float;
    uint8_t axes = 7;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    int loopsDone = 0;
    int createdFrame = 0;
    int vibrato = 10;
    float elasticity = 1.f;
    float duration = 0.f;
    float delay = 0.f;
    double delayElapsed = 0.0;
    double elapsed = 0.0;
    Handle target;
    Vector3 start{0.f};
    Vector3 end{0.f};
    Quaternion startRotation{1.f, 0.f, 0.f, 0.f};
    Quaternion endRotation{1.f, 0.f, 0.f, 0.f};
  };
  // Kept apart from the records so the per-frame loop walks compact data.
  struct Extras {
    std::function<void()> onComplete;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<int()> getInt;
    std::function<void(int)> setInt;
    std::shared_ptr<const AnimationCurve> curve;
  };

  uint32_t Allocate(TweenProperty property, float duration, const Object* target);
  Tween HandleOf(uint32_t index);
  Record* Find(uint32_t index, uint32_t generation);
  // Whether the target is gone (tweens without a target never are).
  bool TargetLost(const Record& record) const;
  void Step(uint32_t index, double dt);
  void Startup(uint32_t index);
  void Apply(uint32_t index, float progress);
  void Finish(uint32_t index, bool runCallback);
  void CompleteAt(uint32_t index);
  void Release(uint32_t index);
  void Recycle();
  // The live tweens matching a test, taken before any of them runs a callback.
  template <class Test>
  std::vector<std::pair<uint32_t, uint32_t>> Matching(Test test) const;
  int KillMatching(const std::vector<std::pair<uint32_t, uint32_t>>& found, bool complete);

  World& world_;
  int callbackId_ = 0;
  int activeCount_ = 0;
  bool advancing_ = false;
  std::vector<Record> records_;
  // A deque keeps each setter in place while it runs, even if it starts more tweens.
  std::deque<Extras> extras_;
  std::vector<uint32_t> free_;
  // Released during the advance; their slots are reused once it is over.
  std::vector<uint32_t> released_;
};

}  // namespace engine
