// The button-bound window opener: where windows go, the open hook, and hiding while open.
#include <gtest/gtest.h>

#include "TemplateFixture.h"
#include "engine/core/Scene.h"
#include "engine/template/WindowOpener.h"

namespace template_test {
namespace {

using engine::Node;
using engine::Scene;
using engine::WindowOpener;

// Runs a window opener the way a game screen would use it: a click on the button's probe calls the
// opener, which builds a window from its template under the canvas, activates it, calls its open
// hook and hides the screen until the window is gone. SetUp builds that small world, and the tests
// click or call the opener directly and then read the popup root, the screen and the events. The
// last test needs no templates and checks only how the parent for new windows is chosen.
class WindowOpenerTest : public TemplateFixture {
 protected:
  void SetUp() override {
    // Comes first because Write and the library need the temporary folder it prepares.
    TemplateFixture::SetUp();
    // Inactive in the file, so its components wake when the opener activates it. TestWindow
    // supplies the open hook, and TestProbe records the order of events.
    Write("windows/Shop", R"({"active": false, "components": [{"type": "TestWindow"}, {"type": "TestProbe"}]})");
    // "OpenWindow" names no target, so it is looked up among the components of the button's own
    // node, where the opener defines it. "mainScreen" refers to the template's root, so the button
    // hides the screen it stands on.
    Write("windows/MainScreen", R"({"name": "mainScreen", "children": [
      {"name": "shopButton", "components": [
        {"type": "WindowOpener", "template": "windows/Shop", "hideWhileOpen": "mainScreen"},
        {"type": "TestProbe", "onClick": ["OpenWindow"]}]}]})");
    canvas = scene.CreateNode("Canvas");
    // Must be created before the screen: windows go into the canvas's first child, and that would
    // otherwise be the screen itself.
    popupRoot = canvas->CreateChild("popupRoot");
    screen = library.Instantiate("windows/MainScreen", canvas);
    ASSERT_TRUE(screen);
    button = screen->Find("shopButton");
    // Points the opener at the fixture's library, which reads the temporary folder where the Shop
    // template was written.
    button->GetComponent<WindowOpener>()->library = &library;
    // Drops the events of the screen's own waking, so tests see only what an opening causes.
    Events().clear();
  }

  Scene scene;
  Node* canvas = nullptr;
  Node* popupRoot = nullptr;
  Node* screen = nullptr;
  Node* button = nullptr;
};

TEST_F(WindowOpenerTest, AClickOpensANewActiveWindowUnderThePopupRoot) {
  button->GetComponent<TestProbe>()->Click();
  ASSERT_EQ(popupRoot->ChildCount(), 1u);
  Node* window = popupRoot->Child(0);
  EXPECT_EQ(window->name, "Shop");
  EXPECT_TRUE(window->ActiveInHierarchy());
  auto* shop = window->GetComponent<TestWindow>();
  EXPECT_EQ(shop->opened, 1);
  EXPECT_TRUE(shop->activeWhenOpened);  // activated first, then opened
  // The window wakes first; then the screen holding the button is hidden.
  EXPECT_EQ(Events(), (std::vector<std::string>{"Awake Shop", "OnEnable Shop", "OnDisable shopButton"}));
  EXPECT_FALSE(screen->ActiveSelf());
}

// The second call is made while the first window is open and the screen, with the button on it, is
// already hidden; the opener must still work from an inactive node.
TEST_F(WindowOpenerTest, EachOpeningMakesAnotherWindow) {
  auto* opener = button->GetComponent<WindowOpener>();
  Node* first = opener->OpenWindow();
  Node* second = opener->OpenWindow();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(popupRoot->ChildCount(), 2u);
}

TEST_F(WindowOpenerTest, TheHiddenNodeComesBackWhenTheWindowIsDestroyed) {
  Node* window = button->GetComponent<WindowOpener>()->OpenWindow();
  ASSERT_TRUE(window);
  EXPECT_FALSE(screen->ActiveSelf());
  // A frame passes with the window still open, to show that the screen does not come back merely
  // because time goes on.
  scene.Step(1.0f / 60);
  EXPECT_FALSE(screen->ActiveSelf());
  window->Destroy();
  scene.Step(1.0f / 60);
  EXPECT_EQ(popupRoot->ChildCount(), 0u);
  EXPECT_TRUE(screen->ActiveInHierarchy());
}

TEST_F(WindowOpenerTest, AMissingTemplateOpensNothing) {
  auto* opener = button->GetComponent<WindowOpener>();
  opener->templatePath = "windows/Nope";
  EXPECT_EQ(opener->OpenWindow(), nullptr);
  EXPECT_EQ(popupRoot->ChildCount(), 0u);
  // The failure must come before the hiding, or the player would be left with neither screen nor
  // window.
  EXPECT_TRUE(screen->ActiveSelf());
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].text.find("assets/windows/Nope.json: no such template"), std::string::npos);
}

// A WindowOpener's template path is not resolved while the screen is built. This differs from the
// TemplatePath field of TestProbe, where a missing template makes the whole load fail. Here the
// one error appears only when the window is asked for.
TEST_F(WindowOpenerTest, AButtonForAWindowNotMadeYetLoadsAndOnlyLogsWhenClicked) {
  Write("windows/Later", R"({"name": "later", "children": [
    {"name": "carButton", "components": [{"type": "WindowOpener", "template": "windows/CarShopNotYet"}]}]})");
  Node* later = library.Instantiate("windows/Later", canvas);
  ASSERT_TRUE(later) << "a window that does not exist yet does not break the screen holding its button";
  EXPECT_TRUE(Errors().empty());
  auto* opener = later->Find("carButton")->GetComponent<WindowOpener>();
  opener->library = &library;
  const size_t windows = popupRoot->ChildCount();
  EXPECT_EQ(opener->OpenWindow(), nullptr);
  EXPECT_EQ(popupRoot->ChildCount(), windows);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].text.find("CarShopNotYet"), std::string::npos);
}

// The template has no components at all, so there is nothing to call as a hook, yet the window
// must still be activated.
TEST_F(WindowOpenerTest, AWindowWithoutAnOpenHookIsStillShown) {
  Write("windows/Plain", R"({"active": false})");
  auto* opener = button->GetComponent<WindowOpener>();
  opener->templatePath = "windows/Plain";
  Node* window = opener->OpenWindow();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->ActiveInHierarchy());
}

TEST(WindowOpenerCanvas, TheNearestCanvasAncestorOrTheSceneRootsFirstChild) {
  Scene scene;
  Node* main = scene.CreateNode("Main");  // the scene root's first child
  Node* mainLayer = main->CreateChild("layer");
  Node* ui = scene.CreateNode("UI");
  // The type name alone makes this node count as a canvas; the component is an ordinary
  // TestMarker.
  ui->AddComponent<TestMarker>()->SetTypeName("Canvas");  // marked as canvas by its component
  Node* uiLayer = ui->CreateChild("layer");
  // The chain ends in Parent(), so inner is the nested "Canvas" node and not its child "popups".
  Node* inner = ui->CreateChild("Canvas")->CreateChild("popups")->Parent();  // named as canvas
  Node* innerLayer = inner->Child(0);
  Node* loose = scene.CreateNode("loose")->CreateChild("deep");
  Node* emptyCanvas = scene.CreateNode("Canvas");

  // The new button is added after "layer", so the canvas's first child stays the same.
  EXPECT_EQ(WindowOpener::WindowParentFor(ui->CreateChild("button")), uiLayer);
  // Both inner and ui are canvases above this button, and the nearer one wins.
  EXPECT_EQ(WindowOpener::WindowParentFor(inner->CreateChild("button")), innerLayer);
  // No ancestor is a canvas, so the scene root's first child, "Main", is taken and its first child
  // returned.
  EXPECT_EQ(WindowOpener::WindowParentFor(loose), mainLayer);
  // The search includes the node itself: an empty canvas has no child to offer, and the result is
  // null with no fall back to "Main".
  EXPECT_EQ(WindowOpener::WindowParentFor(emptyCanvas), nullptr);
}

}  // namespace
}  // namespace template_test
