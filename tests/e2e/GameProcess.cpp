/*
 * Launches the game as a child process and holds a line-by-line conversation with it over two
 * pipes. Start opens the pipes and sets pid_; Send and Receive then share ReadLine, which keeps
 * bytes not yet handed out in buffered_. Quit, Kill and WaitForExit collect the ended process,
 * reset pid_ to -1 and close the pipes. Running() only tests pid_, so it stays true after the game
 * ends by itself, until one of those calls collects it.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace e2e {

GameProcess::GameProcess(std::filesystem::path binary, std::filesystem::path save, std::filesystem::path errorLog)
    : binary_(std::move(binary)), save_(std::move(save)), errorLog_(std::move(errorLog)) {}

GameProcess::~GameProcess() {
  if (Running()) Kill();
  CloseFiles();
}

bool GameProcess::Start(std::string& error) {
  int input[2], output[2];
  if (pipe(input) != 0 || pipe(output) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&files, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errorLog_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // The child keeps just the duplicates on its standard streams. If it still held input[1],
  // closing toGame_ would never give it end of input.
  for (int fd : {input[0], input[1], output[0], output[1]}) posix_spawn_file_actions_addclose(&files, fd);

  const std::string binary = binary_.string(), save = save_.string();
  std::vector<char*> arguments;
  arguments.push_back(const_cast<char*>(binary.c_str()));
  // `this->` is needed because the local vector hides the member of the same name.
  for (const std::string& argument : this->arguments) arguments.push_back(const_cast<char*>(argument.c_str()));
  for (const char* argument : {"--save", save.c_str()}) arguments.push_back(const_cast<char*>(argument));
  arguments.push_back(nullptr);
  const int spawned = posix_spawn(&pid_, binary.c_str(), &files, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  close(input[0]);
  // With this write end still open here, reading fromGame_ would never report end of file once the
  // game ended.
  close(output[1]);
  toGame_ = input[1];
  fromGame_ = output[0];
  fcntl(toGame_, F_SETFD, FD_CLOEXEC);
  fcntl(fromGame_, F_SETFD, FD_CLOEXEC);
  buffered_.clear();
  // posix_spawn returns its error number, so the message uses `spawned` and not errno.
  if (spawned != 0) {
    pid_ = -1;
    CloseFiles();
    error = "cannot start " + binary + ": " + std::strerror(spawned);
    return false;
  }
  return true;
}

std::string GameProcess::Send(const std::string& command, bool& ok) {
  ok = false;
  if (!Running()) return "";
  const std::string line = command + "\n";
  size_t written = 0;
  // A pipe may accept part of a line, so the rest is sent from where the last write stopped.
  while (written < line.size()) {
    const ssize_t n = write(toGame_, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return "";
    written += static_cast<size_t>(n);
  }
  std::string answer;
  ok = ReadLine(answer);
  return answer;
}

std::string GameProcess::Receive(bool& ok) {
  std::string answer;
  ok = Running() && ReadLine(answer);
  return answer;
}

// The deadline is set once, so output without a newline does not extend it. If "ok\n{" arrives,
// the line is "ok" and "{" waits in buffered_ for the next call.
bool GameProcess::ReadLine(std::string& line) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (const size_t end = buffered_.find('\n'); end != std::string::npos) {
      line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      Kill();
      return false;
    }
    pollfd wait{fromGame_, POLLIN, 0};
    const int ready = poll(&wait, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    // A timeout also loops back, and the check at the top then kills the game.
    if (ready <= 0) continue;
    char chunk[65536];
    const ssize_t n = read(fromGame_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;  // the game closed its output: it ended
    buffered_.append(chunk, static_cast<size_t>(n));
  }
}

int GameProcess::Quit() {
  if (!Running()) return -1;
  bool ok = false;
  Send("quit", ok);
  if (toGame_ >= 0) close(toGame_), toGame_ = -1;
  const int code = WaitForExit(std::chrono::duration_cast<std::chrono::milliseconds>(patience));
  // SIGKILL (9), for example, arrives as 265 and becomes -1.
  return code >= 256 ? -1 : code;  // ended by a signal: not an exit of its own
}

void GameProcess::Kill() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  pid_ = -1;
  CloseFiles();
}

void GameProcess::Signal(int signal) {
  if (pid_ > 0) kill(pid_, signal);
}

int GameProcess::WaitForExit(std::chrono::milliseconds limit) {
  if (!Running()) return -1;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    if (done < 0 || std::chrono::steady_clock::now() > deadline) {
      Kill();
      return -1;
    }
    usleep(2000);
  }
  // Once collected, the process id may be reused by the system, so it is forgotten before anything
  // can signal it.
  pid_ = -1;
  CloseFiles();
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? 256 + WTERMSIG(status) : -1;
}

// Can be called repeatedly, since closed descriptors are set to -1. Unread output is dropped.
void GameProcess::CloseFiles() {
  if (toGame_ >= 0) close(toGame_), toGame_ = -1;
  if (fromGame_ >= 0) close(fromGame_), fromGame_ = -1;
  buffered_.clear();
}

}  // namespace e2e
