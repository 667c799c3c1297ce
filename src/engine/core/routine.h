#pragma once
// Per-frame routines as C++20 coroutines:
//   Routine Blink() { while (true) { co_await WaitForSeconds(0.5f); Toggle(); } }
//   StartCoroutine(Blink());
// A routine runs at once up to its first wait; the scheduler resumes it in the frame step.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/component.h"

namespace engine {

struct Wait {
  enum class Kind { NextFrame, Seconds, SecondsRealtime, Until, EndOfFrame, Routine };
  Kind kind = Kind::NextFrame;
  float seconds = 0.f;
  std::function<bool()> condition;
  CoroutineId routine = 0;
};

inline Wait WaitForNextFrame() {
  return {};
}
inline Wait WaitForSeconds(float seconds) {
  return {Wait::Kind::Seconds, seconds, {}, 0};
}
inline Wait WaitForSecondsRealtime(float seconds) {
  return {Wait::Kind::SecondsRealtime, seconds, {}, 0};
}
inline Wait WaitUntil(std::function<bool()> condition) {
  return {Wait::Kind::Until, 0.f, std::move(condition), 0};
}
inline Wait WaitWhile(std::function<bool()> condition) {
  return {Wait::Kind::Until, 0.f, [c = std::move(condition)] { return !c(); }, 0};
}
inline Wait WaitForEndOfFrame() {
  return {Wait::Kind::EndOfFrame, 0.f, {}, 0};
}
// Waits until another routine has finished or was stopped.
inline Wait WaitForRoutine(CoroutineId id) {
  return {Wait::Kind::Routine, 0.f, {}, id};
}

class Routine {
 public:
  struct promise_type {
    Wait wait;
    bool hasWait = false;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    std::suspend_always await_transform(Wait next) {
      wait = std::move(next);
      hasWait = true;
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

}  // namespace engine
