#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

struct Scheduler::RoutineState {
  CoroutineId id = 0;
  Ref<Component> owner;
  Routine::Handle handle;
  double resumeAt = 0.0;  // for time waits: scaled or unscaled time, by the wait's kind
  int waitingSince = 0;   // the frame the current wait began; it is checked from the next one
  bool finished = false;
  ~RoutineState() {
    if (handle) handle.destroy();
  }
};

Scheduler::Scheduler(World& world) : world_(world) {}
Scheduler::~Scheduler() = default;

void Scheduler::Invoke(Component& owner, const std::string& method, float delaySeconds,
                       float repeatSeconds) {
  const TypeInfo* type = TypeRegistry::instance().TypeOf(owner);
  if (!type || !type->FindMethod(method)) {
    log::Error("Invoke: no bindable method \"" + method + "\" on \"" + owner.name() + "\"");
    return;
  }
  timers_.push_back({Ref<Component>(&owner), method,
                     world_.time().time + std::max(0.f, delaySeconds), repeatSeconds});
}

void Scheduler::CancelInvoke(const Component& owner, const std::string* method) {
  for (Timer& t : timers_) {
    if (t.owner.get() == &owner && (!method || t.method == *method)) t.cancelled = true;
  }
}

bool Scheduler::IsInvoking(const Component& owner, const std::string* method) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
    return !t.cancelled && t.owner.get() == &owner && (!method || t.method == *method);
  });
}

void Scheduler::RunTimers() {
  const double now = world_.time().time;
  // Due timers fire in the order they fall due (ties: the order they were set); a timer set by
  // a callback waits for a later pass.
  std::vector<size_t>& due = dueScratch_;
  due.clear();
  for (size_t i = 0; i < timers_.size(); ++i) {
    if (!timers_[i].cancelled && timers_[i].due <= now) due.push_back(i);
  }
  std::stable_sort(due.begin(), due.end(),
                   [&](size_t a, size_t b) { return timers_[a].due < timers_[b].due; });
  for (size_t i : due) {
    if (timers_[i].cancelled) continue;  // cancelled by an earlier callback
    Component* owner = timers_[i].owner.get();
    // Like the engine this mirrors, a timer fires while its object is inactive too.
    if (!owner) {
      timers_[i].cancelled = true;
      continue;
    }
    const std::string method = timers_[i].method;
    if (timers_[i].repeat > 0.f) {
      timers_[i].due += timers_[i].repeat;
    } else {
      timers_[i].cancelled = true;
    }
    CallMethod(*owner, method);
  }
  std::erase_if(timers_, [](const Timer& t) { return t.cancelled || !t.owner; });
}

CoroutineId Scheduler::Start(Component& owner, Routine routine) {
  if (!owner.gameObject().activeInHierarchy()) {
    log::Error("StartCoroutine on inactive object \"" + owner.name() + "\"");
    return 0;
  }
  Routine::Handle handle = routine.release();
  if (!handle) {
    log::Error("StartCoroutine with an empty routine on \"" + owner.name() + "\"");
    return 0;
  }
  auto state = std::make_unique<RoutineState>();
  state->id = nextRoutineId_++;
  state->owner = Ref<Component>(&owner);
  state->handle = handle;
  RoutineState& ref = *state;
  routines_.push_back(std::move(state));
  // Runs at once up to its first wait.
  Resume(ref);
  return ref.id;
}

// Routine states are owned through unique_ptr and only erased between passes, so `r` stays valid
// while the routine runs, even when it starts others.
void Scheduler::Resume(RoutineState& r) {
  r.handle.resume();
  if (r.handle.done()) {
    r.finished = true;
    return;
  }
  r.waitingSince = world_.time().frameCount;
  const Wait& next = r.handle.promise().wait;
  if (next.kind == Wait::Kind::Seconds) r.resumeAt = world_.time().time + next.seconds;
  if (next.kind == Wait::Kind::SecondsRealtime)
    r.resumeAt = world_.time().unscaledTime + next.seconds;
}

void Scheduler::Stop(CoroutineId id) {
  for (auto& r : routines_) {
    if (r->id == id) r->finished = true;
  }
}

void Scheduler::StopAll(const Component& owner) {
  for (auto& r : routines_) {
    if (r->owner.get() == &owner) r->finished = true;
  }
}

void Scheduler::StopAllOn(const GameObject& object) {
  for (auto& r : routines_) {
    Component* c = r->owner.get();
    if (c && &c->gameObject() == &object) r->finished = true;
  }
}

int Scheduler::runningCount() const {
  return static_cast<int>(std::count_if(routines_.begin(), routines_.end(),
                                        [](const auto& r) { return !r->finished; }));
}

void Scheduler::RunRoutines() {
  const size_t count = routines_.size();  // routines started now wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    RoutineState& r = *routines_[i];
    if (r.finished) continue;
    if (!r.owner) {
      r.finished = true;
      continue;
    }
    if (r.waitingSince == world_.time().frameCount) continue;  // began waiting this frame
    Wait& wait = r.handle.promise().wait;
    bool ready = false;
    switch (wait.kind) {
      case Wait::Kind::NextFrame:
        ready = true;
        break;
      case Wait::Kind::Seconds:
        ready = world_.time().time >= r.resumeAt;
        break;
      case Wait::Kind::SecondsRealtime:
        ready = world_.time().unscaledTime >= r.resumeAt;
        break;
      case Wait::Kind::Until:
        ready = !wait.condition || wait.condition();
        break;
      case Wait::Kind::EndOfFrame:
        ready = false;
        break;
      case Wait::Kind::Routine: {
        ready = std::none_of(routines_.begin(), routines_.end(), [&](const auto& other) {
          return other->id == wait.routine && !other->finished;
        });
        break;
      }
    }
    if (!ready || r.finished) continue;
    Resume(r);
  }
  std::erase_if(routines_, [](const auto& r) { return r->finished; });
}

void Scheduler::RunEndOfFrame() {
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState& r = *routines_[i];
    if (r.finished || !r.owner) continue;
    if (r.handle.promise().wait.kind != Wait::Kind::EndOfFrame) continue;
    Resume(r);
  }
  std::erase_if(routines_, [](const auto& r) { return r->finished; });
}

}  // namespace engine
