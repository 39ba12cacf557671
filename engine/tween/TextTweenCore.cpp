#include "engine/tween/TextTweenCore.h"

#include <algorithm>
#include <cmath>

namespace engine {

TextTweenCore::TextTweenCore(Setter setter, std::string fullText, std::string startText)
    : set_(std::move(setter)), full_(std::move(fullText)), start_(std::move(startText)) {
  fullStarts_ = CodePointStarts(full_);
  startStarts_ = CodePointStarts(start_);
}

std::vector<size_t> TextTweenCore::CodePointStarts(const std::string& text) {
  std::vector<size_t> starts;
  starts.reserve(text.size() + 1);
  for (size_t i = 0; i < text.size(); ++i)
    // Continuation bytes (10xxxxxx) never begin a character; stray ones stay with the
    // character before them rather than split it.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 || i == 0) starts.push_back(i);
  starts.push_back(text.size());
  return starts;
}

void TextTweenCore::Apply(const TweenFrame& frame) {
  const size_t total = fullStarts_.size() - 1;
  const float eased = std::clamp(EvaluateEase(frame.ease, frame.t), 0.0f, 1.0f);
  // Rounded, so that float time landing a hair below a character's moment still shows it.
  size_t n = std::min(total, static_cast<size_t>(std::lround(eased * static_cast<float>(total))));
  if (eased >= 1) {
    // The end is the full text alone, even when the start text was longer.
    if (!showingFull_) current_ = full_;
    showingFull_ = true;
    shown_ = total;
  } else if (n != shown_ || showingFull_) {
    showingFull_ = false;
    shown_ = n;
    current_.assign(full_, 0, fullStarts_[n]);
    const size_t startCount = startStarts_.size() - 1;
    if (n < startCount) current_.append(start_, startStarts_[n], std::string::npos);
  }
  if (set_) set_(current_);
}

}  // namespace engine
