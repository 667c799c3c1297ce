#pragma once
// Per-frame routines as C++20 coroutines:
//   Routine Blink() { while (true) { co_await WaitForSeconds(0.5f); Toggle(); } }
//   StartCoroutine(Blink());
// A routine runs at once up to its first wait; the scheduler resumes it in the frame step.
#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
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
// GCC 12 destroys a temporary with a destructor twice when it stands inside a co_await
// expression, so a condition that owns something (a lambda capturing a string, a std::function)
// must be named before the co_await; lambdas capturing only pointers and references may be
// written in place.
template <class F>
concept SafeInCoAwait =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

template <class F>
Wait WaitUntil(F&& condition) {
  static_assert(SafeInCoAwait<F>, "name this condition in a local variable before co_await");
  return {Wait::Kind::Until, 0.f, std::function<bool()>(std::forward<F>(condition)), 0};
}
template <class F>
Wait WaitWhile(F&& condition) {
  static_assert(SafeInCoAwait<F>, "name this condition in a local variable before co_await");
  std::function<bool()> c(std::forward<F>(condition));
  return {Wait::Kind::Until, 0.f, [c = std::move(c)] { return !c(); }, 0};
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
