#include "engine/core/BoundedJson.h"

namespace engine {

int BoundedJson::NestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > deepest) {
          deepest = depth;
          if (deepest > limit) return deepest;
        }
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return deepest;
}

std::string BoundedJson::Shorten(std::string_view text, size_t budget) {
  if (text.size() <= budget) return std::string(text);
  size_t keep = budget > 3 ? budget - 3 : 0;
  // Back to the start of a UTF-8 character.
  while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
  return std::string(text.substr(0, keep)) + "...";
}

std::string BoundedJson::WithoutLibraryTag(const std::string& message) {
  // "[json.exception.parse_error.101] parse error at line 1, column 3: ..." without its tag.
  if (message.rfind("[json.exception", 0) == 0)
    if (const size_t close = message.find("] "); close != std::string::npos) return message.substr(close + 2);
  return message;
}

}  // namespace engine
