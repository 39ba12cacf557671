/*
 * Places child nodes with row, column and grid layouts and compares the resulting rects with
 * positions worked out by hand. Each table entry describes a parent, its children and a function
 * that adds one configured layout. The shared test body builds the nodes, adds the layout last,
 * runs a frame and measures the visible children. Separate tests cover children that come and go,
 * and a parent that grows to fit its content.
 */
#include <functional>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/VerticalLayout.h"

using namespace engine;
using namespace uitest;

namespace {

// A child's rect measured from its parent's upper-left corner, y downwards.
struct Placed {
  float x, y, w, h;
};

struct LayoutCase {
  // This also becomes the suffix of the generated test name, so it must be unique in the table and
  // hold only letters and digits.
  const char* name;
  Vec2 parentSize;
  std::vector<Vec2> childSizes;
  std::vector<int> hidden;  // indices of children that are not active
  std::function<void(Node*)> addLayout;
  std::vector<Placed> expected;  // for the shown children, in order
  Vec2 childPivot{0.5f, 0.5f};
};

std::ostream& operator<<(std::ostream& os, const LayoutCase& c) { return os << c.name; }

class LayoutCaseTest : public ::testing::TestWithParam<LayoutCase>, public UiTest {};

TEST_P(LayoutCaseTest, PlacesShownChildren) {
  const LayoutCase& c = GetParam();
  // The parent is placed away from the origin, so a layout that mixed up world and local
  // coordinates would give wrong positions.
  Node* parent = MakeNode(Root(), "parent", {40, 60, c.parentSize.x, c.parentSize.y});
  std::vector<Node*> children;
  for (size_t i = 0; i < c.childSizes.size(); ++i) {
    Node* child = parent->CreateChild("child" + std::to_string(i));
    child->anchorMin = {0.2f, 0.3f};  // whatever the template had: the layout re-anchors
    child->anchorMax = {0.2f, 0.3f};
    child->pivot = c.childPivot;
    child->sizeDelta = c.childSizes[i];
    if (std::find(c.hidden.begin(), c.hidden.end(), static_cast<int>(i)) != c.hidden.end())
      child->SetActive(false);
    else
      children.push_back(child);
  }
  c.addLayout(parent);
  Frame();
  // A fatal check, because the loop below indexes both lists with the same counter.
  ASSERT_EQ(children.size(), c.expected.size());
  Rect p = parent->WorldRect();
  for (size_t i = 0; i < children.size(); ++i) {
    Rect r = children[i]->WorldRect();
    SCOPED_TRACE(children[i]->name);
    EXPECT_NEAR(r.x - p.x, c.expected[i].x, 0.01f);
    // World y points up while the expected values count down from the parent's top, so the two
    // tops are subtracted in this order.
    EXPECT_NEAR(p.Top() - r.Top(), c.expected[i].y, 0.01f);
    EXPECT_NEAR(r.w, c.expected[i].w, 0.01f);
    EXPECT_NEAR(r.h, c.expected[i].h, 0.01f);
  }
}

// Wraps a setup for one layout type as a plain function on a node, so that one table can hold
// rows, columns and grids. The type has to be named by the caller, as it can't be deduced from a
// lambda.
template <typename L>
std::function<void(Node*)> With(std::function<void(L&)> setup) {
  return [setup](Node* n) { setup(*n->AddComponent<L>()); };
}

const Vec2 box{100, 50};

INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutCaseTest,
    ::testing::Values(
        LayoutCase{"RowUpperLeftWithPadding", {500, 200}, {box, box, box}, {},
                   With<HorizontalLayout>([](HorizontalLayout& l) {
                     // Each child starts one width plus one gap after the last: 20, then 20 + 100
                     // + 10 = 130, then 240.
                     l.paddingLeft = 20;
                     l.paddingTop = 5;
                     l.spacing = 10;
                   }),
                   {{20, 5, 100, 50}, {130, 5, 100, 50}, {240, 5, 100, 50}}},
        LayoutCase{"RowMiddleCenter", {500, 200}, {box, box, box}, {},
                   With<HorizontalLayout>([](HorizontalLayout& l) {
                     // The row is 3 * 100 + 2 * 10 = 320 wide, which leaves (500 - 320) / 2 = 90
                     // on the left and (200 - 50) / 2 = 75 above.
                     l.spacing = 10;
                     l.childAlignment = ChildAlignment::MiddleCenter;
                   }),
                   {{90, 75, 100, 50}, {200, 75, 100, 50}, {310, 75, 100, 50}}},
        LayoutCase{"RowLowerRightPivotOffCentre", {500, 200}, {box, box, box}, {},
                   With<HorizontalLayout>([](HorizontalLayout& l) {
                     // The row starts at 500 - 10 - 320 = 170 and lies 200 - 10 - 50 = 140 down.
                     // The unusual pivot must not shift these rects, so the layout has to allow
                     // for it.
                     l.spacing = 10;
                     l.paddingRight = 10;
                     l.paddingBottom = 10;
                     l.childAlignment = ChildAlignment::LowerRight;
                   }),
                   {{170, 140, 100, 50}, {280, 140, 100, 50}, {390, 140, 100, 50}},
                   {0.2f, 0.9f}},
        LayoutCase{"RowControlsChildSizes", {500, 200}, {box, {30, 30}, box}, {},
                   With<HorizontalLayout>([](HorizontalLayout& l) {
                     // Padding and gaps take 40 of the 500 units, and the remaining 460 are split
                     // evenly in three. The middle child's own 30 x 30 size is ignored.
                     l.paddingLeft = l.paddingRight = l.paddingTop = l.paddingBottom = 10;
                     l.spacing = 10;
                     l.controlChildWidth = l.controlChildHeight = true;
                   }),
                   {{10, 10, 460.0f / 3, 180}, {20 + 460.0f / 3, 10, 460.0f / 3, 180},
                    {30 + 920.0f / 3, 10, 460.0f / 3, 180}}},
        LayoutCase{"RowSkipsHiddenChildren", {500, 200}, {box, box, box}, {1},
                   With<HorizontalLayout>([](HorizontalLayout& l) { l.spacing = 10; }),
                   {{0, 0, 100, 50}, {110, 0, 100, 50}}},
        LayoutCase{"ColumnUpperCenter", {300, 500}, {box, {80, 40}}, {},
                   With<VerticalLayout>([](VerticalLayout& l) {
                     // Every child is centred by its own width, so the narrower one starts at (300
                     // - 80) / 2 = 110. It lies one height and one gap down, at 50 + 5 = 55.
                     l.spacing = 5;
                     l.childAlignment = ChildAlignment::UpperCenter;
                   }),
                   {{100, 0, 100, 50}, {110, 55, 80, 40}}},
        LayoutCase{"ColumnFullWidth", {300, 500}, {box, {80, 40}}, {},
                   With<VerticalLayout>([](VerticalLayout& l) {
                     // Only the width is controlled: 300 - 2 * 10 = 280. The children keep their
                     // heights, so the second starts at 20 + 50 + 5 = 75.
                     l.spacing = 5;
                     l.paddingLeft = l.paddingRight = 10;
                     l.paddingTop = 20;
                     l.controlChildWidth = true;
                   }),
                   {{10, 20, 280, 50}, {10, 75, 280, 40}}},
        LayoutCase{"ColumnSharesHeightBottomAligned", {300, 500}, {box, box}, {},
                   With<VerticalLayout>([](VerticalLayout& l) {
                     // Each child gets (500 - 10) / 2 = 245 of the height. The column is then
                     // full, so LowerRight shows only in x, at 300 - 100 = 200.
                     l.spacing = 10;
                     l.controlChildHeight = true;
                     l.childAlignment = ChildAlignment::LowerRight;
                   }),
                   {{200, 0, 100, 245}, {200, 255, 100, 245}}},
        LayoutCase{"GridFlexibleColumns", {330, 500}, {box, box, box, box, box}, {},
                   With<GridLayout>([](GridLayout& l) {
                     // Three cells and two gaps need 320 of the 330 units and a fourth would need
                     // 430, so the fourth child wraps. Cells also override the children's own 100
                     // x 50 size.
                     l.cellSize = {100, 100};
                     l.spacing = {10, 10};
                   }),
                   {{0, 0, 100, 100}, {110, 0, 100, 100}, {220, 0, 100, 100}, {0, 110, 100, 100},
                    {110, 110, 100, 100}}},
        LayoutCase{"GridTwoColumnsCentred", {400, 400}, {box, box, box}, {},
                   With<GridLayout>([](GridLayout& l) {
                     // The block is 210 wide and 110 high, so it starts at (400 - 210) / 2 = 95
                     // and (400 - 110) / 2 = 145. It is centred as a whole, and the lone third
                     // child stays in the left column.
                     l.cellSize = {100, 50};
                     l.spacing = {10, 10};
                     l.constraint = GridLayout::Constraint::FixedColumnCount;
                     l.constraintCount = 2;
                     l.childAlignment = ChildAlignment::MiddleCenter;
                   }),
                   {{95, 145, 100, 50}, {205, 145, 100, 50}, {95, 205, 100, 50}}},
        LayoutCase{"GridOneRow", {400, 400}, {box, box, box}, {0},
                   With<GridLayout>([](GridLayout& l) {
                     // The first child is hidden and takes no cell, so the second one starts at
                     // the padding of 7 and the third at 7 + 60 + 5 = 72.
                     l.cellSize = {60, 60};
                     l.spacing = {5, 5};
                     l.paddingLeft = 7;
                     l.constraint = GridLayout::Constraint::FixedRowCount;
                     l.constraintCount = 1;
                   }),
                   {{7, 0, 60, 60}, {72, 0, 60, 60}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

class LayoutTest : public ::testing::Test, public UiTest {};

TEST_F(LayoutTest, RelaysOutWhenChildrenComeAndGo) {
  Node* list = MakeNode(Root(), "list", {0, 0, 300, 600});
  list->AddComponent<VerticalLayout>()->spacing = 10;
  Node* first = list->CreateChild("first");
  first->sizeDelta = {100, 40};
  Node* second = list->CreateChild("second");
  second->sizeDelta = {100, 40};
  Frame();
  float top = list->WorldRect().Top();
  EXPECT_FLOAT_EQ(top - second->WorldRect().Top(), 50);
  // Hiding the first child must free its gap as well as its height, so the second moves from 40 +
  // 10 = 50 up to 0.
  first->SetActive(false);
  Frame();
  EXPECT_FLOAT_EQ(top - second->WorldRect().Top(), 0);
  Node* added = list->CreateChild("added");
  added->sizeDelta = {100, 40};
  // New children come last, where this one would not move the second. At index 0 it goes in front
  // and pushes the second down to 50 again.
  added->SetSiblingIndex(0);
  Frame();
  EXPECT_FLOAT_EQ(top - second->WorldRect().Top(), 50);
}

TEST_F(LayoutTest, ContentSizeFitterGrowsTheListToItsChildren) {
  Node* content = MakeNode(Root(), "content", {0, 600, 300, 100});
  // With the pivot on the top edge, a change of height moves only the bottom edge, which is what
  // keeps the top in place at the end.
  content->pivot = {0.5f, 1};
  content->anchoredPosition.y += 50;  // keep the top where it was
  float top = content->WorldRect().Top();
  auto* fitter = content->AddComponent<ContentSizeFitter>();
  // Only the vertical axis is fitted, so the width has to stay 300.
  fitter->verticalFit = ContentSizeFitter::Fit::PreferredSize;
  auto* layout = content->AddComponent<VerticalLayout>();
  layout->spacing = 10;
  layout->paddingTop = 5;
  layout->paddingBottom = 15;
  for (int i = 0; i < 4; ++i) content->CreateChild("row" + std::to_string(i))->sizeDelta = {300, 80};
  // Runs the layout without a frame, and the fitted height must be there straight after it: 5 +
  // 320 + 30 + 15 = 370, up from 100.
  layout->LayoutNow();
  EXPECT_FLOAT_EQ(content->Size().y, 5 + 4 * 80 + 3 * 10 + 15);
  EXPECT_FLOAT_EQ(content->Size().x, 300);
  EXPECT_FLOAT_EQ(content->WorldRect().Top(), top);
}

}  // namespace
