/*
 * Counts down by re-reading the caller's variables once a second, so timeLeft and paused must
 * outlive the routine.
 */
#include "UI/Countdown.h"

#include <utility>

engine::Routine PausableCountdown(int& timeLeft, bool& paused, int seconds, std::function<void()> show,
                                  std::function<void()> expire) {
  timeLeft = seconds;
  paused = false;
  show();
  co_await engine::Seconds{1.0f};
  while (true) {
    if (!paused) {
      timeLeft -= 1;
      // Zero is still shown: with seconds = 3, show runs for 3, 2, 1 and 0, and expire follows one
      // second later.
      if (timeLeft < 0) {
        expire();
        co_return;
      }
    }
    show();
    co_await engine::Seconds{1.0f};
  }
}
