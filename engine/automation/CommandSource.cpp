#include "engine/automation/CommandSource.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

namespace engine {

ScriptSource::ScriptSource(std::string name, const std::string& text) : name_(std::move(name)) {
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) lines_.push_back(line);
}

std::unique_ptr<ScriptSource> ScriptSource::FromFile(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read the script '" + path + "'";
    return nullptr;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return std::make_unique<ScriptSource>(path, text.str());
}

CommandSource::Status ScriptSource::Next(std::string& line, bool) {
  if (next_ >= lines_.size()) return Status::Ended;
  line = lines_[next_++];
  return Status::Line;
}

// Shared with the reader thread, which may outlive the source: a blocked read of stdin cannot
// be interrupted, so the thread is left to end with the process.
struct StreamSource::Shared {
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<std::string> lines;
  bool ended = false;
};

StreamSource::StreamSource() : shared_(std::make_shared<Shared>()) {
  std::thread([shared = shared_] {
    std::string line;
    while (std::getline(std::cin, line)) {
      std::lock_guard lock(shared->mutex);
      shared->lines.push_back(line);
      shared->ready.notify_one();
    }
    std::lock_guard lock(shared->mutex);
    shared->ended = true;
    shared->ready.notify_one();
  }).detach();
}

StreamSource::~StreamSource() = default;

CommandSource::Status StreamSource::Next(std::string& line, bool block) {
  std::unique_lock lock(shared_->mutex);
  // A bounded wait, so the caller still sees an interrupt while nobody types.
  if (block)
    shared_->ready.wait_for(lock, std::chrono::milliseconds(200),
                            [this] { return !shared_->lines.empty() || shared_->ended; });
  if (!shared_->lines.empty()) {
    line = std::move(shared_->lines.front());
    shared_->lines.pop_front();
    return Status::Line;
  }
  return shared_->ended ? Status::Ended : Status::NotYet;
}

}  // namespace engine
