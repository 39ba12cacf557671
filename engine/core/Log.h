#pragma once
// The log: every line goes to the platform sink (stderr) and to an in-memory ring that the
// in-game debug console shows.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // The most recent lines, oldest first (at most RingCapacity).
  static std::vector<LogEntry> Recent();
  static void ClearRecent();
  // Whether lines are also written to stderr (on by default; tests may turn it off).
  static void SetPlatformSinkEnabled(bool enabled);
  // Minimum level that reaches stderr (the ring keeps everything).
  static void SetPlatformSinkLevel(LogLevel level);
  // True when some line containing the text was logged since the last ClearRecent.
  static bool Contains(std::string_view text);
  // Errors logged since the process started (never reset), and the text of the last one.
  static unsigned long long ErrorCount();
  static std::string LastError();

  static constexpr size_t RingCapacity = 500;
};

}  // namespace engine
