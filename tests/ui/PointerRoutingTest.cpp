/*
 * Feeds presses, moves, releases and cancels to a PointerRouter over small scenes and checks which
 * node hears what, and in which order. The router queues input and hands it out when Frame steps
 * the scene, so a test looks at the log or a click counter after a Frame, while Raycast answers at
 * once. Recorders on the nodes share the fixture's log and add entries of the form
 * kind:node:pointer. The log keeps growing unless a test clears it, so later expectations in a
 * test repeat the earlier events.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/RectMask.h"

using namespace engine;
using namespace uitest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// GoogleTest builds a new fixture for each test, so the scene, the router and the log start fresh
// and no press carries over from one test to the next.
class PointerRoutingTest : public ::testing::Test, public UiTest {
 protected:
  // A Recorder handles drags as well as clicks, so a node that has one turns a far move into a
  // drag. Tests that need a node without click or drag handling add a PressReleaseRecorder
  // instead.
  Recorder* Record(Node* n) { return n->AddComponent<Recorder>(log); }
};

TEST_F(PointerRoutingTest, LaterSiblingOnTopTakesThePress) {
  Node* a = MakeImage(Root(), "a", {100, 100, 200, 200});
  Node* b = MakeImage(Root(), "b", {150, 150, 200, 200});
  Record(a);
  Record(b);
  // On both axes a covers 100 to 300 and b covers 150 to 350, so 160 lies in both and 110 only in
  // a. All four calls are queued before the one Frame and still come out in call order.
  router.Press(0, {160, 160});  // inside both
  router.Release(0, {160, 160});
  router.Press(1, {110, 110});  // only a
  router.Release(1, {110, 110});
  Frame();
  EXPECT_THAT(*log, ElementsAre("down:b:0", "up:b:0", "click:b:0", "down:a:1", "up:a:1", "click:a:1"));
}

TEST_F(PointerRoutingTest, FullScreenBackdropInFrontShieldsWhatLiesBehind) {
  Node* button = MakeImage(Root(), "button", {100, 100, 200, 100});
  Record(button);
  Node* backdrop = MakeImage(Root(), "backdrop", {0, 0, 720, 1280});
  backdrop->GetComponent<Image>()->color = {0, 0, 0, 0};  // even a clear backdrop takes hits
  // Tap reports whether the node itself can be hit. Here the backdrop, as the later sibling, is in
  // front at the button's position, so the result is false and the button hears nothing.
  EXPECT_FALSE(router.Tap(button));
  Frame();
  EXPECT_THAT(*log, IsEmpty());

  backdrop->SetActive(false);
  EXPECT_TRUE(router.Tap(button));
  Frame();
  // Tap uses pointer id -1, which keeps its entries apart from those of presses made with explicit
  // finger ids.
  EXPECT_THAT(*log, ElementsAre("down:button:-1", "up:button:-1", "click:button:-1"));
}

TEST_F(PointerRoutingTest, NodesWithoutRaycastTargetAreTransparent) {
  Node* below = MakeImage(Root(), "below", {0, 0, 400, 400});
  Record(below);
  Node* label = MakeImage(Root(), "label", {0, 0, 400, 400});
  label->GetComponent<Image>()->raycastTarget = false;
  Record(label);
  // This image keeps its raycastTarget setting; it is the group on the same node that lets the hit
  // through. Both label and ghost lie in front of below, so either one would win the Raycast if it
  // still took hits.
  Node* hiddenGroup = MakeImage(Root(), "ghost", {0, 0, 400, 400});
  hiddenGroup->AddComponent<FaderGroup>()->blocksRaycasts = false;
  Record(hiddenGroup);
  EXPECT_EQ(router.Raycast({50, 50}), below);
}

TEST_F(PointerRoutingTest, EventsBubbleToTheFirstHandlerAbove) {
  Node* pad = MakeImage(Root(), "pad", {100, 100, 300, 300});
  pad->AddComponent<PressReleaseRecorder>(log);
  Node* face = MakeImage(pad, "face", {150, 150, 100, 100});  // no handler of its own
  router.Press(3, {160, 160});
  router.Release(3, {160, 160});
  Frame();
  // The hit stays on face; only the search for a handler climbs to the parent. No click entry
  // follows because pad handles press and release only.
  EXPECT_EQ(router.Raycast({160, 160}), face);
  EXPECT_THAT(*log, ElementsAre("down:pad:3", "up:pad:3"));
}

TEST_F(PointerRoutingTest, EachEventKindFindsItsOwnHandler) {
  Node* card = MakeImage(Root(), "card", {100, 100, 300, 300});
  Record(card);  // handles everything
  Node* knob = MakeImage(card, "knob", {150, 150, 100, 100});
  knob->AddComponent<PressReleaseRecorder>(log);  // handles press and release only
  router.Press(0, {160, 160});
  router.Release(0, {160, 160});
  Frame();
  // The handler is looked up separately for each kind of event: knob takes the press and release,
  // and the click climbs past it to card. Stopping at the first node with any handler would lose
  // the click.
  EXPECT_THAT(*log, ElementsAre("down:knob:0", "up:knob:0", "click:card:0"));
}

// One distance along x with the outcome it must have. In each row below exactly one of the two
// flags is set, since a press ends either as a click or as a drag.
struct ThresholdCase {
  float moveBy;
  bool clicks;
  bool drags;
};

// GoogleTest prints the parameter of a failing case through this operator. It has to stay in the
// same namespace as ThresholdCase to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const ThresholdCase& c) { return os << "move by " << c.moveBy; }

class DragThresholdTest : public PointerRoutingTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(DragThresholdTest, ClickOnlyWithoutDrag) {
  const ThresholdCase c = GetParam();
  Node* piece = MakeImage(Root(), "piece", {0, 0, 400, 400});
  Record(piece);
  router.Press(0, {100, 100});
  router.Move(0, {100 + c.moveBy, 100});
  router.Release(0, {100 + c.moveBy, 100});
  Frame();
  std::vector<std::string> expected{"down:piece:0"};
  if (c.drags) {
    // A single move past the threshold yields both begin and drag. The release happens at the same
    // position, so it adds no second drag.
    expected.push_back("begin:piece:0");
    expected.push_back("drag:piece:0");
  }
  expected.push_back("up:piece:0");
  // The order is part of the check: a click comes after the up, and so does the end of a drag.
  if (c.clicks) expected.push_back("click:piece:0");
  if (c.drags) expected.push_back("end:piece:0");
  EXPECT_EQ(*log, expected);
}

// The limit itself still counts as a click: 10 clicks and 10.5 drags. The -60 row shows that the
// distance counts and not the direction.
INSTANTIATE_TEST_SUITE_P(Distances, DragThresholdTest,
                         ::testing::Values(ThresholdCase{0, true, false}, ThresholdCase{9.5f, true, false},
                                           ThresholdCase{10, true, false}, ThresholdCase{10.5f, false, true},
                                           ThresholdCase{-60, false, true}));

TEST_F(PointerRoutingTest, ReleaseOutsideThePressedHandlerIsNoClick) {
  Node* a = MakeImage(Root(), "a", {0, 0, 100, 100});
  Node* b = MakeImage(Root(), "b", {200, 0, 100, 100});
  Record(a);
  Record(b);
  // Without a drag handler a far move begins no drag, and the release lands elsewhere.
  Node* plain = MakeImage(Root(), "plain", {400, 0, 100, 100});
  plain->AddComponent<PressReleaseRecorder>(log);
  // The press lands in plain (400 to 500) and the release over b (200 to 300). The up goes to the
  // handler that took the press, and b hears nothing although it has a Recorder.
  router.Press(0, {450, 50});
  router.Release(0, {250, 50});
  Frame();
  EXPECT_THAT(*log, ElementsAre("down:plain:0", "up:plain:0"));
  log->clear();
  router.Press(0, {50, 50});
  router.Release(0, {250, 50});
  Frame();
  // The release moves the pointer first, which drags a (a has drag handlers).
  EXPECT_THAT(*log, ElementsAre("down:a:0", "begin:a:0", "drag:a:0", "up:a:0", "end:a:0"));
}

TEST_F(PointerRoutingTest, ClickNeedsReleaseOnTheSameClickHandler) {
  Node* a = MakeImage(Root(), "a", {0, 0, 100, 100});
  Node* b = MakeImage(Root(), "b", {105, 0, 100, 100});
  a->AddComponent<Button>();
  Button* bButton = b->AddComponent<Button>();
  int clicks = 0;
  // Both buttons raise the same counter, so a count of zero proves that neither of them fired.
  bButton->onClick.Add([&] { ++clicks; });
  a->GetComponent<Button>()->onClick.Add([&] { ++clicks; });
  router.Press(0, {95, 50});
  // Button a ends at 100 and b starts at 105, so 104.9 hits neither. The move is 9.9 units, within
  // the click distance of 10, so the missing click comes from where the release lands and not from
  // a drag.
  router.Release(0, {104.9f, 50});  // in the gap between the buttons
  router.Press(0, {95, 50});
  router.Release(0, {108, 50});  // on the other button
  Frame();
  EXPECT_EQ(clicks, 0);
  router.Press(0, {95, 50});
  router.Release(0, {99, 50});
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, CancelAndLostReleasesEndThePressWithoutAClick) {
  Node* piece = MakeImage(Root(), "piece", {0, 0, 400, 400});
  Record(piece);
  router.Press(0, {100, 100});
  // A cancel still owes the handler an up, so that whatever it began on the press can end, but it
  // gives no click.
  router.Cancel(0);
  Frame();
  EXPECT_THAT(*log, ElementsAre("down:piece:0", "up:piece:0"));
  EXPECT_FALSE(router.IsPointerDown(0));
  log->clear();
  // A second press of a pointer that never reported its release ends the first press.
  router.Press(0, {100, 100});
  router.Move(0, {200, 100});
  // The earlier move of 100 units has opened a drag. This press must first close it with up and
  // end, and only then may the new down follow. The release at the same point clicks, so the drag
  // of the first press doesn't spill over into the second.
  router.Press(0, {300, 100});
  router.Release(0, {300, 100});
  Frame();
  EXPECT_THAT(*log, ElementsAre("down:piece:0", "begin:piece:0", "drag:piece:0", "up:piece:0", "end:piece:0",
                                "down:piece:0", "up:piece:0", "click:piece:0"));
}

TEST_F(PointerRoutingTest, GroupThatIgnoresItsParentsCanBlockRaycastsAgain) {
  Node* outer = MakeNode(Root(), "outer", {0, 0, 400, 400});
  outer->AddComponent<FaderGroup>()->blocksRaycasts = false;
  Node* hidden = MakeImage(outer, "hidden", {0, 0, 400, 400});
  Node* inner = MakeImage(outer, "inner", {0, 0, 200, 200});
  EXPECT_EQ(router.Raycast({100, 100}), nullptr);
  // The new group keeps its own blocksRaycasts setting and stops the false of outer from reaching
  // inner. The point (100, 100) lies in both images and now hits inner, while (300, 300) lies only
  // in hidden, which still follows outer.
  inner->AddComponent<FaderGroup>()->ignoreParentGroups = true;
  EXPECT_EQ(router.Raycast({100, 100}), inner);
  EXPECT_EQ(router.Raycast({300, 300}), nullptr);
  (void)hidden;
}

TEST_F(PointerRoutingTest, TwoFingersAreRoutedIndependently) {
  Node* left = MakeImage(Root(), "left", {0, 0, 300, 300});
  Node* right = MakeImage(Root(), "right", {400, 0, 300, 300});
  left->AddComponent<PressReleaseRecorder>(log);
  right->AddComponent<PressReleaseRecorder>(log);
  router.Press(0, {100, 100});
  router.Press(1, {500, 100});
  // The presses are still queued at this point; the Frame hands them out before the state of each
  // pointer is read.
  Frame();
  EXPECT_TRUE(router.IsPointerDown(0));
  EXPECT_TRUE(router.IsPointerDown(1));
  EXPECT_EQ(router.PressedNode(1), right);
  router.Release(1, {100, 100});  // released over the left pad: still the right pad's release
  Frame();
  router.Release(0, {100, 100});
  Frame();
  EXPECT_THAT(*log, ElementsAre("down:left:0", "down:right:1", "up:right:1", "up:left:0"));
  EXPECT_FALSE(router.IsPointerDown(0));
}

TEST_F(PointerRoutingTest, HiddenNodeGetsTheReleaseOfItsPointerOnce) {
  Node* pad = MakeImage(Root(), "pad", {0, 0, 300, 300});
  pad->AddComponent<PressReleaseRecorder>(log);
  router.Press(0, {100, 100});
  router.Press(1, {120, 100});
  Frame();
  pad->SetActive(false);
  // Hiding the node makes the router send one up for each pointer that was pressed on it, without
  // waiting for the fingers to lift.
  Frame();
  EXPECT_THAT(*log, ElementsAre("down:pad:0", "down:pad:1", "up:pad:0", "up:pad:1"));
  // The fingers are still down on the screen, but nothing is owed any more.
  EXPECT_TRUE(router.IsPrimaryHeld());
  // The pad is shown again before the real releases arrive, so it could hear them. The log staying
  // at four entries proves that an up already given is not repeated.
  pad->SetActive(true);
  router.Release(0, {100, 100});
  router.Release(1, {120, 100});
  Frame();
  EXPECT_EQ(log->size(), 4u);
}

TEST_F(PointerRoutingTest, DestroyedNodeHearsItsReleaseBeforeItIsFreed) {
  Node* window = MakeNode(Root(), "window", {0, 0, 720, 1280});
  Node* piece = MakeImage(window, "piece", {0, 0, 300, 300});
  Record(piece);
  router.Press(0, {100, 100});
  router.Move(0, {200, 100});  // dragging
  Frame();
  window->Destroy();  // the parent goes, the same frame
  Frame();
  // The Recorder reads the name of its node while writing, so up and end have to arrive while
  // piece still exists. The log can be read afterwards because the fixture shares its ownership.
  EXPECT_THAT(*log, ElementsAre("down:piece:0", "begin:piece:0", "drag:piece:0", "up:piece:0", "end:piece:0"));
  EXPECT_EQ(Root()->Find("window"), nullptr);
  // The finger lifts after its node is gone, and the release must find nobody to tell.
  router.Release(0, {200, 100});
  Frame();
  EXPECT_EQ(log->size(), 5u);
}

TEST_F(PointerRoutingTest, DisabledHandlerComponentGetsItsRelease) {
  Node* pad = MakeImage(Root(), "pad", {0, 0, 300, 300});
  auto* recorder = pad->AddComponent<PressReleaseRecorder>(log);
  router.Press(0, {100, 100});
  Frame();
  // Only the component is switched off; the node stays active and can still be hit. The release is
  // therefore owed to the handler component and not just to its node.
  recorder->SetEnabled(false);
  Frame();
  EXPECT_THAT(*log, ElementsAre("down:pad:0", "up:pad:0"));
}

TEST_F(PointerRoutingTest, ButtonListenersChangedDuringAClick) {
  Node* node = MakeImage(Root(), "button", {0, 0, 200, 100});
  Button* button = node->AddComponent<Button>();
  std::vector<std::string> calls;
  // The first listener captures both ids by reference because second is assigned only after that
  // listener is added. Zero means not added yet, so the guard relies on Add returning a non-zero
  // id.
  Event<>::HandlerId second = 0, added = 0;
  button->onClick.Add([&] {
    calls.push_back("first");
    button->onClick.Remove(second);
    if (!added) added = button->onClick.Add([&] { calls.push_back("added"); });
  });
  second = button->onClick.Add([&] { calls.push_back("second"); });
  router.Tap(node);
  Frame();
  // Removing a listener during the call takes effect at once, so second doesn't run in this click.
  // The listener added during the call waits for the next one.
  EXPECT_THAT(calls, ElementsAre("first"));
  router.Tap(node);
  Frame();
  // On the second tap Remove gets an id that is already gone, which has no effect, and the guard
  // prevents another Add. The tap thus contributes first and added.
  EXPECT_THAT(calls, ElementsAre("first", "first", "added"));
}

TEST_F(PointerRoutingTest, NonInteractableGroupSwallowsButtonClicks) {
  Node* behind = MakeImage(Root(), "behind", {0, 0, 720, 1280});
  Record(behind);
  Node* window = MakeNode(Root(), "window", {0, 0, 720, 1280});
  FaderGroup* group = window->AddComponent<FaderGroup>();
  Node* inner = MakeNode(window, "inner", {0, 0, 720, 1280});
  Node* node = MakeImage(inner, "button", {100, 100, 200, 100});
  Button* button = node->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });

  // The group sits two levels above the button, so this also checks that the flag reaches down
  // through inner.
  group->interactable = false;
  router.Tap(node);
  Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(button->VisualTint(), button->disabledTint);
  EXPECT_THAT(*log, IsEmpty());  // the button still takes the hit: nothing behind is clicked

  // A group further down that ignores its parents lets the button work again.
  inner->AddComponent<FaderGroup>()->ignoreParentGroups = true;
  router.Tap(node);
  Frame();
  EXPECT_EQ(clicks, 1);

  // With this group gone the button follows the group of window again, which is then set to allow
  // interaction. The count staying at 1 therefore rests on the button's own flag alone.
  inner->GetComponent<FaderGroup>()->Destroy();
  Frame();
  group->interactable = true;
  button->interactable = false;
  router.Tap(node);
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, ButtonShowsPressedOnlyWhileHeld) {
  Node* node = MakeImage(Root(), "button", {0, 0, 200, 100});
  Button* button = node->AddComponent<Button>();
  router.Press(0, {50, 50});
  Frame();
  EXPECT_TRUE(button->IsPressed());
  // One frame after the press the scale is already at its pressed value, and one frame after the
  // release it is back at 1.
  EXPECT_FLOAT_EQ(button->VisualScale(), button->pressedScale);
  router.Release(0, {50, 50});
  Frame();
  EXPECT_FALSE(button->IsPressed());
  EXPECT_FLOAT_EQ(button->VisualScale(), 1.0f);
}

TEST_F(PointerRoutingTest, InputWaitsForTheNextFrame) {
  Node* pad = MakeImage(Root(), "pad", {0, 0, 300, 300});
  pad->AddComponent<PressReleaseRecorder>(log);
  router.Press(0, {100, 100});
  EXPECT_THAT(*log, IsEmpty());
  EXPECT_TRUE(router.HasQueuedInput());
  Frame();
  EXPECT_THAT(*log, ElementsAre("down:pad:0"));
  router.Release(0, {100, 100});
  // DispatchNow delivers the queued release without stepping the scene, so no Frame is needed
  // before reading the log.
  router.DispatchNow();
  EXPECT_THAT(*log, ElementsAre("down:pad:0", "up:pad:0"));
}

TEST_F(PointerRoutingTest, RectMaskClipsHitsOnItsChildren) {
  Node* viewport = MakeImage(Root(), "viewport", {0, 0, 200, 200});
  viewport->AddComponent<RectMask>();
  Node* inside = MakeImage(viewport, "inside", {50, 50, 50, 50});
  Node* outside = MakeImage(viewport, "outside", {300, 50, 50, 50});
  EXPECT_EQ(router.Raycast({60, 60}), inside);
  // The point lies inside the rect of outside but beyond the viewport, which ends at 200. The mask
  // removes the hit, and Tap fails for the same reason.
  EXPECT_EQ(router.Raycast({310, 60}), nullptr);
  EXPECT_FALSE(router.Tap(outside));
}

TEST_F(PointerRoutingTest, HitTestFollowsRotationAndScale) {
  Node* bar = MakeImage(Root(), "bar", {300, 600, 200, 20});
  bar->localRotation = 90;  // now 20 wide and 200 tall around (400, 610)
  EXPECT_EQ(router.Raycast({400, 690}), bar);
  // The unrotated bar spans x from 300 to 500 and would contain 480. Turned by 90 degrees it spans
  // only 390 to 410, while y now runs from 510 to 710, which is why 690 hits above.
  EXPECT_EQ(router.Raycast({480, 610}), nullptr);
  bar->localScale = {0, 0};
  // A zero scale leaves no area to hit, so even the pivot point misses.
  EXPECT_EQ(router.Raycast({400, 610}), nullptr);
}

TEST_F(PointerRoutingTest, ScreenToLocalGivesTheRectsOwnSpace) {
  Node* area = MakeNode(Root(), "area", {100, 200, 400, 400});
  area->localScale = {2, 2};  // pivot at (300, 400)
  Vec2 local;
  // The result is measured from the pivot and with the scale divided out: (320 - 300) / 2 = 10 and
  // (440 - 400) / 2 = 20.
  ASSERT_TRUE(PointerRouter::ScreenToLocal(area, {320, 440}, local));
  EXPECT_FLOAT_EQ(local.x, 10);
  EXPECT_FLOAT_EQ(local.y, 20);
  // A zero scale on one axis is enough to make the mapping impossible to invert, so the call
  // reports failure, as it does for a null node.
  area->localScale = {0, 1};
  EXPECT_FALSE(PointerRouter::ScreenToLocal(area, {320, 440}, local));
  EXPECT_FALSE(PointerRouter::ScreenToLocal(nullptr, {0, 0}, local));
}

TEST_F(PointerRoutingTest, DragHelperSpreadsItsStepsOverFrames) {
  Node* piece = MakeImage(Root(), "piece", {0, 0, 100, 100});
  Record(piece);
  // From the centre at (50, 50) to (350, 50) is 300 units, so three steps move 100 each. Four
  // frames cover it: the press alone, the first step, then the other two steps with the release at
  // the end.
  EXPECT_TRUE(router.Drag(piece, {350, 50}, 3));
  Frame();
  EXPECT_THAT(*log, ElementsAre("down:piece:-1"));
  Frame();  // first step: 100 units, past the threshold
  EXPECT_THAT(*log, ElementsAre("down:piece:-1", "begin:piece:-1", "drag:piece:-1"));
  Frames(2);
  EXPECT_THAT(*log, ElementsAre("down:piece:-1", "begin:piece:-1", "drag:piece:-1", "drag:piece:-1", "drag:piece:-1",
                                "up:piece:-1", "end:piece:-1"));
  EXPECT_FALSE(router.HasQueuedInput());
}

TEST_F(PointerRoutingTest, PrimaryPointerStateAnywhereOnScreen) {
  PrimaryProbe* probe = Root()->CreateChild("probe")->AddComponent<PrimaryProbe>();
  Frame();  // the probe starts
  // Drops the sample taken in the frame above, so that the rows below match the frames that follow
  // one to one.
  probe->samples.clear();

  router.Press(0, {10, 10});  // nothing there: the state is still tracked
  Frame();
  Frame();
  router.Release(0, {10, 10});
  Frame();
  Frame();
  // A tap inside one frame counts as held in that frame.
  router.Press(-1, {10, 10});
  router.Release(-1, {10, 10});
  Frame();
  // Two fingers: lifting one is a release, the other keeps the pointer held.
  router.Press(0, {10, 10});
  router.Press(1, {20, 10});
  Frame();
  router.Release(0, {10, 10});
  Frame();
  router.Cancel(1);
  Frame();

  // Turns a sample into three letters, so a failed comparison reads as a timeline of frames.
  auto row = [](const PrimaryProbe::Sample& s) {
    return std::string(s.held ? "H" : "-") + (s.pressed ? "P" : "-") + (s.released ? "R" : "-");
  };
  std::vector<std::string> rows;
  for (auto& s : probe->samples) rows.push_back(row(s));
  // One row for each Frame since the samples were cleared. Pressed and released last a single
  // frame. Lifting the first of two fingers gives H-R, and the final row has no R because a cancel
  // ends the hold without counting as a release.
  EXPECT_THAT(rows, ElementsAre("HP-", "H--", "--R", "---", "HPR", "HP-", "H-R", "---"));
  EXPECT_EQ(router.PrimaryPosition(), (Vec2{10, 10}));  // a cancel carries no position
}

}  // namespace
