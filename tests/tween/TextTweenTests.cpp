// The typing tween: whole UTF-8 characters, from the blank text, with its callbacks.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "TweenFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// True when text is a sequence of whole UTF-8 characters.
bool WholeCharacters(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    // Plain char may be signed, and a negative lead byte would then pass the test for ASCII below.
    unsigned char lead = static_cast<unsigned char>(text[i]);
    // The high bits of the first byte give the length: 0xC3 >> 5 is 6, two bytes, and 0xE4 >> 4 is
    // 0xE, three bytes. A continuation byte matches no pattern and gives 0, which catches text
    // that starts in the middle of a character.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // The second test catches a last character that was cut short, and keeps the loop below inside
    // the string.
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

struct TypingCase {
  const char* name;
  std::string full;
  // Text the label shows before typing begins; it is also handed to the tween as its start.
  std::string start;
  int steps;  // of 0.1 s over a duration of steps / 10 s
  // The label after each step, so it needs exactly as many entries as there are steps.
  std::vector<std::string> shown;
};

class Typing : public TweenTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(Typing, RevealsWholeCharactersOnePerStep) {
  const TypingCase& c = GetParam();
  std::string label = c.start;
  std::vector<std::string> seen;
  // The cast comes before the division, as 3 / 10 in integers would be a duration of zero.
  DOText(node, [&](const std::string& s) { label = s; }, c.full, static_cast<float>(c.steps) / 10, c.start)
      .SetEase(Ease::Linear);
  for (int i = 0; i < c.steps; ++i) {
    scene->Step(0.1f);
    // Checked in every frame, and before the label is stored, so that a torn character is reported
    // at the step where it appears.
    ASSERT_TRUE(WholeCharacters(label)) << label;
    seen.push_back(label);
  }
  EXPECT_THAT(seen, ElementsAreArray(c.shown));
}

// Progress is counted in characters, not bytes: the mixed case has characters of one, four, two
// and three bytes and still shows one more per step. In the blank case each typed character takes
// the place of one dot, so after one step two dots are left, and after three none.
INSTANTIATE_TEST_SUITE_P(
    Texts, Typing,
    ::testing::Values(TypingCase{"chinese", "你好世界", "", 4, {"你", "你好", "你好世", "你好世界"}},
                      // The blank text the label starts from gives way character by character.
                      TypingCase{"from_blank", "你好世界", "...", 4, {"你..", "你好.", "你好世", "你好世界"}},
                      TypingCase{"mixed", "a😀é中", " ", 4, {"a", "a😀", "a😀é", "a😀é中"}},
                      // Two characters per step: never half of one.
                      TypingCase{"fast", "一二三四五六", "", 3, {"一二", "一二三四", "一二三四五六"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, TypingCallsUpdateEveryFrameAndCompletesOnce) {
  std::string label;
  int updates = 0, completions = 0;
  DOText(node, [&](const std::string& s) { label = s; }, "你好", 0.2f)
      .SetEase(Ease::Linear)
      .OnUpdate([&] { ++updates; })
      .OnComplete([&] { ++completions; });
  // The 0.2 s tween lives for two of these four frames; the other two must bring no further update
  // or completion.
  Steps(4);
  EXPECT_EQ(label, "你好");
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CompletingATypingTweenShowsTheWholeLineThenRunsItsCompletion) {
  std::string label = " ";
  std::vector<std::string> events;
  TweenHandle typing = DOText(node, [&](const std::string& s) { label = s; }, "一句完整的话", 6 / 15.0f, " ")
                           .SetEase(Ease::Linear)
                           .OnUpdate([&] { events.push_back("update:" + label); })
                           .OnComplete([&] { events.push_back("complete:" + label); });
  scene->Step(0.2f);  // half way: three of the six characters
  ASSERT_TRUE(typing.IsPlaying());
  // Completing early still gives one last update with the full line, and only then the completion.
  typing.Complete();  // a tap while typing
  EXPECT_FALSE(typing.IsPlaying());
  EXPECT_EQ(label, "一句完整的话");
  EXPECT_THAT(events, ElementsAre("update:一句完", "update:一句完整的话", "complete:一句完整的话"));
}

TEST_F(TweenTest, EmptyLineCompletesAtTheFirstFrame) {
  std::string label = "old";
  bool completed = false;
  // Even with nothing to type, the setter has to be called once, or the label would keep its old
  // text. The zero duration must also not be divided by on the way.
  DOText(node, [&](const std::string& s) { label = s; }, "", 0, " ").SetEase(Ease::Linear).OnComplete([&] {
    completed = true;
  });
  scene->Step(1 / 60.0f);
  EXPECT_TRUE(completed);
  EXPECT_EQ(label, "");
}

}  // namespace
}  // namespace engine::testing
