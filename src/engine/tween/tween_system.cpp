/*
 * Runs the tweens of one world. Allocate fills a slot in two parallel arrays, records_ and
 * extras_, and Advance steps the live slots once a frame. Step waits out the delay, lets Startup
 * read the start value and hands progress to Apply until CompleteAt ends the tween. Index and
 * generation together identify a tween: Release raises the generation, which turns old handles
 * into no-ops. Getters, setters and callbacks are caller code that may grow records_, so a
 * reference into it must be looked up again after they run.
 */
#include "engine/tween/tween_system.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/transform.h"
#include "engine/math/euler.h"

namespace engine {
namespace {

// Frame times summed in floating point land a hair short of a duration; this much short counts
// as arrived, so a one-second tween at 60 frames a second ends on the sixtieth frame.
constexpr double kArrival = 1e-5;

// Only transform tweens target a transform; value tweens may target anything.
engine::Transform& TargetTransform(Handle target) {
  // The cast is unchecked, so the target must be a live Transform; Advance and the kill paths test
  // TargetLost before they get here.
  return *static_cast<engine::Transform*>(handles::Resolve(target));
}

// t is not clamped: an overshooting ease with t = 1.1 takes a move from 0 to 10 as far as 11.
Vector3 Mix(const Vector3& from, const Vector3& to, float t) {
  return from + (to - from) * t;
}

// Bit i of axes replaces component i: mask 5 takes x and z from the replacement and keeps y.
Vector3 WithAxes(Vector3 value, const Vector3& replacement, uint8_t axes) {
  for (int i = 0; i < 3; ++i) {
    if (axes & (1u << i)) value[i] = replacement[i];
  }
  return value;
}

// A punch: out to the punch, back past rest (as far as the elasticity lets it), and so on,
// each swing smaller, ending exactly at rest.
Vector3 PunchOffset(const Vector3& punch, float t, int vibrato, float elasticity, float duration) {
  // Swings are half waves of the sine. Vibrato 10 over 0.5 seconds gives 5 of them: at t = 0.1 the
  // offset is 0.9 of the punch, and at t = 0.3 with elasticity 0.5 it is -0.5 * 0.7 = -0.35 of it.
  // The minimum of 2 gives even a short punch a swing back.
  const int swings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  const float wave = std::sin(std::numbers::pi_v<float> * static_cast<float>(swings) * t);
  const float shaped = wave >= 0.f ? wave : wave * elasticity;
  return punch * (shaped * (1.f - t));
}

}  // namespace

TweenSystem::TweenSystem(World& world) : world_(world) {
  callbackId_ = world.AddPhaseCallback(FramePhase::Advance, kAdvanceOrder, [this] { Advance(); });
}

// The phase callback holds this, so it must be removed before the system goes away.
TweenSystem::~TweenSystem() {
  world_.RemovePhaseCallback(callbackId_);
}

uint32_t TweenSystem::Allocate(TweenProperty property, float duration, const Object* target) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
    extras_.emplace_back();
  }
  Record& r = records_[index];
  // Resetting the record would put the generation back to 1 and could let an old handle match the
  // new tween.
  const uint32_t generation = r.generation;
  r = Record{};
  r.generation = generation;
  r.alive = true;
  r.property = property;
  r.duration = std::max(0.f, duration);
  r.createdFrame = world_.time().frameCount;
  r.target = target ? target->handle() : Handle{};
  ++activeCount_;
  return index;
}

Tween TweenSystem::HandleOf(uint32_t index) {
  return Tween(*this, index, records_[index].generation);
}

// Null for a handle whose tween has ended, even if its slot is in use again, because the
// generation no longer matches.
TweenSystem::Record* TweenSystem::Find(uint32_t index, uint32_t generation) {
  if (index >= records_.size()) return nullptr;
  Record& r = records_[index];
  return r.alive && r.generation == generation ? &r : nullptr;
}

Tween TweenSystem::TransformTo(engine::Transform& target, TweenProperty property,
                               const Vector3& end, float duration, uint8_t axes) {
  const uint32_t index = Allocate(property, duration, &target);
  Record& r = records_[index];
  r.end = end;
  r.axes = axes;
  // Only the two shortest-way properties need a quaternion end; the Euler ones keep the degrees,
  // so that turns beyond 360 are not lost.
  if (property == TweenProperty::Rotation || property == TweenProperty::LocalRotation) {
    r.endRotation = math::Euler(end);
  }
  return HandleOf(index);
}

Tween TweenSystem::Punch(engine::Transform& target, const Vector3& punchDegrees, float duration,
                         int vibrato, float elasticity) {
  const uint32_t index = Allocate(TweenProperty::PunchLocalRotation, duration, &target);
  Record& r = records_[index];
  r.end = punchDegrees;
  r.vibrato = vibrato;
  r.elasticity = std::clamp(elasticity, 0.f, 1.f);
  return HandleOf(index);
}

Tween TweenSystem::Value(std::function<float()> getter, std::function<void(float)> setter,
                         float end, float duration) {
  const uint32_t index = Allocate(TweenProperty::Float, duration, nullptr);
  records_[index].end.x = end;
  extras_[index].getFloat = std::move(getter);
  extras_[index].setFloat = std::move(setter);
  return HandleOf(index);
}

Tween TweenSystem::Value(std::function<int()> getter, std::function<void(int)> setter, int end,
                         float duration) {
  const uint32_t index = Allocate(TweenProperty::Int, duration, nullptr);
  records_[index].end.x = static_cast<float>(end);
  extras_[index].getInt = std::move(getter);
  extras_[index].setInt = std::move(setter);
  return HandleOf(index);
}

bool TweenSystem::TargetLost(const Record& record) const {
  // Index 0 marks a tween without a target.
  return record.target.index != 0 && handles::Resolve(record.target) == nullptr;
}

void TweenSystem::Advance() {
  const TimeState& time = world_.time();
  const int frame = time.frameCount;
  // While this is set, Release only queues slots, so a setter or callback that ends tweens during
  // the loop does not have its slot cleared or reused while it runs.
  advancing_ = true;
  // Indexing, not iterators: callbacks may start tweens and grow the storage.
  for (uint32_t i = 0; i < records_.size(); ++i) {
    const Record& r = records_[i];
    // A callback may append tweens that this same loop would reach; the frame test leaves them for
    // the next frame.
    if (!r.alive || r.createdFrame == frame) continue;
    if (TargetLost(r)) {
      Release(i);
      continue;
    }
    Step(i, r.unscaled ? time.unscaledDeltaTime : time.deltaTime);
  }
  advancing_ = false;
  Recycle();
}

void TweenSystem::Step(uint32_t index, double dt) {
  Record& r = records_[index];
  if (!r.started) {
    // With a delay of 0.1 and frames of 0.06, the second frame reaches 0.12 and the tween starts
    // with 0.02 already run.
    r.delayElapsed += dt;
    if (r.delayElapsed < r.delay - kArrival) return;
    dt = std::max(0.0, r.delayElapsed - r.delay);  // the rest of the frame counts
    Startup(index);
  }
  Record& s = records_[index];  // Startup reads targets but never grows the storage
  s.elapsed += dt;
  // One long frame can finish several loops. An endless yoyo of duration 1 with elapsed at 1.25
  // leaves the loop with loopsDone 1 and elapsed 0.25, and plays backwards at progress 0.75.
  while (s.elapsed >= s.duration - kArrival) {
    const bool last = s.loops >= 0 && s.loopsDone + 1 >= s.loops;
    if (last) {
      CompleteAt(index);
      return;
    }
    ++s.loopsDone;
    s.elapsed = s.duration > 0.f ? s.elapsed - s.duration : 0.0;
    if (s.duration <= 0.f) break;  // an endless zero-length loop moves once a frame
  }
  const double progress = s.duration > 0.f ? s.elapsed / s.duration : 1.0;
  const bool backwards = s.loopType == LoopType::Yoyo && (s.loopsDone % 2) == 1;
  Apply(index, static_cast<float>(backwards ? 1.0 - progress : progress));
}

// What is read here must match what Apply blends: start for vectors, angles and numbers,
// startRotation for quaternions.
void TweenSystem::Startup(uint32_t index) {
  Record& r = records_[index];
  // Set before the getter runs, so a getter that completes its own tween does not start it a
  // second time.
  r.started = true;
  switch (r.property) {
    case TweenProperty::Position:
      r.start = TargetTransform(r.target).position();
      break;
    case TweenProperty::LocalPosition:
      r.start = TargetTransform(r.target).localPosition();
      break;
    case TweenProperty::LocalScale:
      r.start = TargetTransform(r.target).localScale();
      break;
    case TweenProperty::Rotation:
      r.startRotation = TargetTransform(r.target).rotation();
      break;
    case TweenProperty::LocalRotation:
    case TweenProperty::PunchLocalRotation:
      r.startRotation = TargetTransform(r.target).localRotation();
      break;
    case TweenProperty::RotationEuler:
      r.start = TargetTransform(r.target).eulerAngles();
      break;
    case TweenProperty::LocalRotationEuler:
      r.start = TargetTransform(r.target).localEulerAngles();
      break;
    case TweenProperty::Float:
    case TweenProperty::Int: {
      // The getter is the caller's code: it may start tweens, so look the record up again.
      const float value = r.property == TweenProperty::Float
                              ? extras_[index].getFloat()
                              : static_cast<float>(extras_[index].getInt());
      records_[index].start.x = value;
      break;
    }
  }
}

void TweenSystem::Apply(uint32_t index, float progress) {
  Record& r = records_[index];
  const Extras& extras = extras_[index];
  // A curve wins over the named ease, and its result may lie outside 0..1 as well.
  const float t = extras.curve ? extras.curve->Evaluate(progress) : EaseValue(r.ease, progress);
  switch (r.property) {
    case TweenProperty::Position: {
      engine::Transform& transform = TargetTransform(r.target);
      // Unselected axes are read back from the transform in the same step, so an x tween and a y
      // tween on one transform can run together.
      transform.SetPosition(WithAxes(transform.position(), Mix(r.start, r.end, t), r.axes));
      break;
    }
    case TweenProperty::LocalPosition: {
      engine::Transform& transform = TargetTransform(r.target);
      transform.SetLocalPosition(
          WithAxes(transform.localPosition(), Mix(r.start, r.end, t), r.axes));
      break;
    }
    case TweenProperty::LocalScale: {
      engine::Transform& transform = TargetTransform(r.target);
      transform.SetLocalScale(WithAxes(transform.localScale(), Mix(r.start, r.end, t), r.axes));
      break;
    }
    case TweenProperty::Rotation:
      TargetTransform(r.target).SetRotation(glm::slerp(r.startRotation, r.endRotation, t));
      break;
    case TweenProperty::LocalRotation:
      TargetTransform(r.target).SetLocalRotation(glm::slerp(r.startRotation, r.endRotation, t));
      break;
    case TweenProperty::RotationEuler:
      TargetTransform(r.target).SetEulerAngles(Mix(r.start, r.end, t));
      break;
    case TweenProperty::LocalRotationEuler:
      TargetTransform(r.target).SetLocalEulerAngles(Mix(r.start, r.end, t));
      break;
    // Measured from the rest rotation and not from the current one, so the offsets do not add up
    // from frame to frame.
    case TweenProperty::PunchLocalRotation:
      TargetTransform(r.target).SetLocalRotation(
          r.startRotation *
          math::Euler(PunchOffset(r.end, t, r.vibrato, r.elasticity, r.duration)));
      break;
    case TweenProperty::Float:
      extras.setFloat(r.start.x + (r.end.x - r.start.x) * t);
      break;
    case TweenProperty::Int:
      // Halves go to the even neighbour, like the engine's other rounding.
      extras.setInt(static_cast<int>(std::nearbyint(r.start.x + (r.end.x - r.start.x) * t)));
      break;
  }
}

void TweenSystem::CompleteAt(uint32_t index) {
  Record& r = records_[index];
  // Completing during the delay still needs the start value, because an even yoyo or a punch
  // returns to it.
  if (!r.started) Startup(index);
  Record& s = records_[index];
  // A yoyo with an even number of loops ends where it began.
  const bool endsBackwards = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
  // Written directly, so a punch ends at rest even when a custom curve does not end at 1.
  if (s.property == TweenProperty::PunchLocalRotation) {
    TargetTransform(s.target).SetLocalRotation(s.startRotation);
  } else {
    Apply(index, endsBackwards ? 0.f : 1.f);
  }
  Finish(index, true);
}

void TweenSystem::Finish(uint32_t index, bool runCallback) {
  // Taken out first: outside the advance, Release clears the extras at once, and the callback may
  // start a tween that takes the same slot.
  std::function<void()> callback = std::move(extras_[index].onComplete);
  Release(index);
  if (runCallback && callback) callback();
}

void TweenSystem::Release(uint32_t index) {
  Record& r = records_[index];
  // Ending a tween twice must not lower the count again or queue its slot twice.
  if (!r.alive) return;
  r.alive = false;
  ++r.generation;
  --activeCount_;
  released_.push_back(index);
  if (!advancing_) Recycle();
}

void TweenSystem::Recycle() {
  for (uint32_t index : released_) {
    extras_[index] = Extras{};
    free_.push_back(index);
  }
  released_.clear();
}

template <class Test>
std::vector<std::pair<uint32_t, uint32_t>> TweenSystem::Matching(Test test) const {
  std::vector<std::pair<uint32_t, uint32_t>> found;
  for (uint32_t i = 0; i < records_.size(); ++i) {
    if (records_[i].alive && test(records_[i])) found.emplace_back(i, records_[i].generation);
  }
  return found;
}

int TweenSystem::KillMatching(const std::vector<std::pair<uint32_t, uint32_t>>& found,
                              bool complete) {
  int count = 0;
  for (const auto& [index, generation] : found) {
    const Record* r = Find(index, generation);
    if (!r) continue;  // an earlier callback ended it
    ++count;
    // A lost target leaves nothing to write to, so the tween is dropped without OnComplete but
    // still counted.
    if (complete && !TargetLost(*r)) {
      CompleteAt(index);
    } else {
      Release(index);
    }
  }
  return count;
}

int TweenSystem::Kill(const Object& target, bool complete) {
  const Handle handle = target.handle();
  return KillMatching(Matching([&](const Record& r) { return r.target == handle; }), complete);
}

int TweenSystem::Complete(const Object& target) {
  return Kill(target, true);
}

int TweenSystem::KillAll(bool complete) {
  // Tweens started by an OnComplete during this call are not in the list, so they keep running.
  return KillMatching(Matching([](const Record&) { return true; }), complete);
}

// The handle.

Tween::Tween(TweenSystem& system, uint32_t index, uint32_t generation)
    : system_(&system), index_(index), generation_(generation) {}

TweenSystem* Tween::system() const {
  return system_.get();
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenSystem* s = system(); s) {
    // Step reads the delay only until the tween starts, so a later change has no effect.
    if (auto* r = s->Find(index_, generation_)) r->delay = std::max(0.f, seconds);
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (TweenSystem* s = system(); s) {
    if (auto* r = s->Find(index_, generation_)) r->unscaled = unscaledTime;
  }
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenSystem* s = system(); s) {
    if (auto* r = s->Find(index_, generation_)) {
      r->ease = ease;
      // Apply prefers a curve, so an earlier one must go for the named ease to count.
      s->extras_[index_].curve.reset();
    }
  }
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (TweenSystem* s = system(); s) {
    if (s->Find(index_, generation_)) {
      // The tween keeps its own copy, so the caller's curve may change or go away.
      s->extras_[index_].curve = std::make_shared<const AnimationCurve>(curve);
    }
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenSystem* s = system(); s) {
    if (auto* r = s->Find(index_, generation_)) {
      r->loops = loops == 0 ? 1 : loops;
      r->loopType = type;
    }
  }
  return *this;
}

Tween& Tween::SetTarget(const Object& target) {
  if (TweenSystem* s = system(); s) {
    if (auto* r = s->Find(index_, generation_)) r->target = target.handle();
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenSystem* s = system(); s) {
    if (s->Find(index_, generation_)) s->extras_[index_].onComplete = std::move(callback);
  }
  return *this;
}

void Tween::Kill(bool complete) {
  TweenSystem* s = system();
  if (!s) return;
  const auto* r = s->Find(index_, generation_);
  if (!r) return;
  if (complete && !s->TargetLost(*r)) {
    s->CompleteAt(index_);
  } else {
    s->Release(index_);
  }
}

void Tween::Complete() {
  Kill(true);
}

bool Tween::IsActive() const {
  // Also true while the delay runs and before the first step.
  TweenSystem* s = system();
  return s && s->Find(index_, generation_) != nullptr;
}

}  // namespace engine
