// The brooms of the opening chapter, dragged by the pointer over the shipped main screen: hits,
// misses, the release point, list order, pieces being swept, and the story after the last one.
#include <gtest/gtest.h>

#include <string>

#include "StoryTestSupport.h"
#include "UI/Broom.h"
#include "engine/tween/Tweens.h"

namespace storytest {
namespace {

using engine::Node;
using engine::Vec2;

// Plays the rubbish sweeping of chapter 1 with real pointer drags on the main screen. DropAt
// releases a broom over a point and stops while a hit piece is still being swept; Sweep also waits
// until the sweep has ended. The main screen's rubbishCount starts at 5 and falls when a sweep
// finishes, and reaching zero moves the saved story on to chapter 2. Brooms and pieces are
// numbered from 1.
class BroomTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    StartAt(1, 0);
    ASSERT_TRUE(MainNode("broomObj")->ActiveSelf());
  }
  Node* BroomNode(int i) const { return MainNode("broom" + std::to_string(i)); }
  Broom* BroomAt(int i) const { return BroomNode(i)->GetComponent<Broom>(); }
  Node* Piece(int i) const { return MainNode("rubbish" + std::to_string(i)); }
  static Vec2 Centre(const Node* node) { return node->WorldRect().Center(); }

  // Drags a broom by its middle and lets go over a point.
  void DropAt(int broom, Vec2 point) {
    ASSERT_TRUE(Pointer().Drag(BroomNode(broom), point, 8));
    // Ten frames are enough to handle the release but end before the sweep does, so tests can look
    // at a broom in the middle of its work.
    for (int i = 0; i < 10; ++i) Frame();
  }
  void Sweep(int broom, int piece) {
    DropAt(broom, Centre(Piece(piece)));
    // The extra tenth of a second makes sure the end of the sweep has been handled.
    Run(Broom::SweepSeconds + 0.1f);
  }
};

TEST_F(BroomTest, ABroomDroppedOnAPieceSweepsItThenBothAreGone) {
  DropAt(3, Centre(Piece(2)));
  EXPECT_TRUE(BroomAt(3)->isUsed);
  EXPECT_EQ(EffectCount("clean"), 1);
  EXPECT_TRUE(BroomNode(3)->Find("effect")->ActiveSelf());
  EXPECT_TRUE(Piece(2)->ActiveSelf()) << "the piece stays while it is swept";
  // The count drops at the end of the sweep and not at the hit, so it is still 5 here.
  EXPECT_EQ(Main()->rubbishCount, 5);

  Run(Broom::SweepSeconds + 0.1f);
  EXPECT_FALSE(Piece(2)->ActiveSelf());
  EXPECT_FALSE(BroomNode(3)->ActiveSelf());
  EXPECT_EQ(Main()->rubbishCount, 4);
  EXPECT_EQ(SavedPair(), (std::pair{1, 0})) << "a piece before the last changes nothing saved";
}

TEST_F(BroomTest, TheReleasePointDecidesNotWhereTheBroomsPictureLies) {
  Node* broom = BroomNode(1);
  const Vec2 grip = Centre(broom) + Vec2{40, 40};  // the broom held by its corner
  const Vec2 target = Centre(Piece(3));
  Pointer().Press(engine::MousePointerId, grip);
  Frame();
  Pointer().Move(engine::MousePointerId, target);
  Frame();
  EXPECT_NEAR(Centre(broom).x, target.x - 40, 0.01f) << "the broom follows with its press offset";
  EXPECT_NEAR(Centre(broom).y, target.y - 40, 0.01f);
  // Held 40 units off its middle, the broom ends with its centre 40 units short of the target on
  // both axes, and a point 20 units beyond the target already lies outside it. The hit below
  // therefore comes from the pointer's position.
  EXPECT_FALSE(broom->WorldRect().Contains(target + Vec2{20, 20}));
  Pointer().Release(engine::MousePointerId, target);
  Frame();
  Run(Broom::SweepSeconds + 0.1f);
  EXPECT_FALSE(Piece(3)->ActiveSelf());
}

TEST_F(BroomTest, AMissSendsTheBroomHomeReadyForAnotherTry) {
  const Vec2 home = BroomNode(2)->LocalPosition();
  // No rubbish lies at this point.
  DropAt(2, {400, 1050});
  EXPECT_FALSE(BroomAt(2)->isUsed);
  EXPECT_EQ(BroomNode(2)->LocalPosition(), home);
  EXPECT_EQ(EffectCount("clean"), 0);
  Sweep(2, 4);
  EXPECT_FALSE(Piece(4)->ActiveSelf());
}

TEST_F(BroomTest, APieceAlreadySweptIsSkipped) {
  Sweep(1, 1);
  const Vec2 home = BroomNode(2)->LocalPosition();
  DropAt(2, Centre(Piece(1)));
  // A swept piece no longer counts as a target, so the broom flies home unused as after a miss.
  EXPECT_FALSE(BroomAt(2)->isUsed);
  EXPECT_EQ(BroomNode(2)->LocalPosition(), home);
  EXPECT_EQ(Main()->rubbishCount, 4);
}

TEST_F(BroomTest, WhereAreasOverlapTheFirstInTheListIsHit) {
  // Both pieces now contain the release point, and piece 1 comes earlier in the list.
  Piece(4)->anchoredPosition = Piece(1)->anchoredPosition;  // the cup on the noodles
  Sweep(5, 1);
  EXPECT_FALSE(Piece(1)->ActiveSelf());
  EXPECT_TRUE(Piece(4)->ActiveSelf());
}

TEST_F(BroomTest, ABroomThatIsSweepingIgnoresDragsAndReleases) {
  DropAt(1, Centre(Piece(1)));
  ASSERT_TRUE(BroomAt(1)->isUsed);
  const Vec2 where = BroomNode(1)->anchoredPosition;
  // The broom is still sweeping piece 1, so this drag must neither move it nor start a second
  // sweep.
  DropAt(1, Centre(Piece(2)));
  EXPECT_EQ(BroomNode(1)->anchoredPosition, where);
  Run(Broom::SweepSeconds + 0.1f);
  EXPECT_TRUE(Piece(2)->ActiveSelf());
  EXPECT_EQ(Main()->rubbishCount, 4);
  EXPECT_EQ(EffectCount("clean"), 1);
}

TEST_F(BroomTest, ASecondBroomDroppedOnAPieceBeingSweptLeavesItToTheFirst) {
  DropAt(1, Centre(Piece(5)));
  DropAt(2, Centre(Piece(5)));
  EXPECT_FALSE(BroomAt(2)->isUsed) << "the piece is taken";
  Run(Broom::SweepSeconds + 0.1f);
  EXPECT_EQ(Main()->rubbishCount, 4) << "the piece counts once";
  EXPECT_TRUE(BroomNode(2)->ActiveSelf());
  // The refused broom was not used up and can still take another piece.
  Sweep(2, 3);
  EXPECT_EQ(Main()->rubbishCount, 3);
}

TEST_F(BroomTest, DraggingABroomHidesTheFingerHint) {
  Node* finger = MainNode("broomFingerObj");
  ASSERT_TRUE(finger->ActiveInHierarchy());
  const float start = finger->LocalPosition().x;
  Run(0.5f);
  EXPECT_GT(finger->LocalPosition().x, start) << "the hint moves towards the rubbish";
  DropAt(4, {400, 1050});
  EXPECT_FALSE(finger->ActiveSelf());
  // Hiding the hint is not enough; its movement has to stop as well.
  EXPECT_FALSE(engine::IsTweening(finger));
}

TEST_F(BroomTest, TheFifthPieceEndsTheChapterAndTheNextDialogOpens) {
  // Four sweeps leave one piece, so the saved story and the reward sound must still be untouched.
  for (int i = 1; i <= 4; ++i) Sweep(i, i);
  EXPECT_EQ(SavedPair(), (std::pair{1, 0}));
  EXPECT_EQ(EffectCount("reward"), 0);
  Sweep(5, 5);
  EXPECT_EQ(Main()->rubbishCount, 0);
  EXPECT_EQ(EffectCount("reward"), 1);
  EXPECT_EQ(SavedPair(), (std::pair{2, 0}));
  EXPECT_EQ(DialogLine(), "c2d0");
}

}  // namespace
}  // namespace storytest
