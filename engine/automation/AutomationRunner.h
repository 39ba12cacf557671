#pragma once
// Runs automation commands against the running game, between frames. The frame loop calls
// Pump before each frame (it runs commands until one needs time to pass) and FrameDone after
// it; so a script runs in simulated time headless and in real time in a window.
//
// Output: each command answers one line on `out` once it is done: "ok", or the JSON of tree
// and state. A command that cannot run (unknown, malformed, a path that matches nothing, a tap
// while paused, a screenshot that cannot be written) changes nothing and prints one line on
// `errors`: "SOURCE:LINE: COMMAND: what is wrong". A script stops at its first error and
// Failed() turns true; interactive input goes on, and answers {"error": ...} on `out` too, so
// whoever drives it gets one reply per command.
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/automation/AutomationCommand.h"
#include "engine/automation/CommandSource.h"

namespace engine {

class Scene;

// What the runner needs of the application.
class AutomationHost {
 public:
  virtual ~AutomationHost() = default;
  virtual Scene& GameScene() = 0;
  virtual bool IsPaused() const = 0;
  virtual void SetPaused(bool paused) = 0;
  virtual bool SaveScreenshot(const std::string& file, std::string& error) = 0;
  virtual nlohmann::json StateJson() = 0;
  virtual void RequestQuit() = 0;
};

class AutomationRunner {
 public:
  enum class Mode { Script, Interactive };
  // Steps of a drag: one pointer move per frame.
  static constexpr int DragSteps = 10;

  AutomationRunner(AutomationHost& host, std::unique_ptr<CommandSource> source, Mode mode, std::ostream& out,
                   std::ostream& errors);

  // Runs commands until one has to wait for frames, no line is ready (with `block`, waits for
  // one), or the commands end.
  void Pump(bool block);
  // A frame, or a paused tick in which the scene did not step, took `seconds`.
  void FrameDone(double seconds);

  // Strict runs: an error logged after the first `since` errors of the process (by default from
  // its start on) fails the run at once, naming the command during which it came. A script that
  // taps a button whose window is missing cannot pass.
  void FailOnLoggedErrors(bool on, unsigned long long since = 0) {
    failOnLoggedErrors_ = on;
    errorsSeen_ = since;
  }

  bool Waiting() const { return wait_ != WaitKind::None; }
  // No command will run any more: the input ended, `quit` ran, or a script failed.
  bool Ended() const { return ended_; }
  bool Failed() const { return failed_; }
  bool QuitRequested() const { return quit_; }

 private:
  enum class WaitKind { None, Frames, Seconds, InputDispatched };

  void Execute(const AutomationCommand& command);
  void Fail(int line, std::string_view text, const std::string& message);
  void Complete(const std::string& reply);
  void Reply(const std::string& line);
  // True (after failing the run) when a new error was logged in a strict run.
  bool FailedOnLoggedError();

  AutomationHost& host_;
  std::unique_ptr<CommandSource> source_;
  Mode mode_;
  std::ostream& out_;
  std::ostream& errors_;
  int lineNumber_ = 0;
  WaitKind wait_ = WaitKind::None;
  long framesLeft_ = 0;
  double secondsLeft_ = 0;
  bool ended_ = false;
  bool failed_ = false;
  bool quit_ = false;
  bool failOnLoggedErrors_ = false;
  unsigned long long errorsSeen_ = 0;
  int commandLine_ = 0;
  std::string commandText_ = "(start-up)";
};

}  // namespace engine
