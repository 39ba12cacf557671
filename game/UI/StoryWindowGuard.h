#pragma once
// Remembers the one story window (a dialog or a chapter reward) that the story drivers have open
// and whose continuation has not run yet. The drivers keep no other state; without this, a
// second run in the same state (a level-up from an automatic tap, a shop closing) would open
// a second window whose continuation advances the story, or pays, a second time.
//
//   if (guard.Busy()) return;
//   guard.Open([&](auto done) { return controller->OpenDialog(dialog, done); }, [..] { ... });
#include <functional>
#include <memory>

#include "engine/core/Ref.h"

class Popup;

class StoryWindowGuard {
 public:
  using Continuation = std::function<void()>;
  using Launcher = std::function<Popup*(Continuation)>;

  StoryWindowGuard() : state_(std::make_shared<State>()) {}
  StoryWindowGuard(const StoryWindowGuard&) = delete;
  StoryWindowGuard& operator=(const StoryWindowGuard&) = delete;

  // A window opened through Open is still there, not closing, and has not run its
  // continuation.
  bool Busy() const;

  // Opens a window through the launcher, handing it a continuation that first frees the guard
  // and then runs `then` (once, however often it is called). Returns the window (nullptr when the launcher opened none; the guard
  // then stays free).
  Popup* Open(const Launcher& launcher, Continuation then);

  // Forgets the window (the driver's owner is going away).
  void Clear();

  // The one guard both story drivers (the main screen's and the money screen's) share: the story
  // has one place, so one story window at a time, whichever driver opened it.
  static StoryWindowGuard& Shared();

 private:
  struct State {
    engine::Ref<Popup> window;
    unsigned ticket = 0;  // which Open the window belongs to
  };
  std::shared_ptr<State> state_;
};
