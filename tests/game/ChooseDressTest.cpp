// The dress-up step: the questions, the glove, the outcome and the story step it moves.
#include <gtest/gtest.h>

#include "ProbeWindow.h"
#include "StoryTestSupport.h"
#include "UI/Popup/ChooseDressUI.h"
#include "UI/ClickCalls.h"
#include "UI/TutorialHighlight.h"
#include "engine/template/WindowOpener.h"
#include "engine/ui/Text.h"

namespace storytest {
namespace {

using engine::Node;

// The first question has exactly ten characters, so at ten a second it types for one second; the
// others are short to keep the tests quick. Each wrong part starts with its own space because the
// parts are joined without a separator and put in place of {0}: " top" and " shoes" give "not
// quite:" + " top shoes" + " again".
constexpr const char* kDressTexts = R"({
  "dress.question1": "0123456789", "dress.question2": "q2", "dress.question3": "q3", "dress.question4": "q4",
  "dress.tip1": "t1", "dress.tip2": "t2", "dress.tip3": "t3", "dress.tip4": "t4", "dress.tip5": "t5",
  "dress.tipFormat": "hint {0}", "dress.success": "it suits", "dress.failure": "not quite:{0} again",
  "dress.wrong1": " top", "dress.wrong2": " colour", "dress.wrong3": " shoes", "dress.wrong4": " gift",
  "dress.wrongGlove": " gloves", "dress.gloveMissing": "gloves missing", "dress.gloveOn": "gloves on"})";

// Begin opens the dress-up window over a chapter list, Answer and DragGlove play it through real
// pointer input, and the tests then tap the complete button and read the dialog line, the picture
// parts and the story step. The window keeps its progress in current, choose and onDglove, which
// the tests read directly.
class ChooseDressTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    Texts::LoadFiles({{"test.json", servicestest::kTestTexts}, {"story.json", kStoryTexts}, {"dress.json", kDressTexts}});
    // Defines a bare template under the path that Begin opens as the chapter list.
    ASSERT_NE(Library().Define("windows/test/ChapterList", servicestest::kProbeTemplate), nullptr);
  }
  // Starts the story at the given chapter and step, clears what the start opened, then opens the
  // list and the dress-up window on top of it.
  void Begin(int chapter, int step) {
    StartAt(chapter, step);
    FinishDialogs();
    // The player came here by the highlighted chapter-list button, which lifts the tutorial dim.
    while (!controller->Highlight()->Queue().empty()) controller->Highlight()->OnHighlightClicked();
    Node* holder = PopupRoot()->CreateChild("opener");
    auto* opener = holder->AddComponent<engine::WindowOpener>();
    opener->templatePath = "windows/test/ChapterList";
    list = opener->OpenWindow()->GetComponent<Popup>();
    // The list goes in as an argument because the dress-up window closes it together with itself
    // when the player leaves or succeeds.
    dress = dynamic_cast<ChooseDressUI*>(controller->OpenChooseDress(list.Get()));
    ASSERT_NE(dress, nullptr) << Errors();
    Frame();
  }
  // Answers the current question once its options are up.
  void Answer(bool right) {
    Node* group = dress->chooseItem[static_cast<size_t>(dress->current)];
    // The options stay hidden while the question is typed, so this steps frame by frame until they
    // show. The limit of 200 keeps a question that never finishes from hanging the test; the
    // ASSERT below then reports it.
    for (int i = 0; i < 200 && !group->ActiveSelf(); ++i) Frame();
    ASSERT_TRUE(group->ActiveSelf());
    for (Node* option : group->Children()) {
      auto* calls = option->GetComponent<ClickCalls>();
      ASSERT_NE(calls, nullptr);
      // The right option is known by the method its first click call names, so the test doesn't
      // depend on where the option stands on screen.
      const bool isRight = calls->onClick.front().method == "ChooseRight";
      if (isRight == right) {
        ASSERT_TRUE(Pointer().Tap(option));
        Frame();
        return;
      }
    }
    FAIL() << "no option of that kind";
  }
  // Presses at the glove's own position, so the glove ends up on the target itself. Press, move
  // and release each get a frame of their own, so that the window sees three separate steps of a
  // drag. The target is a world position.
  void DragGlove(engine::Vec2 to) {
    const engine::Vec2 from = dress->glove->WorldPosition();
    Pointer().Press(engine::MousePointerId, from);
    Frame();
    Pointer().Move(engine::MousePointerId, to);
    Frame();
    Pointer().Release(engine::MousePointerId, to);
    Frame();
  }
  void GloveOnTheGirl() { DragGlove(dress->player->WorldPosition()); }
  // The list window may be destroyed by the time a test looks at it; held by a handle, so a
  // destroyed one reads as closed instead of being read after its destruction.
  static bool ClosingOrGone(const engine::Ref<Popup>& window) { return !window || window->IsClosing(); }
  // Set by Begin, and may be empty later in a test, so it is read through ClosingOrGone.
  engine::Ref<Popup> list;
  // A plain pointer; a test that ends the game successfully or leaves early takes an engine::Ref
  // before reading it again.
  ChooseDressUI* dress = nullptr;
};

TEST_F(ChooseDressTest, EnteringAtStepOneSavesStepTwoAndAtStepTwoChangesNothing) {
  Begin(9, 1);
  // Opening the window is enough to move the step from 1 to 2, both in memory and in the save,
  // before any question is answered.
  EXPECT_EQ(Pair(), std::make_pair(9, 2));
  EXPECT_EQ(SavedPair(), std::make_pair(9, 2));
  EXPECT_TRUE(dress->sofa->ActiveSelf());
  EXPECT_FALSE(dress->girl->ActiveSelf());
  EXPECT_FALSE(dress->completeBtn->ActiveSelf());
}

TEST_F(ChooseDressTest, AQuestionTypesAtTenCharactersASecondBeforeItsAnswersShow) {
  Begin(9, 2);
  // At 0.9 seconds about nine of the ten characters are out; the further 0.2 seconds pass the
  // one-second mark.
  Run(0.9f);
  EXPECT_FALSE(dress->chooseItem[0]->ActiveSelf());
  EXPECT_NE(dress->tipText->text, "0123456789");
  Run(0.2f);
  EXPECT_TRUE(dress->chooseItem[0]->ActiveSelf());
  EXPECT_EQ(dress->tipText->text, "0123456789");
}

TEST_F(ChooseDressTest, FourRightAnswersAndTheGloveMoveTheStoryOnAndCloseBothWindows) {
  Begin(9, 1);
  for (int i = 0; i < 4; ++i) Answer(true);
  // The button is hidden at the start and appears with the fourth answer, even though the glove is
  // not on yet.
  EXPECT_TRUE(dress->completeBtn->ActiveSelf());
  GloveOnTheGirl();
  EXPECT_TRUE(dress->onDglove);
  // Once it is on the girl, the loose glove disappears; the picture part with index 4 shows it
  // instead.
  EXPECT_FALSE(dress->glove->ActiveSelf());
  ASSERT_TRUE(Pointer().Tap(dress->completeBtn));
  Frame();
  EXPECT_TRUE(dress->girl->ActiveSelf());
  // Parts 0 and 1 are the right and wrong look for the first answer, 2 and 3 those for the third,
  // so in each pair just one is shown.
  EXPECT_TRUE(dress->girlChooseItem[0]->ActiveSelf());
  EXPECT_FALSE(dress->girlChooseItem[1]->ActiveSelf());
  EXPECT_TRUE(dress->girlChooseItem[2]->ActiveSelf());
  EXPECT_TRUE(dress->girlChooseItem[4]->ActiveSelf());
  EXPECT_EQ(DialogLine(), "it suits");
  // Ending the outcome dialog closes the window, so the handle must be taken before FinishDialogs.
  engine::Ref<ChooseDressUI> window(dress);
  FinishDialogs();
  EXPECT_EQ(Pair(), std::make_pair(9, 3));
  EXPECT_EQ(SavedPair(), std::make_pair(9, 3));
  EXPECT_TRUE(!window || window->IsClosing());
  EXPECT_TRUE(ClosingOrGone(list));
}

TEST_F(ChooseDressTest, WithoutTheGloveOrWithAWrongAnswerTheGameStartsOverAndHerLineSaysWhatWasWrong) {
  struct Case {
    std::vector<bool> answers;
    bool glove;
    std::vector<bool> parts;  // the girl's five picture parts shown: right and wrong look of answer 0, of answer 2, glove
    const char* line;
  };
  // Answers 1 and 3 change no part of the picture; a wrong answer 0 or 2 shows its wrong look.
  const Case cases[] = {{{true, true, true, true}, false, {true, false, true, false, false}, "not quite: gloves again"},
                        {{true, false, true, true}, true, {true, false, true, false, true}, "not quite: colour again"},
                        {{true, true, true, false}, true, {true, false, true, false, true}, "not quite: gift again"},
                        {{false, true, true, true}, true, {false, true, true, false, true}, "not quite: top again"},
                        {{true, true, false, true}, true, {true, false, false, true, true}, "not quite: shoes again"},
                        {{false, true, false, true}, false, {false, true, false, true, false}, "not quite: top shoes gloves again"},
                        {{true, false, true, false}, false, {true, false, true, false, false}, "not quite: colour gift gloves again"}};
  for (const Case& c : cases) {
    Begin(9, 2);
    for (bool right : c.answers) Answer(right);
    if (c.glove) GloveOnTheGirl();
    ASSERT_TRUE(Pointer().Tap(dress->completeBtn));
    Frame();
    for (size_t part = 0; part < 5; ++part)
      EXPECT_EQ(dress->girlChooseItem[part]->ActiveSelf(), c.parts[part]) << "part " << part;
    EXPECT_EQ(DialogLine(), c.line);
    FinishDialogs();
    EXPECT_EQ(Pair(), std::make_pair(9, 2)) << "no step for a failure";
    // From here on the same window must be back at its beginning: no answers kept, the sofa
    // instead of the girl, the glove loose again.
    EXPECT_EQ(dress->current, 0);
    EXPECT_TRUE(dress->choose.empty());
    EXPECT_TRUE(dress->sofa->ActiveSelf());
    EXPECT_FALSE(dress->girl->ActiveSelf());
    EXPECT_TRUE(dress->tipBtn->ActiveSelf());
    EXPECT_TRUE(dress->glove->ActiveSelf());
    EXPECT_FALSE(dress->IsClosing());
    // A failure leaves the window open, so it is closed by hand and given a second to go before
    // the next case.
    dress->Leave();
    Run(1);
    // The next case calls Begin again and needs a scene without the windows of this one. The clock
    // belongs to the scene object, so the new scene has to be given it again.
    scene = std::make_unique<engine::Scene>();
    scene->SetRealClock([this] { return realNow; });
  }
}

TEST_F(ChooseDressTest, TheGloveMovesOnlyAfterTheFourthAnswerAndAMissStaysWhereItWasLetGo) {
  Begin(9, 2);
  const engine::Vec2 start = dress->glove->LocalPosition();
  // The drag is the same kind that works later, so an unchanged position shows that the glove is
  // locked and not that the pointer missed it.
  DragGlove(dress->glove->WorldPosition() + engine::Vec2{-150, 60});
  EXPECT_EQ(dress->glove->LocalPosition(), start) << "it does not move before the fourth answer";
  for (int i = 0; i < 4; ++i) Answer(true);
  // A point off the girl: the glove must neither count as put on nor jump back to its start.
  const engine::Vec2 away = dress->glove->WorldPosition() + engine::Vec2{-40, 200};
  DragGlove(away);
  EXPECT_FALSE(dress->onDglove);
  EXPECT_TRUE(dress->glove->ActiveSelf());
  EXPECT_NEAR(dress->glove->WorldPosition().x, away.x, 0.5f);
  EXPECT_NEAR(dress->glove->WorldPosition().y, away.y, 0.5f);
}

TEST_F(ChooseDressTest, WrongAnswersToTheQuestionsThatShowOnHerNameTheirLook) {
  Begin(9, 2);
  // Only the first and third answers are wrong, and those are the two that have a wrong look in
  // the picture.
  for (bool right : {false, true, false, true}) Answer(right);
  GloveOnTheGirl();
  ASSERT_TRUE(Pointer().Tap(dress->completeBtn));
  Frame();
  EXPECT_FALSE(dress->girlChooseItem[0]->ActiveSelf());
  EXPECT_TRUE(dress->girlChooseItem[1]->ActiveSelf());
  EXPECT_FALSE(dress->girlChooseItem[2]->ActiveSelf());
  EXPECT_TRUE(dress->girlChooseItem[3]->ActiveSelf());
  // With the glove on, " gloves" is absent from the line; the same answers without it end in "top
  // shoes gloves again".
  EXPECT_EQ(DialogLine(), "not quite: top shoes again");
}

TEST_F(ChooseDressTest, OnceTheFourAnswersAreInTheTipLineSaysTheGlovesAreMissingUntilTheyAreOn) {
  Begin(9, 2);
  // Three answers are one too few for the glove to matter, so the tip line must not speak of it
  // yet.
  for (int i = 0; i < 3; ++i) Answer(true);
  EXPECT_NE(dress->tipText->text, "gloves missing");
  Answer(false);  // whatever the answers, the gloves are still to come
  EXPECT_EQ(dress->tipText->text, "gloves missing");
  DragGlove(dress->glove->WorldPosition() + engine::Vec2{-40, 200});
  EXPECT_EQ(dress->tipText->text, "gloves missing") << "a miss leaves them missing";
  GloveOnTheGirl();
  EXPECT_EQ(dress->tipText->text, "gloves on");
}

TEST_F(ChooseDressTest, TheCloseButtonLeavesBeforeTheEndWithTheChapterListAndKeepsOnlyTheGatesStep) {
  Begin(9, 1);
  // One answer is given first, to show that leaving in the middle of the game drops it without an
  // outcome.
  Answer(true);
  Node* close = dress->node().FindDescendant("closeButton");
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(close->ActiveInHierarchy());
  engine::Ref<ChooseDressUI> window(dress);
  ASSERT_TRUE(Pointer().Tap(close));
  Frame();
  EXPECT_TRUE(!window || window->IsClosing());
  EXPECT_TRUE(ClosingOrGone(list)) << "the chapter list closes with it";
  Run(1);
  EXPECT_TRUE(Open<ChooseDressUI>().empty());
  EXPECT_TRUE(Open<DialogUI>().empty()) << "no outcome is told";
  // Step 2 was saved on entering at step 1; leaving adds nothing to it.
  EXPECT_EQ(SavedPair(), std::make_pair(9, 2)) << "only the gate's step is kept";
}

TEST_F(ChooseDressTest, TheHintNamesTheCurrentQuestionsAndAfterTheLastAnswerTheFifth) {
  Begin(9, 2);
  // Called directly, so the hint is tested without playing a video. The first hint passes through
  // the format text: "hint {0}" with "t1" becomes "hint t1".
  dress->OnTipRewarded();
  Frame();
  Node* toast = PopupRoot()->Find("Toast");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->GetComponentInChildren<engine::Text>()->text, "hint t1");
  // The next search is by the same name and would otherwise find this old toast.
  toast->Destroy();
  for (bool right : {false, true, false, true}) Answer(right);
  dress->OnTipRewarded();
  Frame();
  toast = PopupRoot()->Find("Toast");
  ASSERT_NE(toast, nullptr);
  // The fifth text is shown as it is, without the "hint" format around it.
  EXPECT_EQ(toast->GetComponentInChildren<engine::Text>()->text, "t5");
}

TEST_F(ChooseDressTest, ASuccessAwayFromItsStepLeavesTheStoryAlone) {
  Begin(20, 0);  // a chapter whose driver steps open nothing and move nothing
  for (int i = 0; i < 4; ++i) Answer(true);
  GloveOnTheGirl();
  ASSERT_TRUE(Pointer().Tap(dress->completeBtn));
  Frame();
  FinishDialogs();
  // The same success at chapter 9, step 2 moves the story to step 3. Here the pair is not the
  // game's own step, so neither memory nor save may change.
  EXPECT_EQ(Pair(), std::make_pair(20, 0));
  EXPECT_EQ(SavedPair(), std::make_pair(20, 0));
  EXPECT_TRUE(ClosingOrGone(list)) << "the windows close all the same";
}

}  // namespace
}  // namespace storytest
