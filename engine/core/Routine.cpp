#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("A routine ended with an exception: ") + e.what());
  } catch (...) {
    Log::Error("A routine ended with an unknown exception");
  }
}

void Routine::promise_type::Awaiter::await_suspend(std::coroutine_handle<promise_type>) noexcept {
  promise->waitKind = kind;
  promise->predicate = std::move(predicate);
  Scene* scene = promise->scene;
  promise->waitFrame = scene ? scene->FrameCount() : 0;
  if (kind == WaitKind::Seconds) {
    // A wait of zero or less still yields: it resumes at the next frame, never spins.
    promise->wakeTime = (scene ? scene->Time() : 0) + static_cast<double>(seconds);
  } else if (kind == WaitKind::RealSeconds) {
    promise->wakeTime = (scene ? scene->RealTime() : 0) + static_cast<double>(seconds);
  }
}

}  // namespace engine
