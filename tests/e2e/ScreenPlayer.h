#pragma once
// The hands, eyes and clock of a player driving the game binary: looks at the screen (`tree`)
// and the numbers (`state`), taps and drags nodes, lets game time pass, and counts the game
// time it has played. Every command must be answered "ok" (or with JSON for the looks): an
// error answer, under the strict option any error the game logs, is a game fault and ends the
// play with GameFault.
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "Screen.h"

namespace e2e {

// The game answered a command with an error, died, or stopped answering.
struct GameFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Thrown from `beforeTime` when the test has killed the game and started it again: whatever the
// player was doing is over, and play goes on from what the new screen shows.
struct GameRestarted {};

class ScreenPlayer {
 public:
  static constexpr int FramesPerSecond = 60;
  // A drag's press, its moves and its release take this many frames (the automation moves the
  // pointer once a frame).
  static constexpr int DragFrames = 11;

  explicit ScreenPlayer(GameProcess& game) : game_(game) {}

  const Screen& Look();
  const nlohmann::json& State();
  // The last look and the last numbers, without asking again.
  const Screen& Seen() const { return screen_; }
  const nlohmann::json& Known() const { return state_; }

  void Tap(const std::string& path);
  void Drag(const std::string& path, Point to);
  // Game time passes: the player watches, reads or thinks.
  void Wait(double seconds);

  // A line of the player's own in the trace (why it does what it does).
  void Note(const std::string& text) {
    if (trace) *trace << Seconds() << " # " << text << "\n";
  }

  // Game seconds played, counted from the frames the commands ran.
  double Seconds() const { return static_cast<double>(frames_) / FramesPerSecond; }
  long Taps() const { return taps_; }

  // Runs before every command that lets time pass (a test kills the game from here).
  std::function<void()> beforeTime;
  // When set, every command is written here with the game time it was sent at (for a person
  // finding out why a run went wrong; looks are noted without their answers).
  std::ostream* trace = nullptr;

 private:
  std::string Send(const std::string& command);

  GameProcess& game_;
  Screen screen_;
  nlohmann::json state_;
  long long frames_ = 0;
  long taps_ = 0;
};

}  // namespace e2e
