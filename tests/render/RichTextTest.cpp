/*
 * Checks that tagged text is split into styled spans, and that stripping, counting and cutting
 * such text agree on which characters are drawn. The parse cases start from one base style, so
 * whatever a tag does not change must come out as in that base. Lengths and cut positions are in
 * characters, not bytes, which the Chinese samples make visible. The last test joins the two
 * halves: it cuts a text, parses the piece and compares the characters with a cut of the plain
 * text.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

#include "engine/render/SdlColor.h"
#include "engine/render/Utf8.h"

using namespace engine;

namespace {

const RichTextStyle Base{SDL_Color{255, 255, 255, 255}, false, 28};

// One expected span: text, colour as "#RRGGBBAA", bold, size.
struct Span {
  std::string text;
  // Compared as a string with the result of ColorToHex, so it needs upper case and an alpha part:
  // "#00ff0080" in the input is expected as "#00FF0080".
  std::string color;
  bool bold;
  int size;
};

struct ParseCase {
  const char* name;
  const char* input;
  std::vector<Span> spans;
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name.
std::ostream& operator<<(std::ostream& out, const ParseCase& c) { return out << c.name; }

class RichTextParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParseTest, GivesTheSpans) {
  const ParseCase& c = GetParam();
  const auto spans = RichText::Parse(c.input, Base);
  // An ASSERT, because the loop indexes both lists by the same i.
  ASSERT_EQ(spans.size(), c.spans.size()) << c.name;
  for (size_t i = 0; i < spans.size(); ++i) {
    EXPECT_EQ(spans[i].text, c.spans[i].text) << c.name << " span " << i;
    EXPECT_EQ(ColorToHex(spans[i].style.color), c.spans[i].color) << c.name << " span " << i;
    EXPECT_EQ(spans[i].style.bold, c.spans[i].bold) << c.name << " span " << i;
    EXPECT_EQ(spans[i].style.size, c.spans[i].size) << c.name << " span " << i;
  }
}

// The base style's colour as hex. The two have to change together.
const char* W = "#FFFFFFFF";

// A closing tag ends the latest open tag of its own kind, so after the inner blue the text is red
// again. A tag that is refused stays in the text, and so does its closing tag, as nothing of that
// kind is open.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParseTest,
    ::testing::Values(
        ParseCase{"plain", "你好 world", {{"你好 world", W, false, 28}}},
        ParseCase{"colour", "a<color=#FF0000>红</color>b",
                  {{"a", W, false, 28}, {"红", "#FF0000FF", false, 28}, {"b", W, false, 28}}},
        ParseCase{"colour with alpha, lower case", "<color=#00ff0080>x</color>", {{"x", "#00FF0080", false, 28}}},
        ParseCase{"bold", "<b>粗</b>体", {{"粗", W, true, 28}, {"体", W, false, 28}}},
        ParseCase{"size", "<size=40>大</size>", {{"大", W, false, 40}}},
        ParseCase{"nested",
                  "<color=#FF0000>r<b>rb<size=50>rbs</size></b><color=#0000FF>blue</color>r</color>",
                  {{"r", "#FF0000FF", false, 28},
                   {"rb", "#FF0000FF", true, 28},
                   {"rbs", "#FF0000FF", true, 50},
                   {"blue", "#0000FFFF", false, 28},
                   {"r", "#FF0000FF", false, 28}}},
        ParseCase{"crossed closes end their own kind", "<b><color=#FF0000>x</b>y</color>z",
                  {{"x", "#FF0000FF", true, 28}, {"y", "#FF0000FF", false, 28}, {"z", W, false, 28}}},
        ParseCase{"unclosed tag applies to the end", "a<b>bc", {{"a", W, false, 28}, {"bc", W, true, 28}}},
        ParseCase{"close without open is text", "a</b>c</color>", {{"a</b>c</color>", W, false, 28}}},
        ParseCase{"unknown tag is text", "<i>x</i>", {{"<i>x</i>", W, false, 28}}},
        ParseCase{"bad colour is text", "<color=#12>x</color>", {{"<color=#12>x</color>", W, false, 28}}},
        ParseCase{"bad size is text", "<size=abc>x<size=0>y</size>", {{"<size=abc>x<size=0>y</size>", W, false, 28}}},
        ParseCase{"huge size is text", "<size=99999>x", {{"<size=99999>x", W, false, 28}}},
        ParseCase{"lone bracket is text", "1 < 2 and <b", {{"1 < 2 and <b", W, false, 28}}},
        ParseCase{"bracket before a tag", "<<b>x</b>", {{"<", W, false, 28}, {"x", W, true, 28}}},
        ParseCase{"empty tags draw nothing", "<b></b>", {}},
        ParseCase{"quoted value and upper-case name", "<COLOR=\"#00FF00\">g</COLOR>", {{"g", "#00FF00FF", false, 28}}},
        ParseCase{"colour name", "<color=yellow>y</color>", {{"y", "#FFFF00FF", false, 28}}}));

TEST(RichText, StripTagsKeepsWhatIsDrawn) {
  // The last closing tag has no partner, so it counts as drawn text and stays.
  EXPECT_EQ(RichText::StripTags("<color=#FF0000>金币</color> x<b>3</b> </b>"), "金币 x3 </b>");
  EXPECT_EQ(RichText::VisibleLength("<color=#FF0000>金币</color>x3"), 4u);
}

struct PrefixCase {
  size_t n;
  const char* expected;
};

std::ostream& operator<<(std::ostream& out, const PrefixCase& c) { return out << "n=" << c.n; }

class RichTextPrefixTest : public ::testing::TestWithParam<PrefixCase> {};

// A closing tag directly after the last kept character is included, but an opening tag only once a
// character inside it is kept. So 2 ends before the colour tag, 3 leaves it open and 4 closes it.
// A count past the end gives the whole text.
TEST_P(RichTextPrefixTest, CutsAfterDrawnCharactersAndKeepsTags) {
  const char* text = "获得<color=#FFD700>金币</color>啦";
  EXPECT_EQ(RichText::VisiblePrefix(text, GetParam().n), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RichTextPrefixTest,
                         ::testing::Values(PrefixCase{0, ""}, PrefixCase{1, "获"}, PrefixCase{2, "获得"},
                                           PrefixCase{3, "获得<color=#FFD700>金"},
                                           PrefixCase{4, "获得<color=#FFD700>金币</color>"},
                                           PrefixCase{5, "获得<color=#FFD700>金币</color>啦"},
                                           PrefixCase{9, "获得<color=#FFD700>金币</color>啦"}));

TEST(RichText, PrefixOfATypedTextParsesToTheTypedCharacters) {
  const std::string text = "<b>你<size=40>好</size></b>，<color=#FF0000>世界</color>";
  // Five characters are drawn, so 0 and 6 cover the empty prefix and a count past the end.
  for (size_t n = 0; n <= 6; ++n) {
    std::string drawn;
    for (const auto& span : RichText::Parse(RichText::VisiblePrefix(text, n), Base)) drawn += span.text;
    EXPECT_EQ(drawn, Utf8Prefix("你好，世界", n)) << n;
  }
}

}  // namespace
