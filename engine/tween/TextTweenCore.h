#pragma once
// Types a text: the shown string is the first n characters of the full text followed by what
// is left of the start text beyond n characters, n growing with the eased progress. Characters
// are UTF-8 code points, so a multi-byte character appears whole or not at all.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

class TextTweenCore : public TweenCore {
 public:
  using Setter = std::function<void(const std::string&)>;

  TextTweenCore(Setter setter, std::string fullText, std::string startText);

  void Start(bool relative) override {}
  void Apply(const TweenFrame& frame) override;

  const std::string& Current() const { return current_; }
  // Byte offsets where each code point of text begins, plus text.size() at the end.
  static std::vector<size_t> CodePointStarts(const std::string& text);

 private:
  Setter set_;
  std::string full_;
  std::string start_;
  std::vector<size_t> fullStarts_;
  std::vector<size_t> startStarts_;
  std::string current_;
  size_t shown_ = static_cast<size_t>(-1);
  bool showingFull_ = false;
};

}  // namespace engine
