// Sequences: children and callbacks on one time line.
#include <gmock/gmock.h>

#include <vector>

#include "TweenFixture.h"

namespace engine::testing {
namespace {

// Builds sequences out of node tweens, callbacks and pauses, steps the scene and checks what has
// been written and called at known moments. Most tests share the two-second sequence made by
// Build, whose callback and completion report into the fixture's members; the others assemble
// their own to reach loop ends inside a frame, dying targets and refused children. Children are
// created as ordinary tweens and handed to the sequence before they have played, which is a
// condition for being accepted.
class SequenceTest : public TweenTest {
 protected:
  // x to 100 in 1 s, a callback, 0.5 s of nothing, then y to 50 and scale to 2 together in
  // 0.5 s: 2 s in all.
  Sequence& Build() {
    Sequence& s = NewSequence(node);
    // Append places a tween at the current end, while Join starts it together with the one before,
    // so y and scale both run from 1.5 s to 2 s. The callback records x to show that the first
    // move had already arrived when it ran.
    s.Append(DOAnchorPosX(*node, 100, 1).SetEase(Ease::Linear))
        .AppendCallback([this] { callbackXs.push_back(node->anchoredPosition.x); })
        .AppendInterval(0.5f)
        .Append(DOAnchorPosY(*node, 50, 0.5f).SetEase(Ease::Linear))
        .Join(DOScale(*node, 2, 0.5f).SetEase(Ease::Linear))
        .OnComplete([this] { ++completions; });
    return s;
  }
  std::vector<float> callbackXs;
  int completions = 0;
};

TEST_F(SequenceTest, PlaysItsChildrenAtTheirPlaces) {
  Sequence& s = Build();
  EXPECT_FLOAT_EQ(s.Duration(), 2);
  Steps(2, 0.25f);
  EXPECT_FLOAT_EQ(node->anchoredPosition.x, 50);
  // At 1 s the move ends and the callback standing at that same moment runs in the same frame.
  Steps(2, 0.25f);
  EXPECT_FLOAT_EQ(node->anchoredPosition.x, 100);
  EXPECT_THAT(callbackXs, ::testing::ElementsAre(100));
  Steps(1, 0.25f);
  EXPECT_FLOAT_EQ(node->anchoredPosition.y, 0);  // the interval
  // Now at 1.75 s, half way through the last pair: y is 25 and the scale 1.5.
  Steps(2, 0.25f);
  EXPECT_FLOAT_EQ(node->anchoredPosition.y, 25);
  EXPECT_FLOAT_EQ(node->localScale.x, 1.5f);
  EXPECT_EQ(completions, 0);
  Steps(1, 0.25f);
  EXPECT_EQ(node->anchoredPosition, Vec2(100, 50));
  EXPECT_EQ(node->localScale, Vec2(2, 2));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(callbackXs.size(), 1u);
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartAndRunCallbacksEachLoop) {
  Build().SetLoops(2);
  // Nine steps are 2.25 s. y and the scale must be back at 0 and 1 although their turn in the
  // second loop has not come, so a restart rewinds all the children.
  Steps(9, 0.25f);  // 0.25 s into the second loop
  EXPECT_FLOAT_EQ(node->anchoredPosition.x, 25);
  EXPECT_FLOAT_EQ(node->anchoredPosition.y, 0);
  EXPECT_FLOAT_EQ(node->localScale.x, 1);
  // Sixteen steps in all, 4 s, the end of the second loop. The callback has run once per loop, the
  // completion once for the whole.
  Steps(7, 0.25f);
  EXPECT_EQ(node->anchoredPosition, Vec2(100, 50));
  EXPECT_EQ(callbackXs.size(), 2u);
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, EachLoopFinishesItsTimeLineEvenWhenAFrameJumpsTheEnd) {
  int ends = 0, childCompletions = 0;
  Sequence& s = NewSequence(node);
  // The callback sits at the very end of the 0.3 s loop, the place most easily skipped when a
  // frame runs on into the next loop.
  s.Append(DOAnchorPosX(*node, 10, 0.3f).OnComplete([&] { ++childCompletions; })).AppendCallback([&] { ++ends; });
  TweenHandle handle = s.SetLoops(3);
  Steps(4, 0.25f);  // frames at 0.25, 0.5, 0.75, 1.0: each loop end falls inside a frame
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(childCompletions, 3);
  EXPECT_FALSE(handle.IsActive());
}

TEST_F(SequenceTest, CompleteRunsEverythingLeftOnce) {
  Sequence& s = Build();
  scene->Step(0.25f);
  // The callback at 1 s is jumped over by this call and must still run, just once.
  s.Complete();
  EXPECT_EQ(node->anchoredPosition, Vec2(100, 50));
  EXPECT_EQ(callbackXs.size(), 1u);
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, ChildWhoseTargetDiesDropsOutAndTheRestPlaysOn) {
  Node* doomed = scene->CreateNode("Doomed");
  // Made without a target, so the sequence is not tied to the life of either node.
  Sequence& s = NewSequence();
  s.Append(DOScale(*doomed, 3, 1)).Join(DOAnchorPosX(*node, 10, 1)).OnComplete([this] { ++completions; });
  scene->Step(0.5f);
  doomed->Destroy();
  // 1.1 s in all, enough for the remaining child to finish its second.
  Steps(6);
  EXPECT_EQ(node->anchoredPosition.x, 10);
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, RefusesTweensThatAlreadyPlayAndKillsItsChildrenWithIt) {
  TweenHandle started = DOScale(*node, 2, 1);
  // One frame of play is enough for the tween to be refused below.
  scene->Step(0.1f);
  TweenHandle child = DOAnchorPosX(*node, 10, 1);
  Sequence& s = NewSequence(node);
  s.Append(*started.Get()).Append(*child.Get());
  // Only the second tween was taken; with both the length would be 2.
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  EXPECT_TRUE(started.Get() && !started.Get()->InSequence());
  EXPECT_EQ(KillTweensOf(node), 2);  // the sequence and the free tween; not the child itself
  Steps(2);
  EXPECT_FALSE(child.IsActive());
  // The child was killed with its sequence before any frame, so it never wrote x.
  EXPECT_EQ(node->anchoredPosition.x, 0);
}

}  // namespace
}  // namespace engine::testing
