/*
 * Converts between UTF-8 bytes and code points. Decoding, counting and cutting all step through
 * DecodeUtf8At, so they agree on where each code point ends, even in malformed text. Its length
 * starts at 1 and grows only after full validation, so a bad sequence advances by one byte.
 */
#include "engine/render/Utf8.h"

namespace engine {

// The offset must be below the text's size, as the lead byte is read unchecked.
char32_t DecodeUtf8At(std::string_view text, size_t offset, size_t* length) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  const unsigned char lead = bytes[offset];
  *length = 1;
  if (lead < 0x80) return lead;
  size_t need;
  char32_t value;
  char32_t minimum;
  // The minimum is the smallest value that needs this many bytes; it exposes overlong forms such
  // as C0 80, which decodes to 0.
  if ((lead & 0xE0) == 0xC0) { need = 1; value = lead & 0x1F; minimum = 0x80; }
  else if ((lead & 0xF0) == 0xE0) { need = 2; value = lead & 0x0F; minimum = 0x800; }
  else if ((lead & 0xF8) == 0xF0) { need = 3; value = lead & 0x07; minimum = 0x10000; }
  else return 0xFFFD;
  if (offset + need >= size) return 0xFFFD;  // truncated sequence
  for (size_t i = 1; i <= need; ++i) {
    const unsigned char next = bytes[offset + i];
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    // Each continuation byte adds six bits: E2 AD 90 goes 2, AD, 2B50 (⭐).
    value = (value << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are invalid.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0xFFFD;
  *length = need + 1;
  return value;
}

std::vector<CodePoint> DecodeUtf8(std::string_view text) {
  std::vector<CodePoint> out;
  // A code point uses at least one byte, so this is enough.
  out.reserve(text.size());
  for (size_t offset = 0; offset < text.size();) {
    size_t length;
    const char32_t value = DecodeUtf8At(text, offset, &length);
    out.push_back(CodePoint{value, offset, length});
    offset += length;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t value) {
  // Values that UTF-8 cannot carry are written as U+FFFD.
  if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) value = 0xFFFD;
  if (value < 0x80) {
    out.push_back(static_cast<char>(value));
  } else if (value < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (value >> 6)));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  } else if (value < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (value >> 12)));
    out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (value >> 18)));
    out.push_back(static_cast<char>(0x80 | ((value >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  }
}

size_t Utf8Length(std::string_view text) {
  size_t count = 0;
  for (size_t offset = 0; offset < text.size(); ++count) {
    size_t length;
    DecodeUtf8At(text, offset, &length);
    offset += length;
  }
  return count;
}

std::string Utf8Prefix(std::string_view text, size_t n) {
  size_t offset = 0;
  // Stops at whichever comes first, n code points or the end.
  for (size_t count = 0; count < n && offset < text.size(); ++count) {
    size_t length;
    DecodeUtf8At(text, offset, &length);
    offset += length;
  }
  return std::string(text.substr(0, offset));
}

}  // namespace engine
