#pragma once
// Where automation lines come from: a script file read at once, or a stream (stdin) read on
// a thread of its own so that a window keeps drawing while no command is typed.
#include <memory>
#include <string>
#include <vector>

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
  ScriptSource(std::string name, const std::string& text);
  // Null, with a message naming the file, when it cannot be read.
  static std::unique_ptr<ScriptSource> FromFile(const std::string& path, std::string& error);

  Status Next(std::string& line, bool block) override;
  const std::string& Name() const override { return name_; }

 private:
  std::string name_;
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

class StreamSource : public CommandSource {
 public:
  // Reads standard input.
  StreamSource();
  ~StreamSource() override;
  Status Next(std::string& line, bool block) override;
  const std::string& Name() const override { return name_; }

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::string name_ = "stdin";
};

}  // namespace engine
