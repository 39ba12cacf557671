/*
 * Checks UTF-8 counting, cutting, decoding and encoding, all in units of code points. Broken input
 * is not refused in these cases: a byte that does not fit counts as one point, and decoding
 * reports it as U+FFFD. The parameterised cases pin single cuts, and the later tests check the
 * functions against each other.
 */
#include "engine/render/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct PrefixCase {
  const char* text;
  size_t n;
  const char* expected;
};

// Test names stay printable: bytes outside ASCII are shown as hex.
std::ostream& operator<<(std::ostream& out, const PrefixCase& c) {
  static const char* digits = "0123456789ABCDEF";
  for (const char* p = c.text; *p; ++p) {
    // Must be unsigned: a plain char may be negative, and its shift would index before the digit
    // table. é prints as xC3xA9.
    const auto byte = static_cast<unsigned char>(*p);
    if (byte < 0x80) out << *p; else out << 'x' << digits[byte >> 4] << digits[byte & 15];
  }
  return out << "_n" << c.n;
}

class Utf8PrefixTest : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(Utf8PrefixTest, TakesWholeCodePoints) {
  const PrefixCase& c = GetParam();
  EXPECT_EQ(Utf8Prefix(c.text, c.n), c.expected);
}

// A count past the end gives the whole text. a你😀b cut at 3 keeps 1 + 3 + 4 = 8 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8PrefixTest,
    ::testing::Values(PrefixCase{"hello", 3, "hel"}, PrefixCase{"你好世界", 2, "你好"},
                      PrefixCase{"你好世界", 0, ""}, PrefixCase{"你好", 10, "你好"},
                      PrefixCase{"a你😀b", 3, "a你😀"}, PrefixCase{"😀😁", 1, "😀"},
                      PrefixCase{"é!", 1, "é"},
                      // A broken byte counts as one code point and is kept as it stands.
                      PrefixCase{"\x80你", 1, "\x80"}, PrefixCase{"\xE4\xB8", 1, "\xE4"},
                      PrefixCase{"", 3, ""}));

TEST(Utf8, LengthCountsCodePoints) {
  EXPECT_EQ(Utf8Length(""), 0u);
  EXPECT_EQ(Utf8Length("abc"), 3u);
  EXPECT_EQ(Utf8Length("金币x3"), 4u);
  EXPECT_EQ(Utf8Length("👨‍👩‍👧"), 5u);  // three people and two joiners
  EXPECT_EQ(Utf8Length("\xF0\x9F\x98"), 3u);  // truncated emoji: three broken bytes
  // Decoded without a check for the shortest form, C0 AF would give 0x2F, a slash.
  EXPECT_EQ(Utf8Length("\xC0\xAF"), 2u);     // overlong form is not a code point
}

TEST(Utf8, EveryPrefixOfAMixedStringIsValidAndGrowsByOneCodePoint) {
  const std::string text = "欢迎 to 小镇🎉！1️⃣";
  const size_t length = Utf8Length(text);
  std::string previous;
  // Goes one step past the length, where the prefix must stay the whole text; this is why the size
  // check below allows equality.
  for (size_t n = 0; n <= length + 1; ++n) {
    const std::string prefix = Utf8Prefix(text, n);
    EXPECT_EQ(text.compare(0, prefix.size(), prefix), 0) << n;
    EXPECT_EQ(Utf8Length(prefix), std::min(n, length)) << n;
    for (const CodePoint& point : DecodeUtf8(prefix)) EXPECT_NE(point.value, 0xFFFDu) << n;
    EXPECT_GE(prefix.size(), previous.size());
    previous = prefix;
  }
  EXPECT_EQ(previous, text);
}

TEST(Utf8, EncodeAndDecodeRoundTrip) {
  // These take 1, 2, 3, 3, 4 and 4 bytes; 0x10FFFF is the highest code point.
  const char32_t values[] = {0x41, 0xE9, 0x4E2D, 0xFF01, 0x1F600, 0x10FFFF};
  std::string text;
  for (char32_t v : values) AppendUtf8(text, v);
  const auto decoded = DecodeUtf8(text);
  ASSERT_EQ(decoded.size(), std::size(values));
  for (size_t i = 0; i < decoded.size(); ++i) EXPECT_EQ(decoded[i].value, values[i]);
  std::string surrogate;
  AppendUtf8(surrogate, 0xD800);
  // at() throws on an empty result, so appending nothing for a surrogate would fail too.
  EXPECT_EQ(DecodeUtf8(surrogate).at(0).value, 0xFFFDu);
}

}  // namespace
