/*
 * Checks how a text is cut into clusters and then into runs of neighbouring clusters drawn by the
 * same face. The table of cases uses the test fonts, so its results depend on which glyphs those
 * fonts have. The later tests read the break flags of single clusters or pass two small coverage
 * functions, the text face first and the emoji face second.
 */
#include "engine/render/TextRunSplitter.h"

#include <gtest/gtest.h>

#include "RenderTestSupport.h"

using namespace engine;

namespace {

struct ExpectedRun {
  RunFace face;
  std::string text;
};

struct RunCase {
  const char* name;
  const char* input;
  std::vector<ExpectedRun> runs;
};

std::ostream& operator<<(std::ostream& out, const RunCase& c) { return out << c.name; }

class RealFontRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(RealFontRuns, SplitsByTheFaceThatDrawsEachCluster) {
  const RunCase& c = GetParam();
  TextRunSplitter splitter(rendertest::Fonts());
  const auto runs = splitter.Runs(c.input);
  ASSERT_EQ(runs.size(), c.runs.size()) << c.name;
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].face, c.runs[i].face) << c.name << " run " << i;
    EXPECT_EQ(runs[i].text, c.runs[i].text) << c.name << " run " << i;
  }
}

constexpr RunFace T = RunFace::Text;
constexpr RunFace E = RunFace::Emoji;

// Neighbours with the same face share a run, as the two emoji of the first case do. The split
// literal in the joiner case ends the hex escape before b, which would otherwise be read as
// another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealFontRuns,
    ::testing::Values(
        RunCase{"CJK, emoji and Latin", "价格100元😀👍🏽 ok", {{T, "价格100元"}, {E, "😀👍🏽"}, {T, " ok"}}},
        RunCase{"selector asks for the emoji", "爱❤️你", {{T, "爱"}, {E, "❤️"}, {T, "你"}}},
        RunCase{"no text glyph falls back to the emoji face", "❤", {{E, "❤"}}},
        RunCase{"text star stays text, emoji star is emoji", "★⭐", {{T, "★"}, {E, "⭐"}}},
        RunCase{"keycap is one emoji, a digit is text", "1️⃣1", {{E, "1️⃣"}, {T, "1"}}},
        RunCase{"joined family and flags", "👨‍👩‍👧🇨🇳", {{E, "👨‍👩‍👧🇨🇳"}}},
        RunCase{"stray selectors and joiners vanish", "a\xEF\xB8\x8F\xE2\x80\x8D" "b\xE2\x80\x8D", {{T, "ab"}}},
        RunCase{"text selector keeps an emoji-capable digit as text", "#\xEF\xB8\x8E", {{T, "#"}}}));

TEST(TextRunSplitter, ClustersCarryBreakRules) {
  TextRunSplitter splitter(rendertest::Fonts());
  // Nine clusters, one per character here: index 4 is the space, 5 is b and 7 is the newline.
  const auto clusters = splitter.Clusters("好，(a b)\n😀");
  ASSERT_EQ(clusters.size(), 9u);
  EXPECT_TRUE(clusters[0].breakAnywhere);   // 好
  EXPECT_TRUE(clusters[1].noBreakBefore);   // ，
  EXPECT_TRUE(clusters[2].noBreakAfter);    // (
  EXPECT_FALSE(clusters[3].breakAnywhere);  // a
  EXPECT_TRUE(clusters[4].isSpace);
  EXPECT_TRUE(clusters[6].noBreakBefore);   // )
  EXPECT_TRUE(clusters[7].isNewline);
  EXPECT_EQ(clusters[8].face, RunFace::Emoji);
  EXPECT_TRUE(clusters[8].breakAnywhere);
}

TEST(TextRunSplitter, WithoutAnEmojiFaceEmojiAreDroppedNotBoxed) {
  // Neither function accepts U+1F600, so that cluster vanishes and the text on both sides closes
  // up into one run.
  TextRunSplitter splitter([](char32_t c) { return c < 0x2000 || (c >= 0x4E00 && c <= 0x9FFF); },
                           [](char32_t) { return false; });
  const auto runs = splitter.Runs("你好😀!");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "你好!");
}

TEST(TextRunSplitter, ATextBaseDoesNotSwallowWhatFollowsAJoiner) {
  // The joiner U+200D lies in neither range. It is dropped, yet it must not pull the emoji into
  // the run of a.
  TextRunSplitter splitter([](char32_t c) { return c < 0x80; }, [](char32_t c) { return c >= 0x1F000; });
  const auto runs = splitter.Runs("a\xE2\x80\x8D😀");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "a");
  EXPECT_EQ(runs[1].text, "😀");
}

}  // namespace
