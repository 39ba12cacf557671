#pragma once
// Where automation lines come from: a script file read whole before the game starts, or a
// stream (stdin) read without blocking between frames, so that a window keeps drawing while no
// command is typed and nothing at the end of the process waits on the input.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/AutomationCommand.h"

namespace engine {

class CommandSource {
 public:
  enum class Status { Line, NotYet, Ended };
  virtual ~CommandSource() = default;
  // The next line when one is ready; with `block`, waits a little for one.
  virtual Status Next(std::string& line, bool block) = 0;
  // Names the source in messages ("run.txt", "stdin").
  virtual const std::string& Name() const = 0;
};

class ScriptSource : public CommandSource {
 public:
  // More than any script needs (the longest shipped one is a few kilobytes); a file past it is
  // taken for a mistake, such as a device that never ends.
  static constexpr size_t kMaxScriptBytes = 16u << 20;
  // How long a pipe or device may take to deliver the whole script.
  static constexpr int kReadSeconds = 5;

  ScriptSource(std::string name, std::string_view text);
  // Null, with a message naming the file, when it cannot be read, is a folder, is larger than
  // kMaxScriptBytes or does not end within kReadSeconds.
  static std::unique_ptr<ScriptSource> FromFile(const std::string& path, std::string& error);

  Status Next(std::string& line, bool block) override;
  const std::string& Name() const override { return name_; }

 private:
  std::string name_;
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

// Lines from a file descriptor (standard input by default), read with poll(2) and read(2): no
// thread and no stdio buffer holds the input, so ending the process never waits on it. A line
// longer than `maxLineBytes` is not kept whole: its first maxLineBytes + 1 bytes are delivered
// (enough for the parser to refuse it and to echo its beginning) and the rest is dropped as it
// arrives, up to its newline.
class StreamSource : public CommandSource {
 public:
  explicit StreamSource(int fd = 0, std::string name = "stdin", size_t maxLineBytes = AutomationCommand::kMaxLineBytes);
  Status Next(std::string& line, bool block) override;
  const std::string& Name() const override { return name_; }

 private:
  // Splits what was read into lines.
  void Take(std::string_view bytes);
  void EndLine();

  int fd_;
  std::string name_;
  size_t maxLineBytes_;
  std::string partial_;
  bool overlong_ = false;  // the current line passed the limit: the rest of it is dropped
  bool firstLine_ = true;
  bool ended_ = false;
  std::deque<std::string> lines_;
};

}  // namespace engine
