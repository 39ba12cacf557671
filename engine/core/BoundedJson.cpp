/*
 * Scans raw JSON text without building a value, and trims text for messages. The depth count and
 * the number rewrite each make one forward pass that steps over strings, so brackets and digits
 * inside quotes are ignored. No state is kept between calls.
 */
#include "engine/core/BoundedJson.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

int BoundedJson::NestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  const char* at = text.data();
  const char* const end = at + text.size();
  while (at < end) {
    // Only brackets and strings matter; everything else is skipped a block at a time.
    const char c = *at++;
    if (c == '"') {
      for (;;) {
        const void* quote = std::memchr(at, '"', static_cast<size_t>(end - at));
        if (!quote) return deepest;
        const char* close = static_cast<const char*>(quote);
        // A quote preceded by an odd number of backslashes is escaped.
        size_t backslashes = 0;
        // The count stops at `at`, so it never runs back past the opening quote or an earlier
        // escaped one.
        for (const char* b = close; b > at && b[-1] == '\\'; --b) ++backslashes;
        at = close + 1;
        if (backslashes % 2 == 0) break;
      }
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) {
        deepest = depth;
        // With limit 100, the 101st open bracket returns 101 at once, enough for Parse to refuse
        // the text.
        if (deepest > limit) return deepest;
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

bool BoundedJson::QuoteOverflowingNumbers(std::string_view text, std::string& out) {
  std::string result;
  bool changed = false;
  size_t copied = 0;
  for (size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (c == '"') {
      // Past the string, escaped quotes included.
      for (++at; at < text.size() && text[at] != '"'; ++at)
        if (text[at] == '\\') ++at;
      ++at;
      continue;
    }
    if (c != '-' && (c < '0' || c > '9')) {
      ++at;
      continue;
    }
    size_t end = at + 1;
    while (end < text.size() && (std::strchr("0123456789+-.eE", text[end]) != nullptr) && text[end] != '\0') ++end;
    const std::string token(text.substr(at, end - at));
    // Only overflow gives infinity here; a tiny number such as 1e-400 stays as written.
    if (std::isinf(std::strtod(token.c_str(), nullptr))) {
      // In [1,1e309] this copies "[1,", then the quoted token; `copied` becomes 8 and the final
      // append adds "]".
      result.append(text.substr(copied, at - copied));
      result += '"' + token + '"';
      copied = end;
      changed = true;
    }
    at = end;
  }
  if (!changed) return false;
  result.append(text.substr(copied));
  out = std::move(result);
  return true;
}

std::string BoundedJson::Shorten(std::string_view text, size_t budget) {
  if (text.size() <= budget) return std::string(text);
  // text[keep] is the first byte dropped. With budget 10 and a two-byte character at bytes 6 and
  // 7, keep goes from 7 to 6.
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
