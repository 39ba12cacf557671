/*
 * Checks where a full-screen TutorialOverlay lets pointer input through to the two buttons beneath
 * it. Holes come from nodes given to the overlay and from HighlightMarkers in the scene. Each
 * button adds its name to clicks, so that list shows which taps got through once a Frame has
 * handed them out.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "UiTestSupport.h"
#include "engine/ui/HighlightMarker.h"
#include "engine/ui/TutorialOverlay.h"
#include "engine/ui/Button.h"

using namespace engine;
using namespace uitest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Two buttons under a full-screen overlay.
class TutorialOverlayTest : public ::testing::Test, public UiTest {
 protected:
  // The buttons are created first so that the overlay, as the later sibling, lies in front of
  // them. The padding is set here because the expected rects depend on it.
  TutorialOverlayTest() {
    a = MakeButton("a", {100, 100, 200, 100});
    b = MakeButton("b", {400, 100, 200, 100});
    Node* dim = MakeNode(Root(), "tutorial", {0, 0, 720, 1280});
    overlay = dim->AddComponent<TutorialOverlay>();
    overlay->padding = 10;
  }
  Node* MakeButton(const std::string& name, Rect r) {
    Node* n = MakeImage(Root(), name, r);
    // The name is captured by value because the parameter is gone by the time a click arrives.
    n->AddComponent<Button>()->onClick.Add([this, name] { clicks.push_back(name); });
    return n;
  }
  Node* a;
  Node* b;
  TutorialOverlay* overlay;
  std::vector<std::string> clicks;
};

TEST_F(TutorialOverlayTest, ClicksPassOnlyInsideHoles) {
  router.Tap(a);
  Frame();
  EXPECT_THAT(clicks, IsEmpty());  // no hole: the dim takes everything

  overlay->AddHole(a);
  EXPECT_TRUE(router.Tap(a));
  EXPECT_FALSE(router.Tap(b));
  Frame();
  EXPECT_THAT(clicks, ElementsAre("a"));
  EXPECT_EQ(router.Raycast({500, 150}), overlay->GetNode());

  // The padding widens the hole: a hit just beside the button passes too.
  EXPECT_EQ(router.Raycast({95, 150}), nullptr);
  // Button a starts at x = 100, so with a padding of 10 the hole starts at 90: 95 is inside and 85
  // is not.
  EXPECT_EQ(router.Raycast({85, 150}), overlay->GetNode());

  overlay->ClearHoles();
  router.Tap(a);
  Frame();
  EXPECT_THAT(clicks, ElementsAre("a"));
}

TEST_F(TutorialOverlayTest, HolesFollowTheirNodes) {
  Node* marker = MakeNode(Root(), "spot", {100, 100, 200, 100});  // no graphic of its own
  overlay->SetHoles({Ref<Node>(marker)});
  router.Tap(a);
  Frame();
  // The overlay isn't told about the move. The marker's rect is now (400, 100, 200, 100), and the
  // padding on each side makes the hole (390, 90, 220, 120).
  marker->anchoredPosition.x += 300;  // now over b
  router.Tap(a);
  router.Tap(b);
  Frame();
  EXPECT_THAT(clicks, ElementsAre("a", "b"));
  ASSERT_EQ(overlay->CachedHoleRects().size(), 1u);
  EXPECT_EQ(overlay->CachedHoleRects()[0], (Rect{390, 90, 220, 120}));
}

TEST_F(TutorialOverlayTest, HighlightMarkersCutHolesWhileEnabledAndShown) {
  auto* marker = b->AddComponent<HighlightMarker>();
  router.Tap(b);
  Frame();
  marker->SetEnabled(false);
  router.Tap(b);
  Frame();
  marker->SetEnabled(true);
  // The marker is enabled again but its node is hidden, and that alone removes the hole.
  b->SetActive(false);
  EXPECT_THAT(overlay->HoleRects(), IsEmpty());
  b->SetActive(true);
  overlay->GetNode()->SetActive(false);  // the overlay hidden: everything is reachable
  router.Tap(a);
  Frame();
  EXPECT_THAT(clicks, ElementsAre("b", "a"));
}

TEST_F(TutorialOverlayTest, AtMostFiveHolesGivenOnesFirst) {
  for (int i = 0; i < 7; ++i) {
    Node* n = MakeNode(Root(), "spot" + std::to_string(i), {10.0f + 100 * i, 900, 50, 50});
    if (i < 3)
      n->AddComponent<HighlightMarker>();
    else
      overlay->AddHole(n);
  }
  std::vector<Rect> holes = overlay->HoleRects();
  ASSERT_EQ(holes.size(), TutorialOverlay::MaxHoles);
  std::vector<float> lefts;
  for (const Rect& r : holes) lefts.push_back(r.x);
  // Each left edge is 10 + 100 * i less the padding of 10, so 100 * i. The four given nodes, 3 to
  // 6, come first, which leaves one of the five places for the first marker, at 0.
  EXPECT_THAT(lefts, ElementsAre(300, 400, 500, 600, 0));
}

}  // namespace
