/*
 * Drives sliders, toggles and scroll views with simulated pointer input and checks their values,
 * events and visuals. Input goes through the router, and a Frame or Advance call follows before
 * the results are read. The fixtures record change and click events in vectors, so the tests can
 * also prove that an event did not happen. World y grows upwards, so dragging to a larger y
 * scrolls a list towards its end.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using namespace uitest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class SliderTest : public ::testing::Test, public UiTest {
 protected:
  SliderTest() {
    Node* n = MakeImage(Root(), "slider", {100, 100, 400, 40});
    slider = n->AddComponent<Slider>();
    slider->maxValue = 100;
    slider->fillRect = n->CreateChild("fill");
    slider->handleRect = n->CreateChild("handle");
    slider->onValueChanged.Add([this](float v) { changes.push_back(v); });
  }
  Slider* slider;
  std::vector<float> changes;
};

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheTrack) {
  // The track covers x from 100 to 500, so x = 200 gives (200 - 100) / 400 = 0.25, or 25 on the 0
  // to 100 range.
  router.Press(0, {200, 120});  // a quarter along
  Frame();
  EXPECT_FLOAT_EQ(slider->value, 25);
  router.Move(0, {203, 120});  // sliders follow at once, below the drag threshold too
  Frame();
  EXPECT_FLOAT_EQ(slider->value, 25.75f);
  router.Move(0, {400, 300});  // off the track: only the position along it counts
  Frame();
  EXPECT_FLOAT_EQ(slider->value, 75);
  // This lies beyond the track's right end, so the value clamps to 100. Move and release give the
  // same value, which is why only one 100 appears in the changes.
  router.Move(0, {900, 120});
  router.Release(0, {900, 120});
  Frame();
  EXPECT_FLOAT_EQ(slider->value, 100);
  EXPECT_THAT(changes, ElementsAre(25, 25.75f, 75, 100));
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1);
  EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 1);
}

TEST_F(SliderTest, WholeNumbersAndReversedDirection) {
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  slider->direction = Slider::Direction::RightToLeft;
  router.Press(0, {208, 120});  // 27 % from the left = 73 % from the right
  Frame();
  EXPECT_FLOAT_EQ(slider->value, 7);
  // The fill hangs on the right edge and starts at 1 - 0.7 = 0.3. It follows the rounded 7, not
  // the raw 7.3.
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMin.x, 0.3f);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1);
  // (210 - 100) / 400 = 0.275 from the left is 0.725 from the right, or 7.25 before rounding.
  router.Move(0, {210, 120});  // still rounds to 7: no change event
  Frame();
  EXPECT_THAT(changes, ElementsAre(7));
}

TEST_F(SliderTest, SetValueClampsAndOnlyChangesNotify) {
  // 150 clamps to 100 and notifies. Setting 100 again is no change, and the silent call clamps -5
  // to 0 without an event, so a single 100 is recorded.
  slider->SetValue(150);
  slider->SetValue(100);
  slider->SetValueWithoutNotify(-5);
  EXPECT_FLOAT_EQ(slider->value, 0);
  EXPECT_THAT(changes, ElementsAre(100));
  slider->interactable = false;
  router.Tap(slider->GetNode());
  Frame();
  EXPECT_FLOAT_EQ(slider->value, 0);
}

class ToggleTest : public ::testing::Test, public UiTest {};

TEST_F(ToggleTest, ClickFlipsAndShowsTheCheckMark) {
  Node* n = MakeImage(Root(), "toggle", {0, 0, 100, 100});
  Toggle* toggle = n->AddComponent<Toggle>();
  toggle->graphic = n->CreateChild("check");
  std::vector<bool> seen;
  toggle->onValueChanged.Add([&](bool on) { seen.push_back(on); });
  Frame();
  EXPECT_FALSE(toggle->graphic->ActiveSelf());
  router.Tap(n);
  Frame();
  EXPECT_TRUE(toggle->isOn);
  EXPECT_TRUE(toggle->graphic->ActiveSelf());
  router.Tap(n);
  Frame();
  // The check mark must follow at once here, as no Frame runs before it is checked. The silent
  // change also stays out of the seen list.
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->graphic->ActiveSelf());
  toggle->interactable = false;
  router.Tap(n);
  Frame();
  EXPECT_TRUE(toggle->isOn);
  EXPECT_THAT(seen, ElementsAre(true, false));
}

// A 400 x 400 viewport at (100, 100) over a 400 x 1200 list whose top starts at the viewport's
// top, with a button at the top and one at the bottom of the list.
class ScrollViewTest : public ::testing::Test, public UiTest {
 protected:
  ScrollViewTest() {
    Node* viewport = MakeImage(Root(), "viewport", {100, 100, 400, 400});
    scroll = viewport->AddComponent<ScrollView>();
    content = viewport->CreateChild("content");
    // With anchor and pivot both at the top centre, anchoredPosition.y is 0 at the start of the
    // list and equals the distance scrolled after that.
    content->anchorMin = content->anchorMax = {0.5f, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {400, 1200};
    scroll->content = content;
    // These rects are in world units. The list spans y from -700 to 500, so each button sits 20
    // units inside its end of the list, and the bottom one is far below the viewport's lower edge
    // at 100.
    top = MakeImage(content, "top", {150, 400, 300, 80});
    bottom = MakeImage(content, "bottom", {150, -680, 300, 80});
    for (Node* n : {top, bottom}) {
      Button* b = n->AddComponent<Button>();
      b->onClick.Add([this, n] { clicks.push_back(n->name); });
    }
    Frame();
  }
  ScrollView* scroll;
  Node* content;
  Node* top;
  Node* bottom;
  std::vector<std::string> clicks;
};

TEST_F(ScrollViewTest, DragScrollsWithTheFingerAndClampsAtTheEnd) {
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1);
  scroll->inertia = false;
  router.Press(0, {300, 200});
  router.Move(0, {300, 350});
  router.Move(0, {300, 500});
  router.Release(0, {300, 500});
  Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 300);
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0.625f);  // 300 of 800 scrolled
  // Another 1050 units on top of 300 would pass the end, so the position stops at 1200 - 400 =
  // 800, the full scroll range.
  router.Press(0, {300, 150});
  router.Move(0, {300, 1200});
  router.Release(0, {300, 1200});
  Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 800);
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0);
  EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(ScrollViewTest, NormalizedPositionMovesTheContent) {
  // Normalized y is 1 at the top and 0 at the end, so 0.5 scrolls (1 - 0.5) * 800 = 400 units.
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 400);
  // The content is exactly as wide as the viewport, which leaves no horizontal range, so x stays 0
  // whatever is asked for. The 2 clamps to 1, the top.
  scroll->SetNormalizedPosition({0.3f, 2});  // no horizontal scrolling; y clamps
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().x, 0);
}

TEST_F(ScrollViewTest, ClicksOnItemsWorkUnlessTheFingerDragged) {
  EXPECT_TRUE(router.Tap(top));
  Frame();
  EXPECT_THAT(clicks, ElementsAre("top"));
  // The bottom item lies outside the viewport: it cannot be hit.
  EXPECT_FALSE(router.Tap(bottom));
  Frame();
  EXPECT_THAT(clicks, ElementsAre("top"));

  Button* button = top->GetComponent<Button>();
  router.Press(0, {300, 440});
  Frame();
  EXPECT_TRUE(button->IsPressed());
  // The finger is still over the button after these 30 units, so the missing click is due to the
  // drag and not to a release elsewhere.
  router.Move(0, {300, 470});  // the scroll view takes the drag; the button lets go
  Frame();
  EXPECT_FALSE(button->IsPressed());
  router.Release(0, {300, 470});
  Frame();
  EXPECT_THAT(clicks, ElementsAre("top"));
}

TEST_F(ScrollViewTest, InertiaGlidesOnAndStopsAtTheEdge) {
  router.Press(0, {300, 150});
  Frame();
  // Five moves take the finger from 150 to 350. The content ends at exactly 200, so the distance
  // covered before the drag was recognised must not be lost.
  for (int y = 190; y <= 350; y += 40) {  // 40 units a frame upwards
    router.Move(0, {300, static_cast<float>(y)});
    Frame();
  }
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 200);  // exactly under the finger
  router.Release(0, {300, 350});
  Frame();
  EXPECT_GT(content->anchoredPosition.y, 200);
  EXPECT_GT(scroll->Velocity().y, 0);
  float afterRelease = content->anchoredPosition.y;
  Frame();
  EXPECT_GT(content->anchoredPosition.y, afterRelease);
  // A second, faster fling runs into the end of the list and stops there.
  router.Press(0, {300, 110});
  Frame();
  EXPECT_FLOAT_EQ(scroll->Velocity().y, 0);  // a press catches the gliding list
  // The drag adds 360 units to a list already past 200. That alone need not reach 800, so the
  // glide has to cover the rest and then lose its speed at the edge.
  for (int y = 230; y <= 470; y += 120) {
    router.Move(0, {300, static_cast<float>(y)});
    Frame();
  }
  router.Release(0, {300, 470});
  scene.Advance(3);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 800);
  EXPECT_FLOAT_EQ(scroll->Velocity().y, 0);
}

TEST_F(ScrollViewTest, ShortContentDoesNotScroll) {
  // 300 units of content in a 400 unit viewport leave nothing to scroll. The extra frames after
  // the release would expose any leftover glide.
  content->sizeDelta = {400, 300};
  router.Press(0, {300, 150});
  router.Move(0, {300, 450});
  router.Release(0, {300, 450});
  Frames(5);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}

}  // namespace
