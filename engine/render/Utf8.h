#pragma once
// UTF-8 helpers. A byte that does not start a valid sequence counts as one code point
// (decoded as U+FFFD), so counting and cutting never split a sequence and never loop.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CodePoint {
  char32_t value;
  size_t offset;  // byte offset in the source text
  size_t length;  // bytes used
};

std::vector<CodePoint> DecodeUtf8(std::string_view text);
// Decodes the code point starting at offset; length receives the bytes it uses (at least 1).
char32_t DecodeUtf8At(std::string_view text, size_t offset, size_t* length);
void AppendUtf8(std::string& out, char32_t value);

size_t Utf8Length(std::string_view text);
// The first n code points of the text (all of it when it is shorter).
std::string Utf8Prefix(std::string_view text, size_t n);

}  // namespace engine
