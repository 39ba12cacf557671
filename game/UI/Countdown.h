#pragma once
// The minigames' countdown, as a routine of the window that runs it: it starts at `seconds` and
// loses one every second of game time while `paused` is false (a video is playing, the game has
// ended); `show` runs at the start and after every second, `expire` once when it goes below zero.
// The count and the flag stay the window's own fields, so time can be added or paused from
// outside at any moment.
#include <functional>

#include "engine/core/Routine.h"

engine::Routine PausableCountdown(int& timeLeft, bool& paused, int seconds, std::function<void()> show,
                                  std::function<void()> expire);
