// The story dialog window: the typewriter, the tap rules, the speakers and the end of a dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryTestSupport.h"

namespace storytest {
namespace {

// Code points of a UTF-8 text; -1 when it is not valid UTF-8 (a character cut in half).
int Characters(const std::string& text) {
  int count = 0;
  for (size_t i = 0; i < text.size();) {
    // As a signed char, a byte from 0x80 up would be negative and pass the test c < 0x80 as a
    // one-byte character.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The first byte tells the length: 0xxxxxxx is one byte, 110xxxxx two, 1110xxxx three and
    // 11110xxx four. Anything else, such as a continuation byte left over from a cut, gives 0. For
    // example 一 begins with 0xE4, and 0xE4 >> 4 is 0xE, so it takes three bytes.
    const size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A text that ends inside a character fails here, before the loop below could read past its
    // end.
    if (length == 0 || i + length > text.size()) return -1;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return -1;
    i += length;
    ++count;
  }
  return count;
}

// Opens dialogs through the controller and counts in done how often the end callback ran. Tests
// move time with Frame and Run, and give input with TapAnywhere.
class DialogUITest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    StartAt(20, 0);  // a chapter in which the main screen plays nothing
  }
  DialogUI* OpenDialog(PlotDialogData data) {
    Popup* window = controller->OpenDialog(data, [this] { ++done; });
    return window ? dynamic_cast<DialogUI*>(window) : nullptr;
  }
  static std::string Shown(DialogUI* dialog) { return dialog->dialogText->text; }

  int done = 0;
};

// Thirty characters, most of them three bytes long, one of them four.
const std::string kLongLine = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九😀";

TEST_F(DialogUITest, TheTypewriterShowsFifteenWholeCharactersASecond) {
  // The line is 29 x 3 + 4 = 91 bytes long, so a typewriter that counted bytes would take far
  // longer than two seconds and would cut characters on the way.
  ASSERT_EQ(Characters(kLongLine), 30);
  DialogUI* dialog = OpenDialog({PlotDialogType::girl, {kLongLine}});
  ASSERT_NE(dialog, nullptr);
  EXPECT_FLOAT_EQ(DialogUI::TypingSeconds(kLongLine), 2.0f);
  std::vector<int> seen;
  for (int i = 0; i < 64; ++i) {
    Frame();
    const int shown = Characters(Shown(dialog));
    ASSERT_GE(shown, 0) << "a character was cut: " << Shown(dialog);
    // From the blank text ("-" here) the line's start takes its place.
    if (Shown(dialog) != "-") {
      // The comparison covers as many bytes as are shown, so the shown text has to be a prefix of
      // the line.
      EXPECT_EQ(kLongLine.compare(0, Shown(dialog).size(), Shown(dialog)), 0) << "the start of the line";
    }
    seen.push_back(shown);
  }
  EXPECT_NEAR(seen.back(), 15, 1) << "after one second";
  EXPECT_FALSE(dialog->TipShown());
  // Added to the second or so spent in the loop, this passes the two seconds that the line needs.
  Run(1.05f);
  EXPECT_EQ(Shown(dialog), kLongLine);
  EXPECT_TRUE(dialog->TipShown()) << "the tip is shown exactly when the line is complete";
}

// A tap completes a line that is still being typed and moves on only from a complete one. A quick
// double tap therefore skips the typing of one line but never the line itself.
TEST_F(DialogUITest, ATapWhileTypingShowsTheLineAndOnlyTheNextTapGoesOn) {
  DialogUI* dialog = OpenDialog({PlotDialogType::girl, {kLongLine, "第二句"}});
  Run(0.5f);
  // Makes sure the tap falls into the typing: half a second shows about 7 of the 30 characters.
  ASSERT_NE(Shown(dialog), kLongLine);
  TapAnywhere();
  EXPECT_EQ(Shown(dialog), kLongLine);
  EXPECT_TRUE(dialog->TipShown());
  EXPECT_EQ(dialog->lineIndex, 0);

  TapAnywhere();  // the very next frame: a quick double tap
  EXPECT_EQ(dialog->lineIndex, 1);
  EXPECT_FALSE(dialog->TipShown());
  EXPECT_NE(Shown(dialog), "第二句") << "the second line is being typed";
  EXPECT_EQ(done, 0);
}

// No frame runs before the first check, so the tip must already be there when the window opens.
// One tap then moves on, where a line still being typed needs two.
TEST_F(DialogUITest, AnEmptyLineIsCompleteAtOnce) {
  DialogUI* dialog = OpenDialog({PlotDialogType::girl, {"", "下一句"}});
  EXPECT_TRUE(dialog->TipShown());
  EXPECT_EQ(Shown(dialog), "");
  TapAnywhere();
  EXPECT_EQ(dialog->lineIndex, 1);
}

// The callback runs before OpenDialog returns, yet the window is still returned. A caller must not
// rely on having the pointer when its callback runs.
TEST_F(DialogUITest, ADialogWithoutLinesEndsInsideItsOpening) {
  DialogUI* dialog = OpenDialog({PlotDialogType::mother, {}});
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(dialog->IsClosing());
}

TEST_F(DialogUITest, AfterTheLastLineTheCallbackRunsOnceAndTheWindowGoes) {
  DialogUI* dialog = OpenDialog({PlotDialogType::pancake, {"好"}});
  // The Ref turns false when the node is destroyed, so it can be tested at the end, when the plain
  // pointer may no longer be used.
  engine::Ref<engine::Node> window(&dialog->node());
  TapAnywhere();  // completes the line
  EXPECT_EQ(done, 0);
  TapAnywhere();  // past the last line
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(dialog->IsClosing());
  // The window still exists during the destroy delay, and taps in that time must not run the
  // callback again.
  TapAnywhere();
  TapAnywhere();
  EXPECT_EQ(done, 1);
  Run(0.6f);
  EXPECT_FALSE(window) << "destroyed after the destroy delay";
}

TEST_F(DialogUITest, ADialogChainedFromTheCallbackLiesOnTopAndIgnoresTheTapThatOpenedIt) {
  DialogUI* second = nullptr;
  Popup* first = controller->OpenDialog({PlotDialogType::girl, {"一"}}, [&] {
    second = dynamic_cast<DialogUI*>(controller->OpenDialog({PlotDialogType::mother, {"二"}}, [] {}));
  });
  TapAnywhere();
  TapAnywhere();
  ASSERT_NE(second, nullptr);
  EXPECT_GT(second->node().SiblingIndex(), first->node().SiblingIndex());
  EXPECT_EQ(second->lineIndex, 0);
  // If the tap that opened the second dialog had counted for it too, its line would be complete
  // and the tip shown.
  EXPECT_FALSE(second->TipShown());
  // One character at fifteen a second takes about 0.07 s, so 0.1 s is enough.
  Run(0.1f);
  EXPECT_EQ(Shown(second), "二") << "typed on its own";
  EXPECT_TRUE(second->TipShown());
}

// The type is an int so that a number outside the known speakers can be tried as well.
struct SpeakerCase {
  int type;
  const char* portrait;  // nullptr: none
  const char* name;
};

class SpeakerTest : public DialogUITest, public ::testing::WithParamInterface<SpeakerCase> {};

// The window is made straight from its template, which leaves room to set the name text before
// ShowDialog runs. An unknown speaker must leave that text as it was.
TEST_P(SpeakerTest, EachSpeakerShowsItsPortraitAndName) {
  engine::Node* node = Library().Instantiate("windows/DialogUI", PopupRoot());
  ASSERT_NE(node, nullptr);
  node->SetActive(true);
  auto* dialog = node->GetComponent<DialogUI>();
  dialog->nameText->text = "template name";
  dialog->ShowDialog({static_cast<PlotDialogType>(GetParam().type), {"行"}}, [] {});
  // Collecting every active portrait also catches a second one left on beside the right one.
  std::vector<std::string> shown;
  for (engine::Node* portrait : {dialog->girlImage, dialog->girl2Image, dialog->motherImage, dialog->pancakeImage})
    if (portrait->ActiveSelf()) shown.push_back(portrait->name);
  const std::vector<std::string> expected =
      GetParam().portrait ? std::vector<std::string>{GetParam().portrait} : std::vector<std::string>{};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(dialog->nameText->text, GetParam().name);
}

// Types 0 and 3 have different portraits but share one name. Type 7 matches no speaker.
INSTANTIATE_TEST_SUITE_P(Speakers, SpeakerTest,
                         ::testing::Values(SpeakerCase{0, "girlImage", "Girl"}, SpeakerCase{3, "girl2Image", "Girl"},
                                           SpeakerCase{1, "motherImage", "Mother"},
                                           SpeakerCase{2, "pancakeImage", "Pancake"},
                                           SpeakerCase{7, nullptr, "template name"}));

// The glow and the name tag stand on the speaker's side, for every speaker and after a speaker
// of the other side.
TEST_F(DialogUITest, TheGlowAndTheNameTagStandOnTheSpeakersSide) {
  struct Case {
    PlotDialogType speaker;
    bool onRight;
  };
  // The order changes sides four times and stays on one side once, from mother to pancake.
  const Case cases[] = {{PlotDialogType::girl, false},   {PlotDialogType::pancake, true},
                        {PlotDialogType::girl2, false},  {PlotDialogType::mother, true},
                        {PlotDialogType::pancake, true}, {PlotDialogType::girl, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.speaker));
    DialogUI* dialog = OpenDialog({c.speaker, {"一句"}});
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->speakerGlow, nullptr);
    ASSERT_NE(dialog->nameTag, nullptr);
    Frame();
    engine::Node* portrait = nullptr;
    for (engine::Node* p : {dialog->girlImage, dialog->girl2Image, dialog->motherImage, dialog->pancakeImage})
      if (p->ActiveSelf()) portrait = p;
    ASSERT_NE(portrait, nullptr);
    const float middle = 360;
    EXPECT_EQ(portrait->WorldRect().Center().x > middle, c.onRight);
    EXPECT_FLOAT_EQ(dialog->speakerGlow->WorldRect().Center().x, portrait->WorldRect().Center().x);
    // The tag is judged by its inner edge, not its centre, so no part of it may reach across the
    // middle.
    const engine::Rect tag = dialog->nameTag->WorldRect();
    if (c.onRight)
      EXPECT_GT(tag.x, middle) << "the tag lies in the right half";
    else
      EXPECT_LT(tag.Right(), middle) << "the tag lies in the left half";
    // The first tap completes the only line and the second ends the dialog, so the next speaker
    // does not open over a dialog still in progress.
    TapAnywhere();
    TapAnywhere();
    Run(0.5f);
  }
}

}  // namespace
}  // namespace storytest
