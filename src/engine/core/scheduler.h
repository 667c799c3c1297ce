#pragma once
// Timers by method name and per-frame routines of one world. Timers and time waits run on scaled
// time unless they say realtime; a routine stops when its object is deactivated or destroyed.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class World;

class Scheduler {
 public:
  explicit Scheduler(World& world);
  ~Scheduler();

  void Invoke(Component& owner, const std::string& method, float delaySeconds,
              float repeatSeconds);                                      // repeatSeconds < 0: once
  void CancelInvoke(const Component& owner, const std::string* method);  // null: every timer
  bool IsInvoking(const Component& owner, const std::string* method) const;

  CoroutineId Start(Component& owner, Routine routine);
  void Stop(CoroutineId id);
  void StopAll(const Component& owner);
  void StopAllOn(const GameObject& object);  // the object was deactivated or destroyed
  int runningCount() const;

  // Frame step 4: due timers, then routines waiting on time, a frame or a condition.
  void RunTimers();
  void RunRoutines();
  // Frame step 8: routines waiting for the end of the frame.
  void RunEndOfFrame();

 private:
  struct Timer {
    Ref<Component> owner;
    std::string method;
    double due;
    float repeat;
    bool cancelled = false;
  };
  struct RoutineState;
  void Resume(RoutineState& state);

  World& world_;
  std::vector<Timer> timers_;
  std::vector<size_t> dueScratch_;  // reused by RunTimers
  std::vector<std::unique_ptr<RoutineState>> routines_;
  CoroutineId nextRoutineId_ = 1;
};

}  // namespace engine
