#include "engine/automation/CommandSource.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace engine {

namespace {

// Editors on some systems begin a UTF-8 file with a byte-order mark; it is not part of the
// first command.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

ScriptSource::ScriptSource(std::string name, std::string_view text) : name_(std::move(name)) {
  text = WithoutByteOrderMark(text);
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines_.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

std::unique_ptr<ScriptSource> ScriptSource::FromFile(const std::string& path, std::string& error) {
  const std::string named = "the script '" + path + "'";
  // Not blocking: a named pipe that no program writes yet must not hold the start forever.
  const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    error = "cannot read " + named + ": " + std::strerror(errno);
    return nullptr;
  }
  struct stat info {};
  if (fstat(file.get(), &info) != 0) {
    error = "cannot read " + named + ": " + std::strerror(errno);
    return nullptr;
  }
  if (S_ISDIR(info.st_mode)) {
    error = named + " is a folder, not a file";
    return nullptr;
  }
  // A pipe or a device delivers as it likes: it gets a few seconds to end. A named pipe reports
  // its end only once a writer has come and gone, so a read of nothing before that is not the
  // end (poll says nothing until then).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kReadSeconds);
  std::string text;
  char chunk[65536];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      error = named + " did not end within " + std::to_string(kReadSeconds) +
              " seconds (a script is read whole before the game starts)";
      return nullptr;
    }
    pollfd wait{file.get(), POLLIN, 0};
    const int ready = poll(&wait, 1, static_cast<int>(left));
    if (ready < 0 && errno != EINTR) {
      error = "cannot read " + named + ": " + std::strerror(errno);
      return nullptr;
    }
    if (ready <= 0) continue;
    const ssize_t n = read(file.get(), chunk, sizeof chunk);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0) {
      error = "cannot read " + named + ": " + std::strerror(errno);
      return nullptr;
    }
    if (n == 0) break;
    if (text.size() + static_cast<size_t>(n) > kMaxScriptBytes) {
      error = named + " is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB, the most a script may hold";
      return nullptr;
    }
    text.append(chunk, static_cast<size_t>(n));
  }
  return std::make_unique<ScriptSource>(path, text);
}

CommandSource::Status ScriptSource::Next(std::string& line, bool) {
  if (next_ >= lines_.size()) return Status::Ended;
  line = std::move(lines_[next_++]);
  return Status::Line;
}

StreamSource::StreamSource(int fd, std::string name, size_t maxLineBytes)
    : fd_(fd), name_(std::move(name)), maxLineBytes_(maxLineBytes) {}

void StreamSource::EndLine() {
  std::string line = std::move(partial_);
  partial_.clear();
  overlong_ = false;
  if (firstLine_) {
    firstLine_ = false;
    if (std::string_view(line).starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
  }
  lines_.push_back(std::move(line));
}

void StreamSource::Take(std::string_view bytes) {
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, end);
    if (!overlong_) {
      // One byte past the limit is kept: the line is refused as too long, not cut to fit.
      const size_t room = maxLineBytes_ + 1 - partial_.size();
      partial_.append(piece.substr(0, room));
      overlong_ = piece.size() > room || partial_.size() > maxLineBytes_;
    }
    if (end == std::string_view::npos) return;
    EndLine();
    bytes.remove_prefix(end + 1);
  }
}

CommandSource::Status StreamSource::Next(std::string& line, bool block) {
  // A bounded wait, so the caller still sees a signal or a window event while nobody types.
  for (int round = 0; lines_.empty() && !ended_ && round < 2; ++round) {
    pollfd wait{fd_, POLLIN, 0};
    const int ready = poll(&wait, 1, block && round == 0 ? 200 : 0);
    if (ready < 0 && errno == EINTR) break;
    if (ready == 0) break;
    char chunk[65536];
    const ssize_t n = ready < 0 ? -1 : read(fd_, chunk, sizeof chunk);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) break;
    if (n > 0) {
      Take(std::string_view(chunk, static_cast<size_t>(n)));
      continue;
    }
    // The end of the input (or an error reading it, which ends it as well): a last line
    // without its newline still counts.
    if (!partial_.empty() || overlong_) EndLine();
    ended_ = true;
  }
  if (!lines_.empty()) {
    line = std::move(lines_.front());
    lines_.pop_front();
    return Status::Line;
  }
  return ended_ ? Status::Ended : Status::NotYet;
}

}  // namespace engine
