/*
 * Records each line in a bounded in-memory queue, counts errors and optionally prints to stderr.
 * The queue, the error count and the last error share one mutex, which writers and readers both
 * take.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
// A function-local static is built on first use, so logging also works from the initialisers of
// other static objects.
std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
std::deque<LogEntry>& Ring() {
  static std::deque<LogEntry> ring;
  return ring;
}
bool sinkEnabled = true;
LogLevel sinkLevel = LogLevel::Info;
unsigned long long errorCount = 0;
std::string lastError;
// The last error's text is kept short: it is quoted in reports, never dumped whole.
constexpr size_t kLastErrorLength = 300;
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(LogMutex());
  auto& ring = Ring();
  ring.push_back(LogEntry{level, std::string(text)});
  while (ring.size() > RingCapacity) ring.pop_front();
  if (level == LogLevel::Error) {
    ++errorCount;
    // Cuts only this copy; the ring entry pushed above keeps the full text.
    lastError.assign(text.substr(0, kLastErrorLength));
  }
  // Relies on the declaration order of LogLevel: with the sink level at Warning, Info lines stay
  // in the ring but are not printed.
  if (sinkEnabled && level >= sinkLevel)
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

// Returns a copy made under the lock, so the caller can walk it while other threads keep logging.
std::vector<LogEntry> Log::Recent() {
  std::lock_guard lock(LogMutex());
  return {Ring().begin(), Ring().end()};
}

void Log::ClearRecent() {
  std::lock_guard lock(LogMutex());
  Ring().clear();
}

void Log::SetPlatformSinkEnabled(bool enabled) { sinkEnabled = enabled; }
void Log::SetPlatformSinkLevel(LogLevel level) { sinkLevel = level; }

bool Log::Contains(std::string_view text) {
  std::lock_guard lock(LogMutex());
  for (const auto& e : Ring())
    if (e.text.find(text) != std::string::npos) return true;
  return false;
}

unsigned long long Log::ErrorCount() {
  std::lock_guard lock(LogMutex());
  return errorCount;
}

std::string Log::LastError() {
  std::lock_guard lock(LogMutex());
  return lastError;
}

}  // namespace engine
