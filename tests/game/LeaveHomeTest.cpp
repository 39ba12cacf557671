// The leave-home game of chapter 3 over the shipped window: the story gate at its start, the two
// figures placed in either order, the three dialogs, the five things dragged back (at once or
// after the girl's comment), the counter, the last dialog and the chapter reward, and leaving.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "StoryTestSupport.h"
#include "UI/LeaveHomeIcon.h"
#include "UI/Popup/LeaveHomeUI.h"
#include "UI/Popup/PlotListUI.h"
#include "UI/ReturnItem.h"
#include "engine/tween/Tweens.h"

namespace storytest {
namespace {

using engine::Node;
using engine::Vec2;

// The counter's pattern fixes the form the tests compare against: 1 of 5 reads "1/5".
const char* kLeaveHomeTexts = R"({
  "leavehome.tip.place": "place them", "leavehome.tip.return": "put them back", "leavehome.counter": "{0}/{1}",
  "leavehome.comment.1": "comment one", "leavehome.comment.2": "comment two", "leavehome.comment.3": "comment three"
})";

// The things on the floor by name, with the index the shipped window gives them.
const char* const kThings[] = {"photo", "bear", "suitcase", "books", "shoes"};

// Drives the shipped window by pointer only, through the same buttons and drags as a player, and
// reads the results from the window, the dialogs and the saved story position.
class LeaveHomeTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    Texts::LoadFiles({{"test.json", servicestest::kTestTexts}, {"story.json", kStoryTexts}, {"leave.json", kLeaveHomeTexts}});
  }

  // From the chapter list's go button, as the player starts it.
  void OpenGame(int chapter, int step) {
    StartAt(chapter, step);
    // The main screen's chapter button, then the list's go button (both pointed out at step 0).
    ASSERT_TRUE(Pointer().Tap(MainNode("plotButton")));
    Frame();
    auto lists = Open<PlotListUI>();
    ASSERT_EQ(lists.size(), 1u);
    list = lists.front();
    Run(0.5f);
    ASSERT_TRUE(Pointer().Tap(list->goPlotBtn));
    Frame();
    auto games = Open<LeaveHomeUI>();
    ASSERT_EQ(games.size(), 1u) << Errors();
    game = games.front();
    // Part of the tests' timing: the hint finger is half a second into its move when a test body
    // goes on.
    Run(0.5f);
  }
  Node* Part(const std::string& path) const { return game->node().Find(path); }
  static Vec2 Centre(const Node* node) { return node->WorldRect().Center(); }

  // Press, move and release in one call. The frames afterwards let the results of the drop, such
  // as a dialog opening, take place before the checks.
  void DragTo(Node* piece, Vec2 point) {
    ASSERT_TRUE(Pointer().Drag(piece, point, 8));
    for (int i = 0; i < 10; ++i) Frame();
  }
  // The piece to drag lies under "pieces", its silhouette under "room"; the drop aims at the
  // silhouette's centre.
  void PlaceMother() { DragTo(Part("pieces/motherPiece"), Centre(Part("room/motherBlack"))); }
  void PlaceGirl() { DragTo(Part("pieces/girlPiece"), Centre(Part("room/girlBlack"))); }
  Node* Thing(const std::string& name) const { return Part("room/" + name + "Item"); }
  // The picture is the child that takes the pointer and carries the ReturnItem, while the thing
  // itself is its parent. Drags have to start on the grip, but positions are checked on the thing.
  Node* Grip(const std::string& name) const { return Part("room/" + name + "Item/picture"); }
  void PutBack(const std::string& name) { DragTo(Grip(name), Centre(Part("room/" + name + "Place"))); }
  // Both figures placed and the three dialogs read: the return phase.
  void ReachReturnPhase() {
    // The return phase begins only after both figures are placed and all dialogs are closed, so
    // none of these steps can be left out.
    PlaceMother();
    PlaceGirl();
    FinishDialogs();
    ASSERT_TRUE(game->startReturn);
  }
  // Every thing put back, each comment read; the last one's count opens the chapter's last dialog.
  void ReturnAll() {
    // Leaves the last dialog, c3d3, open for the caller to check and close. Before each thing it
    // also makes sure that the reward has not come early.
    for (const char* thing : kThings) {
      EXPECT_TRUE(Open<PlotRewardUI>().empty());
      PutBack(thing);
      if (DialogLine() != "c3d3") FinishDialogs();
    }
  }
  std::string Counter() const { return game->returnText->text; }
  // The counter is shown and hidden through the text's parent, so the text's own active flag would
  // not tell.
  bool CounterShown() const { return game->returnText->node().Parent()->ActiveSelf(); }

  PlotListUI* list = nullptr;
  LeaveHomeUI* game = nullptr;
};

struct GateCase {
  const char* name;
  // Chapter and step, before the game is opened and after.
  std::pair<int, int> at, after;
};

class LeaveHomeGateTest : public LeaveHomeTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(LeaveHomeGateTest, StartingAtChapterThreeStepZeroSavesStepOneAndNothingElseMoves) {
  OpenGame(GetParam().at.first, GetParam().at.second);
  // The position is checked both in memory and as saved, since a step moved only in memory would
  // be lost at the next start.
  EXPECT_EQ(Pair(), GetParam().after);
  EXPECT_EQ(SavedPair(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Positions, LeaveHomeGateTest,
                         ::testing::Values(GateCase{"FirstAttempt", {3, 0}, {3, 1}}, GateCase{"LaterAttempt", {3, 1}, {3, 1}},
                                           GateCase{"OddStep", {3, 2}, {3, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeaveHomeTest, OpensWithSilhouettesThePlacingTipAndTheFingerMovingUp) {
  OpenGame(3, 0);
  EXPECT_TRUE(game->girlBlack->ActiveSelf());
  EXPECT_TRUE(game->motherBlack->ActiveSelf());
  EXPECT_FALSE(game->girl->ActiveSelf());
  EXPECT_FALSE(game->mother->ActiveSelf());
  EXPECT_EQ(game->tipText->text, "place them");
  EXPECT_FALSE(CounterShown());
  EXPECT_FALSE(game->startReturn);
  ASSERT_TRUE(game->tipFinger->ActiveSelf());
  // x stays at the start value because this hint moves straight up; only y changes.
  EXPECT_EQ(game->tipFinger->LocalPosition().x, LeaveHomeUI::PlaceFingerStart.x);
  // Half a second after the opening it is on its way up; the move starts again every second.
  const float y = game->tipFinger->LocalPosition().y;
  // The margin of 30 at either end keeps the check clear of the start and the end of the move, so
  // a finger standing still would fail.
  EXPECT_GT(y, LeaveHomeUI::PlaceFingerStart.y + 30);
  EXPECT_LT(y, LeaveHomeUI::PlaceFingerToY - 30);
  // One full period later the finger must be at the same height again, which shows that the move
  // repeats and does not swing back.
  Run(1.0f);
  EXPECT_NEAR(game->tipFinger->LocalPosition().y, y, 0.5f);
}

TEST_F(LeaveHomeTest, APieceDroppedOutsideItsSilhouetteGoesBackAndTheHintIsGone) {
  OpenGame(3, 0);
  Node* piece = Part("pieces/motherPiece");
  // Taken before the drag, as this is the place the piece has to return to.
  const Vec2 home = piece->LocalPosition();
  DragTo(piece, Centre(Part("room/girlBlack")));  // the other figure's place
  EXPECT_EQ(piece->LocalPosition(), home);
  EXPECT_TRUE(piece->ActiveSelf());
  EXPECT_TRUE(game->motherBlack->ActiveSelf());
  EXPECT_FALSE(game->tipFinger->ActiveSelf());
  // Hiding the finger is not enough: its repeating move has to be stopped too, or it would run on
  // unseen.
  EXPECT_FALSE(engine::IsTweening(game->tipFinger));
  EXPECT_EQ(EffectCount("clean"), 0);
}

struct OrderCase {
  const char* name;
  bool motherFirst;
};

class LeaveHomeOrderTest : public LeaveHomeTest, public ::testing::WithParamInterface<OrderCase> {};

// Run for both orders, because the dialogs must wait for the second figure whichever it is. A
// placed figure swaps its silhouette for the drawn one and hides the loose piece.
TEST_P(LeaveHomeOrderTest, TheSecondFigurePlacedStartsTheThreeDialogsThenTheReturnPhase) {
  OpenGame(3, 0);
  if (GetParam().motherFirst) PlaceMother(); else PlaceGirl();
  EXPECT_EQ(EffectCount("clean"), 1);
  EXPECT_TRUE(Open<DialogUI>().empty()) << "one figure is not enough";
  EXPECT_EQ(game->mother->ActiveSelf(), GetParam().motherFirst);
  EXPECT_EQ(game->girl->ActiveSelf(), !GetParam().motherFirst);
  if (GetParam().motherFirst) PlaceGirl(); else PlaceMother();
  EXPECT_FALSE(Part("pieces/motherPiece")->ActiveSelf());
  EXPECT_FALSE(Part("pieces/girlPiece")->ActiveSelf());
  EXPECT_FALSE(game->motherBlack->ActiveSelf());
  EXPECT_FALSE(game->girlBlack->ActiveSelf());
  EXPECT_EQ(game->tipText->text, "-") << "the blank text";

  for (const char* line : {"c3d0", "c3d1", "c3d2"}) {
    EXPECT_EQ(DialogLine(), line);
    // Checked at each of the three lines: the return phase may not begin while a dialog is still
    // to be read.
    EXPECT_FALSE(game->startReturn);
    Run(1.0f);
    TapAnywhere();
    Run(0.6f);
  }
  EXPECT_TRUE(Open<DialogUI>().empty());
  EXPECT_TRUE(game->startReturn);
  EXPECT_EQ(game->tipText->text, "put them back");
  EXPECT_TRUE(CounterShown());
  EXPECT_EQ(Counter(), "0/5");
  // The last tap started it 0.6 s ago: on its way to the right.
  ASSERT_TRUE(game->tipFinger->ActiveSelf());
  // This hint moves sideways, so now y is the fixed value and x the changing one.
  EXPECT_EQ(game->tipFinger->LocalPosition().y, LeaveHomeUI::ReturnFingerStart.y);
  EXPECT_GT(game->tipFinger->LocalPosition().x, LeaveHomeUI::ReturnFingerStart.x + 30) << "moving right";
  EXPECT_LT(game->tipFinger->LocalPosition().x, LeaveHomeUI::ReturnFingerToX - 30);
}

INSTANTIATE_TEST_SUITE_P(Orders, LeaveHomeOrderTest,
                         ::testing::Values(OrderCase{"MotherFirst", true}, OrderCase{"GirlFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Touching a thing early counts as a first action and removes the hint, but even a drop on the
// right place neither moves the thing nor plays its sound.
TEST_F(LeaveHomeTest, AThingDraggedBeforeTheReturnPhaseHidesTheHintButStaysPut) {
  OpenGame(3, 0);
  Node* books = Thing("books");
  const Vec2 where = books->anchoredPosition;
  DragTo(Grip("books"), Centre(Part("room/booksPlace")));
  EXPECT_EQ(books->anchoredPosition, where);
  EXPECT_TRUE(books->ActiveSelf());
  EXPECT_FALSE(game->tipFinger->ActiveSelf());
  EXPECT_EQ(EffectCount("cloth"), 0);
}

// Uses separate press, move and release calls instead of DragTo, so that the thing's position can
// be read while it is held.
TEST_F(LeaveHomeTest, InTheReturnPhaseAThingFollowsTheFingerWithItsGripAndAMissSendsItBack) {
  OpenGame(3, 0);
  ReachReturnPhase();
  Node* bear = Thing("bear");
  const Vec2 home = bear->LocalPosition();
  // Pressed 20 right of and 10 above the centre. With the pointer at (360, 700) the centre must
  // then be at (340, 690); a thing that jumped to the pointer would be at (360, 700).
  const Vec2 grip = Centre(Grip("bear")) + Vec2{20, 10};
  Pointer().Press(engine::MousePointerId, grip);
  Frame();
  Pointer().Move(engine::MousePointerId, {360, 700});
  Frame();
  EXPECT_NEAR(Centre(bear).x, 340, 0.01f) << "the thing, not only its picture, moves with the press offset";
  EXPECT_NEAR(Centre(bear).y, 690, 0.01f);
  Pointer().Release(engine::MousePointerId, {360, 700});
  Frame();
  EXPECT_EQ(bear->LocalPosition(), home);
  EXPECT_EQ(Counter(), "0/5");
}

struct ReturnCase {
  const char* name;
  int index;
  // Also decides which branch the test takes: an empty comment ends it after the count, any other
  // goes on to the dialog.
  std::string comment;  // "" when counted at once
};

class ReturnItemTest : public LeaveHomeTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnItemTest, AThingPutBackIsCountedAtOnceOrAfterTheGirlsComment) {
  OpenGame(3, 0);
  ReachReturnPhase();
  std::string name;
  // The name is found through the index stored in the shipped window, so the cases do not depend
  // on which thing has which index. If two share one, the later in kThings is used.
  for (const char* thing : kThings)
    if (Grip(thing)->GetComponent<ReturnItem>()->index == GetParam().index) name = thing;
  ASSERT_FALSE(name.empty());
  PutBack(name);
  EXPECT_FALSE(Thing(name)->ActiveSelf());
  EXPECT_TRUE(Part("room/" + name + "Place/placed")->ActiveSelf()) << "drawn at its place";
  EXPECT_EQ(EffectCount("cloth"), 1);
  if (GetParam().comment.empty()) {
    EXPECT_TRUE(Open<DialogUI>().empty());
    EXPECT_EQ(Counter(), "1/5");
    return;
  }
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(DialogLine(), GetParam().comment);
  EXPECT_EQ(Dialog()->nameText->text, "Girl");
  // The count waits for the dialog, so the counter cannot reach 5/5 while a comment is still on
  // the screen.
  EXPECT_EQ(Counter(), "0/5") << "counted when the comment closes";
  FinishDialogs();
  EXPECT_EQ(Counter(), "1/5");
}

INSTANTIATE_TEST_SUITE_P(Things, ReturnItemTest,
                         ::testing::Values(ReturnCase{"IndexZero", 0, ""}, ReturnCase{"IndexOne", 1, "comment one"},
                                           ReturnCase{"IndexTwo", 2, "comment two"},
                                           ReturnCase{"IndexThree", 3, "comment three"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeaveHomeTest, TheFifthThingOpensTheLastDialogOnceThenTheRewardMovesTheStoryToChapterFour) {
  OpenGame(3, 0);
  // Kept from before the game, so that the reward can be checked as a difference.
  const double money = DataController::playerInfo.money;
  ReachReturnPhase();
  ReturnAll();
  EXPECT_EQ(Counter(), "5/5");
  EXPECT_EQ(DialogLine(), "c3d3");
  DataController::ItemReturned.Raise();  // a sixth count opens nothing more
  EXPECT_EQ(Open<DialogUI>().size(), 1u);
  FinishDialogs();
  ASSERT_NE(ChapterReward(), nullptr);
  // The reward window alone does not move the story; the step to chapter 4 is saved only once the
  // reward is taken.
  EXPECT_EQ(SavedPair(), (std::pair{3, 1}));
  TakeChapterReward();
  EXPECT_EQ(DataController::playerInfo.money, money + 400) << "chapter 3's reward";
  EXPECT_TRUE(Open<LeaveHomeUI>().empty());
  EXPECT_TRUE(Open<PlotListUI>().empty());
  EXPECT_EQ(DialogLine(), "c4d0") << "the main screen goes on with chapter 4";
  const PlayerInfo saved = Saved();
  EXPECT_EQ(saved.currentPlot, 4);
  EXPECT_EQ(saved.currentPlotStep, 0);
}

// Started from step 2 instead of 1, the game can be played to its end and its reward taken, but
// the position stays at (3, 2) in memory and in the save.
TEST_F(LeaveHomeTest, FinishedFromAnotherStepItPaysAndClosesBothWindowsButLeavesTheStory) {
  OpenGame(3, 2);
  ReachReturnPhase();
  ReturnAll();
  FinishDialogs();
  TakeChapterReward();
  EXPECT_EQ(Pair(), (std::pair{3, 2}));
  EXPECT_EQ(SavedPair(), (std::pair{3, 2}));
  EXPECT_TRUE(Open<LeaveHomeUI>().empty());
  EXPECT_TRUE(Open<PlotListUI>().empty());
}

struct LeaveCase {
  const char* name;
  // True to leave with one thing already put back, false to leave before any figure is placed.
  bool inReturnPhase;
};

class LeaveHomeLeaveTest : public LeaveHomeTest, public ::testing::WithParamInterface<LeaveCase> {};

// Leaving in either phase keeps the step saved at the start, so the next attempt begins at (3, 1),
// and the chapter list stays open behind the game.
TEST_P(LeaveHomeLeaveTest, LeavingClosesOnlyTheGameAndKeepsStepOne) {
  OpenGame(3, 0);
  if (GetParam().inReturnPhase) {
    ReachReturnPhase();
    PutBack("books");
  }
  ASSERT_TRUE(Pointer().Tap(Part("closeButton")));
  Frame();
  // The window is still there but closing; it is gone only after the second that runs below.
  EXPECT_TRUE(game->IsClosing());
  EXPECT_EQ(Open<PlotListUI>().size(), 1u);
  Run(1.0f);
  EXPECT_TRUE(Open<LeaveHomeUI>().empty());
  EXPECT_EQ(SavedPair(), (std::pair{3, 1}));
  DataController::ItemReturned.Raise();  // nothing listens any more
  EXPECT_TRUE(Open<DialogUI>().empty());
}

INSTANTIATE_TEST_SUITE_P(Phases, LeaveHomeLeaveTest,
                         ::testing::Values(LeaveCase{"Placing", false}, LeaveCase{"Returning", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace storytest
