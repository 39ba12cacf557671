// Building trees from templates: nodes, rectangles, includes, fields and references.
#include <gtest/gtest.h>

#include "TemplateFixture.h"
#include "engine/template/ComponentRegistry.h"

namespace template_test {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

using TemplateBuild = TemplateFixture;

// Covers one tree three levels deep. The expected values mix what the JSON states, such as pos and
// size, with what an anchor name brings, such as the title's anchors and pivot.
TEST_F(TemplateBuild, NestedChildrenKeepOrderFlagsAndRectangles) {
  Write("windows/Shop", R"({
    "tag": "window", "active": false,
    "rect": {"anchor": "stretch"},
    "children": [
      {"name": "panel", "rect": {"anchorMin": [0.1, 0.2], "anchorMax": [0.9, 0.8], "pivot": [0, 1],
                                 "pos": [5, -6], "size": [-10, -20], "scale": [2, 3], "rotation": 45},
       "children": [
         {"name": "title", "tag": "label", "rect": {"anchor": "top", "pos": [0, -40], "size": [300, 60], "scale": 0.5}},
         {"name": "hidden", "active": false}
       ]},
      {"name": "footer", "rect": {"anchor": "stretch-bottom", "size": [0, 120]}}
    ]})");
  auto root = library.InstantiateDetached("windows/Shop");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name, "Shop");  // named after the file when the root has no name
  EXPECT_EQ(root->tag, "window");
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_EQ(root->anchorMin, Vec2(0, 0));
  EXPECT_EQ(root->anchorMax, Vec2(1, 1));
  EXPECT_EQ(root->sizeDelta, Vec2(0, 0));  // a stretched rectangle fills its parent

  ASSERT_EQ(root->ChildCount(), 2u);
  Node* panel = root->Child(0);
  EXPECT_EQ(panel->name, "panel");
  EXPECT_EQ(root->Child(1)->name, "footer");
  EXPECT_EQ(panel->anchorMin, Vec2(0.1f, 0.2f));
  EXPECT_EQ(panel->anchorMax, Vec2(0.9f, 0.8f));
  EXPECT_EQ(panel->pivot, Vec2(0, 1));
  EXPECT_EQ(panel->anchoredPosition, Vec2(5, -6));
  EXPECT_EQ(panel->sizeDelta, Vec2(-10, -20));
  EXPECT_EQ(panel->localScale, Vec2(2, 3));
  EXPECT_FLOAT_EQ(panel->localRotation, 45);

  Node* title = root->Find("panel/title");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->tag, "label");
  EXPECT_EQ(title->anchorMin, Vec2(0.5f, 1));
  EXPECT_EQ(title->pivot, Vec2(0.5f, 1));
  EXPECT_EQ(title->anchoredPosition, Vec2(0, -40));
  EXPECT_EQ(title->sizeDelta, Vec2(300, 60));
  // A single number for scale applies to both axes.
  EXPECT_EQ(title->localScale, Vec2(0.5f, 0.5f));
  EXPECT_FALSE(root->Find("panel/hidden")->ActiveSelf());
  // ActiveSelf is the node's own flag: title reports true although the root above it is inactive.
  EXPECT_TRUE(title->ActiveSelf());

  // stretch-bottom spans the full width at the parent's lower edge, so the size [0, 120] adds
  // nothing to the width and sets the height.
  Node* footer = root->Child(1);
  EXPECT_EQ(footer->anchorMin, Vec2(0, 0));
  EXPECT_EQ(footer->anchorMax, Vec2(1, 0));
  EXPECT_EQ(footer->pivot, Vec2(0.5f, 0));
  EXPECT_EQ(footer->sizeDelta, Vec2(0, 120));
}

// One preset name with the rectangle it must produce when the template gives no size or pivot of
// its own.
struct PresetCase {
  const char* preset;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta;
};

// y points up, so top means 1. An axis whose anchors differ gets size 0, and the other keeps the
// default 100: stretch-left has anchors 0 to 0 in x and 0 to 1 in y, hence size (100, 0).
TEST_F(TemplateBuild, AnchorPresetsSetAnchorsPivotAndZeroTheStretchedAxes) {
  const PresetCase cases[] = {
      {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}},
      {"top-left", {0, 1}, {0, 1}, {0, 1}, {100, 100}},
      {"bottom-right", {1, 0}, {1, 0}, {1, 0}, {100, 100}},
      {"stretch-top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 100}},
      {"stretch-left", {0, 0}, {0, 1}, {0, 0.5f}, {100, 0}},
      {"stretch-y", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {100, 0}},
  };
  for (const PresetCase& c : cases) {
    SCOPED_TRACE(c.preset);
    // Joins two raw strings round the name, giving for example {"rect": {"anchor": "center"}}.
    // widgets/preset is defined again in each round with other expectations, so Define has to
    // return the new template, not the earlier one.
    auto tpl = library.Define("widgets/preset", std::string(R"({"rect": {"anchor": ")") + c.preset + R"("}})");
    ASSERT_TRUE(tpl);
    auto node = library.InstantiateDetached(tpl);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->anchorMin, c.anchorMin);
    EXPECT_EQ(node->anchorMax, c.anchorMax);
    EXPECT_EQ(node->pivot, c.pivot);
    EXPECT_EQ(node->sizeDelta, c.sizeDelta);
  }
}

TEST_F(TemplateBuild, ExplicitAnchorsOverrideThePreset) {
  auto tpl = library.Define("widgets/mixed", R"({"rect": {"anchor": "stretch", "anchorMax": [1, 0.5], "pivot": [0, 0]}})");
  ASSERT_TRUE(tpl);
  auto node = library.InstantiateDetached(tpl);
  // Not given in the JSON, so it keeps the value from stretch; of anchorMax only y changes, from 1
  // to 0.5.
  EXPECT_EQ(node->anchorMin, Vec2(0, 0));
  EXPECT_EQ(node->anchorMax, Vec2(1, 0.5f));
  EXPECT_EQ(node->pivot, Vec2(0, 0));
}

TEST_F(TemplateBuild, IncludesBuildInPlaceWithOverridesAndNest) {
  Write("windows/common/icon", R"({"name": "icon", "components": [{"type": "TestMarker", "id": 3}]})");
  Write("windows/common/close_button", R"({
    "name": "close_button", "tag": "button", "rect": {"anchor": "top-right", "pos": [-10, -10], "size": [80, 80]},
    "children": [{"include": "windows/common/icon"}]})");
  // Overrides merge key by key: the first button changes pos but keeps the anchor and size. The
  // second gives no rect, so it must still have the file's pos and not the one set on its
  // neighbour.
  Write("windows/Dialog", R"({
    "name": "Dialog",
    "children": [
      {"include": "windows/common/close_button", "name": "closeButton", "rect": {"pos": [-20, -30]}},
      {"include": "windows/common/close_button", "name": "helpButton", "active": false, "tag": "help"}
    ]})");
  auto root = library.InstantiateDetached("windows/Dialog");
  ASSERT_TRUE(root);
  ASSERT_EQ(root->ChildCount(), 2u);

  Node* close = root->Child(0);
  EXPECT_EQ(close->name, "closeButton");
  EXPECT_EQ(close->tag, "button");
  EXPECT_EQ(close->anchorMin, Vec2(1, 1));           // from the included file
  EXPECT_EQ(close->sizeDelta, Vec2(80, 80));         // from the included file
  EXPECT_EQ(close->anchoredPosition, Vec2(-20, -30));  // overridden
  EXPECT_TRUE(close->ActiveSelf());

  Node* help = root->Child(1);
  EXPECT_EQ(help->name, "helpButton");
  EXPECT_EQ(help->tag, "help");
  EXPECT_FALSE(help->ActiveSelf());
  EXPECT_EQ(help->anchoredPosition, Vec2(-10, -10));

  // The nested include is there in each copy, with its own component.
  auto* first = root->Find("closeButton/icon")->GetComponent<TestMarker>();
  auto* second = root->Find("helpButton/icon")->GetComponent<TestMarker>();
  ASSERT_TRUE(first && second);
  // The template is the same but it is built twice: a shared component would let one button's
  // state show up in the other.
  EXPECT_NE(first, second);
  EXPECT_EQ(first->id, 3);
}

TEST_F(TemplateBuild, EveryFieldKindIsBound) {
  // Some inputs need conversion: 2.0 is accepted in a list of ints, and mode is given by name and
  // bound as the number 2.
  Write("windows/Probe", R"({
    "components": [{"type": "TestProbe", "flag": true, "count": 12, "ratio": 0.25, "amount": 1e12,
      "label": "你好", "offset": [3, -4], "tint": "#FF000080", "words": ["a", "b"], "weights": [0.5, 2],
      "steps": [1, 2.0, -3], "settings": {"open": "Open", "speed": [1, 2]}, "mode": "done",
      "window": "windows/Other"}],
    "children": [{"name": "other", "components": [{"type": "TestProbe", "tint": [0, 0.5, 1], "enabled": false}]}]})");
  Write("windows/Other", R"({})");
  auto root = library.InstantiateDetached("windows/Probe");
  ASSERT_TRUE(root);
  auto* p = root->GetComponent<TestProbe>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->TypeName(), "TestProbe");
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, 12);
  EXPECT_FLOAT_EQ(p->ratio, 0.25f);
  // Compared as double because a float would already have rounded 1e12 to 999999995904.
  EXPECT_DOUBLE_EQ(p->amount, 1e12);
  EXPECT_EQ(p->label, "你好");
  EXPECT_EQ(p->offset, Vec2(3, -4));
  EXPECT_FLOAT_EQ(p->tint.r, 1);
  EXPECT_FLOAT_EQ(p->tint.g, 0);
  // The last pair of hex digits is alpha: 0x80 = 128, so about 0.502.
  EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(p->words, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(p->weights, (std::vector<float>{0.5f, 2}));
  EXPECT_EQ(p->steps, (std::vector<int>{1, 2, -3}));
  EXPECT_EQ(p->settings["speed"][1], 2);
  EXPECT_EQ(p->mode, 2);
  EXPECT_EQ(p->window, "windows/Other");

  auto* other = root->Find("other")->GetComponent<TestProbe>();
  // Three numbers give an opaque colour, with alpha filled in as 1.
  EXPECT_EQ(other->tint, Color(0, 0.5f, 1, 1));
  EXPECT_FALSE(other->Enabled());
  // Fields the template leaves out keep the constructor's values.
  EXPECT_EQ(other->count, 7);
  EXPECT_EQ(other->label, "default");
}

// References can only be resolved once the later nodes exist, because early names late, which
// comes after it in the JSON. Each marker has a different id, so a wrong match shows up as a wrong
// number.
TEST_F(TemplateBuild, ReferencesResolveForwardsBackwardsByPathAndByFieldName) {
  Write("windows/Refs", R"({
    "name": "Refs",
    "components": [{"type": "TestMarker", "id": 9},
                   {"type": "TestProbe", "target": "panel/deep/money", "targets": ["late", "early", "Refs"]}],
    "children": [
      {"name": "early", "components": [{"type": "TestMarker", "id": 1},
                                       {"type": "TestProbe", "target": "late", "marker": "late"}]},
      {"name": "panel", "children": [{"name": "deep", "active": false, "children": [
        {"name": "money", "components": [{"type": "TestMarker", "id": 2}]}]}]},
      {"name": "late", "components": [{"type": "TestMarker", "id": 3},
                                      {"type": "TestProbe", "target": "early", "marker": ".",
                                       "markers": ["money", "Refs/early"]}]},
      {"name": "byField", "components": [{"type": "TestProbe", "target": "@", "marker": "@"}],
       "children": [{"name": "target"}, {"name": "marker", "components": [{"type": "TestMarker", "id": 4}]}]},
      {"name": "cleared", "components": [{"type": "TestProbe", "target": null, "marker": ""}]}
    ]})");
  auto root = library.InstantiateDetached("windows/Refs");
  ASSERT_TRUE(root);
  Node* early = root->Find("early");
  Node* late = root->Find("late");
  Node* money = root->Find("panel/deep/money");

  auto* top = root->GetComponent<TestProbe>();
  EXPECT_EQ(top->target, money);
  EXPECT_EQ(top->targets, (std::vector<Node*>{late, early, root.get()}));

  auto* fromEarly = early->GetComponent<TestProbe>();
  EXPECT_EQ(fromEarly->target, late);  // forwards
  EXPECT_EQ(fromEarly->marker, late->GetComponent<TestMarker>());

  auto* fromLate = late->GetComponent<TestProbe>();
  EXPECT_EQ(fromLate->target, early);  // backwards
  ASSERT_TRUE(fromLate->marker);
  // late has a marker of its own with id 3, so 9 proves that the path did not start at the node
  // holding the component.
  EXPECT_EQ(fromLate->marker->id, 9);  // "." is the template's root
  ASSERT_EQ(fromLate->markers.size(), 2u);
  EXPECT_EQ(fromLate->markers[0]->id, 2);  // found depth first by name, below an inactive node
  EXPECT_EQ(fromLate->markers[1]->id, 1);  // a path that starts with the root's name

  // "@" stands for the field's own name: target looks for a node called target, and marker for one
  // called marker with a TestMarker on it.
  auto* byField = root->Find("byField")->GetComponent<TestProbe>();
  EXPECT_EQ(byField->target, root->Find("byField/target"));
  ASSERT_TRUE(byField->marker);
  EXPECT_EQ(byField->marker->id, 4);

  // null and the empty string both mean no reference, and the template still builds.
  auto* cleared = root->Find("cleared")->GetComponent<TestProbe>();
  EXPECT_EQ(cleared->target, nullptr);
  EXPECT_EQ(cleared->marker, nullptr);
}

// Both copies contain a node named icon, so a search from the window's root would give slot2 the
// icon of slot1. Each include therefore has to resolve its names within its own copy.
TEST_F(TemplateBuild, ReferencesInsideAnIncludeStayInsideThatCopy) {
  Write("widgets/slot", R"({"name": "slot",
    "components": [{"type": "TestProbe", "marker": "icon"}],
    "children": [{"name": "icon", "components": [{"type": "TestMarker"}]}]})");
  Write("windows/Slots", R"({"children": [
    {"include": "widgets/slot", "name": "slot1"},
    {"include": "widgets/slot", "name": "slot2"},
    {"name": "picker", "components": [{"type": "TestProbe", "target": "slot2/icon"}]}]})");
  auto root = library.InstantiateDetached("windows/Slots");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->Find("slot1")->GetComponent<TestProbe>()->marker, root->Find("slot1/icon")->GetComponent<TestMarker>());
  EXPECT_EQ(root->Find("slot2")->GetComponent<TestProbe>()->marker, root->Find("slot2/icon")->GetComponent<TestMarker>());
  // The including template sees into its includes by their new names.
  EXPECT_EQ(root->Find("picker")->GetComponent<TestProbe>()->target, root->Find("slot2/icon"));
}

// A bare string and an entry without a target both call the method on the button's own node, which
// makes 2 pings there and 1 on lamp. The calls start in TestProbe but land on the TestMarker
// beside it.
TEST_F(TemplateBuild, MethodCallsReachTheNamedNodeOrTheOwnNode) {
  Write("windows/Clicks", R"({"children": [
    {"name": "button", "components": [
      {"type": "TestMarker"},
      {"type": "TestProbe", "onClick": ["Ping", {"target": "lamp", "method": "Ping"}, {"method": "Ping"}]}]},
    {"name": "lamp", "components": [{"type": "TestMarker"}]}]})");
  auto root = library.InstantiateDetached("windows/Clicks");
  ASSERT_TRUE(root);
  root->Find("button")->GetComponent<TestProbe>()->Click();
  EXPECT_EQ(root->Find("button")->GetComponent<TestMarker>()->pings, 2);
  EXPECT_EQ(root->Find("lamp")->GetComponent<TestMarker>()->pings, 1);
}

TEST_F(TemplateBuild, DefinedTemplatesCanBeIncluded) {
  // No file of this name is written here, so the include has to find the template that Define
  // stored.
  ASSERT_TRUE(library.Define("widgets/generated", R"({"name": "generated", "children": [{"name": "inner"}]})"));
  Write("windows/UsesGenerated", R"({"children": [{"include": "widgets/generated"}]})");
  auto root = library.InstantiateDetached("windows/UsesGenerated");
  ASSERT_TRUE(root);
  EXPECT_TRUE(root->Find("generated/inner"));
}

TEST_F(TemplateBuild, CommentKeysAreIgnored) {
  // Comment keys appear at the root, on a node, in a rect and in a component. The key with text
  // after the slashes shows that only the start of a key counts.
  Write("windows/Commented", R"({"//": "a window", "children": [
    {"name": "a", "// why": "kept for the tutorial", "rect": {"//": "x"},
     "components": [{"type": "TestMarker", "//": "note", "id": 5}]}]})");
  auto root = library.InstantiateDetached("windows/Commented");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->Find("a")->GetComponent<TestMarker>()->id, 5);
}

TEST_F(TemplateBuild, TheFileIsReadOnceAndCached) {
  Write("windows/Cached", R"({"name": "first"})");
  auto a = library.Load("windows/Cached");
  Write("windows/Cached", R"({"name": "second"})");
  auto b = library.Load("windows/Cached");
  // Compares the handles, not the contents: the second Load gives back the same template although
  // the file has changed.
  EXPECT_EQ(a, b);
  EXPECT_EQ(library.InstantiateDetached("windows/Cached")->name, "first");
  // Until this call an edited file has no effect on a name already loaded.
  library.ClearCache();
  EXPECT_EQ(library.InstantiateDetached("windows/Cached")->name, "second");
}

TEST(ComponentRegistry, CreateSetsTheTypeNameAndUnknownGivesNull) {
  auto component = engine::ComponentRegistry::Create("TestMarker");
  ASSERT_TRUE(component);
  EXPECT_EQ(component->TypeName(), "TestMarker");
  // TypeName is only text, so the cast checks that the object really is a TestMarker.
  EXPECT_NE(dynamic_cast<TestMarker*>(component.get()), nullptr);
  EXPECT_EQ(engine::ComponentRegistry::Create("NoSuchType"), nullptr);
  auto names = engine::ComponentRegistry::TypeNames();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_NE(std::find(names.begin(), names.end(), "TestProbe"), names.end());
}

}  // namespace
}  // namespace template_test
