#pragma once
// Timed routines as C++20 coroutines. A routine is started by a component (Component::
// StartRoutine) and runs its first step inside that call, up to its first co_await. It then
// waits in game time for:
//   co_await NextFrame{};        the next frame's routine phase
//   co_await NextFixedStep{};    the next fixed step (0.02 s)
//   co_await Seconds{t};         t seconds of game time (t <= 0 resumes at the next frame)
//   co_await RealSeconds{t};     t seconds of real time
//   co_await EndOfFrame{};       the end of the current frame (after drawing)
//   co_await WaitUntil{pred};    the first frame's routine phase at which pred() is true
// A routine dies with its component, when its component's object is deactivated, and when it is
// stopped; its frame (and everything captured in it) is freed at once.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, FixedStep, Seconds, RealSeconds, EndOfFrame, Until };

struct NextFrame {};
struct NextFixedStep {};
struct EndOfFrame {};
struct Seconds {
  float seconds;
};
struct RealSeconds {
  float seconds;
};
struct WaitUntil {
  std::function<bool()> predicate;
};

class Scene;

class Routine {
 public:
  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    double wakeTime = 0;        // game or real time, for Seconds / RealSeconds
    std::int64_t waitFrame = 0;  // the frame in which the routine suspended
    std::function<bool()> predicate;
    Scene* scene = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct Awaiter {
      promise_type* promise;
      WaitKind kind;
      float seconds = 0;
      std::function<bool()> predicate;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type>) noexcept;
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(NextFrame) { return {this, WaitKind::NextFrame}; }
    Awaiter await_transform(NextFixedStep) { return {this, WaitKind::FixedStep}; }
    Awaiter await_transform(EndOfFrame) { return {this, WaitKind::EndOfFrame}; }
    Awaiter await_transform(Seconds s) { return {this, WaitKind::Seconds, s.seconds}; }
    Awaiter await_transform(RealSeconds s) { return {this, WaitKind::RealSeconds, s.seconds}; }
    Awaiter await_transform(WaitUntil w) { return {this, WaitKind::Until, 0, std::move(w.predicate)}; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

// Identifies a started routine for StopRoutine; 0 is "none".
using RoutineId = std::uint64_t;

}  // namespace engine
