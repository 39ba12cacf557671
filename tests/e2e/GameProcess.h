#pragma once
// The real game binary run headless under the automation interface, talked to through pipes:
// one command line in, one answer line out ("ok", the JSON of `tree` and `state`, or
// {"error": ...} when a command cannot run or, under --strict, when the game logged an error).
// It can be ended cleanly (`quit`) or killed at once, as a phone kills an app.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

class GameProcess {
 public:
  // `errorLog` collects the game's standard error (its log and the automation's notes).
  GameProcess(std::filesystem::path binary, std::filesystem::path save, std::filesystem::path errorLog);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // What the game is started with besides --save: headless, automation on stdin, strict. A
  // test may run a script instead (its answers still come one line each).
  std::vector<std::string> arguments{"--headless", "--automation", "--strict"};

  // Starts the game on the save; false (with `error`) when it cannot be started.
  bool Start(std::string& error);
  bool Running() const { return pid_ > 0; }

  // Sends one command and returns its answer line. An empty optional-like result is reported
  // by `ok` false: the game ended, closed its output, or took longer than `patience` of real
  // time to answer (then it is killed).
  std::string Send(const std::string& command, bool& ok);
  // The next answer line without sending anything (a script's answers), as Send reads it.
  std::string Receive(bool& ok);

  // `quit`, then waits for the process; its exit code (-1 when it did not exit by itself).
  int Quit();
  // SIGKILL and wait: the game gets no chance to save.
  void Kill();
  // Sends a signal and leaves the process running.
  void Signal(int signal);
  // Waits up to `limit` for the process to end, its input left as it is: its exit code, 256 +
  // the signal that killed it, or -1 when it was still running (then it is killed).
  int WaitForExit(std::chrono::milliseconds limit);

  std::chrono::seconds patience{120};

 private:
  bool ReadLine(std::string& line);
  void CloseFiles();

  std::filesystem::path binary_, save_, errorLog_;
  pid_t pid_ = -1;
  int toGame_ = -1;
  int fromGame_ = -1;
  std::string buffered_;
};

}  // namespace e2e
