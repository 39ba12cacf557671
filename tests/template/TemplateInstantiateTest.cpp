// Instantiating into a scene: local transform kept, components wake in the engine's order,
// every instance independent; and the shipped templates all resolve.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TemplateFixture.h"
#include "engine/core/Scene.h"
#include "engine/template/Assets.h"

namespace template_test {
namespace {

using engine::Node;
using engine::Scene;
using engine::Vec2;

using TemplateInstantiate = TemplateFixture;

// Follows templates from file to live nodes: a test writes JSON, instantiates it under a parent in
// a scene, then reads the transforms, the references and the recorded lifecycle events, stepping
// the scene where a later frame matters. The last tests leave the fixture aside and check how the
// assets root is chosen and that the game's own templates validate. In this shared template the
// root and its child each hold a probe that refers to the other, so references are tested both
// down and up the tree.
const char* const WindowWithChild = R"({
  "name": "Window",
  "rect": {"pos": [30, -40], "size": [200, 100], "scale": 2, "rotation": 90},
  "components": [{"type": "TestProbe", "target": "child"}],
  "children": [{"name": "child", "components": [{"type": "TestProbe", "target": "Window"}]}]})";

// The parent is moved and scaled so that a conversion to keep the world position would show: the
// local values must stay as the file gives them. The single scale 2 applies to both axes.
TEST_F(TemplateInstantiate, KeepsTheLocalTransformUnderAMovedParent) {
  Write("windows/Window", WindowWithChild);
  Scene scene;
  Node* parent = scene.CreateNode("popupRoot");
  parent->anchoredPosition = {100, 200};
  parent->localScale = {0.5f, 0.5f};
  Node* window = library.Instantiate("windows/Window", parent);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->Parent(), parent);
  EXPECT_EQ(window->anchoredPosition, Vec2(30, -40));
  EXPECT_EQ(window->sizeDelta, Vec2(200, 100));
  EXPECT_EQ(window->localScale, Vec2(2, 2));
  EXPECT_FLOAT_EQ(window->localRotation, 90);
  // Placed by its layout in the parent: the parent's transform applies to it.
  Vec2 expected = parent->LocalToWorld(window->LocalPosition());
  // Compared with a tolerance because the two positions may be rounded differently on the way.
  EXPECT_NEAR(window->WorldPosition().x, expected.x, 1e-4);
  EXPECT_NEAR(window->WorldPosition().y, expected.y, 1e-4);
}

TEST_F(TemplateInstantiate, ComponentsWakeInsideInstantiateAndStartNextFrame) {
  Write("windows/Window", WindowWithChild);
  Scene scene;
  Node* parent = scene.CreateNode("popupRoot");
  Node* window = library.Instantiate("windows/Window", parent);
  ASSERT_TRUE(window);
  // Each node gets Awake and OnEnable together, and the parent is done before its child. No Step
  // has run yet, so all of this happened inside Instantiate.
  EXPECT_EQ(Events(), (std::vector<std::string>{"Awake Window", "OnEnable Window", "Awake child", "OnEnable child"}));
  // References are in place before anything wakes.
  EXPECT_TRUE(window->GetComponent<TestProbe>()->targetBoundAtAwake);
  EXPECT_TRUE(window->Find("child")->GetComponent<TestProbe>()->targetBoundAtAwake);

  // Cleared so that the next list holds only what the Step causes.
  Events().clear();
  scene.Step(1.0f / 60);
  EXPECT_EQ(Events(), (std::vector<std::string>{"Start Window", "Start child"}));
}

// The template gives no name, so the events carry the last part of the path, "Stored".
TEST_F(TemplateInstantiate, AnInactiveTemplateWakesOnlyWhenActivated) {
  Write("windows/Stored", R"({"active": false, "components": [{"type": "TestProbe"}]})");
  Scene scene;
  Node* window = library.Instantiate("windows/Stored", scene.CreateNode("popupRoot"));
  ASSERT_TRUE(window);
  EXPECT_TRUE(Events().empty());
  // A launcher can hand the window its data here, before its creation code runs.
  window->SetActive(true);
  EXPECT_EQ(Events(), (std::vector<std::string>{"Awake Stored", "OnEnable Stored"}));
}

TEST_F(TemplateInstantiate, UnderAnInactiveParentNothingWakes) {
  Write("windows/Window", WindowWithChild);
  Scene scene;
  Node* parent = scene.CreateNode("popupRoot");
  parent->SetActive(false);
  ASSERT_TRUE(library.Instantiate("windows/Window", parent));
  EXPECT_TRUE(Events().empty());
  parent->SetActive(true);
  // Awake and OnEnable for both the window and its child, put off until the parent became active.
  EXPECT_EQ(Events().size(), 4u);
}

TEST_F(TemplateInstantiate, TwoInstancesAreIndependentTrees) {
  Write("windows/Window", WindowWithChild);
  Scene scene;
  Node* parent = scene.CreateNode("popupRoot");
  // Loaded once and built twice, so anything the two instances shared through the template would
  // show below.
  auto tpl = library.Load("windows/Window");
  Node* first = library.Instantiate(tpl, parent);
  Node* second = library.Instantiate(tpl, parent);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(parent->ChildCount(), 2u);
  EXPECT_EQ(first->GetComponent<TestProbe>()->target, first->Find("child"));
  EXPECT_EQ(second->GetComponent<TestProbe>()->target, second->Find("child"));
  // The name "Window" must resolve within the instance's own tree, not to the first window of that
  // name under the parent.
  EXPECT_EQ(second->Find("child")->GetComponent<TestProbe>()->target, second);

  first->GetComponent<TestProbe>()->label = "changed";
  EXPECT_EQ(second->GetComponent<TestProbe>()->label, "default");

  // A raw pointer stays non-null after its node is gone, so the test after the Step goes through a
  // Ref.
  engine::Ref<Node> secondRef(second);
  first->Destroy();
  // The children are counted only after a Step has followed Destroy.
  scene.Step(1.0f / 60);
  EXPECT_EQ(parent->ChildCount(), 1u);
  ASSERT_TRUE(secondRef);
  EXPECT_TRUE(second->GetComponent<TestProbe>()->IsActiveAndEnabled());
}

// The template itself is sound, so the single error is about the missing parent, and it still
// names the file.
TEST_F(TemplateInstantiate, WithoutAParentNothingIsBuilt) {
  Write("windows/Window", WindowWithChild);
  EXPECT_EQ(library.Instantiate("windows/Window", nullptr), nullptr);
  auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].text.find("assets/windows/Window.json: instantiated without a parent"), std::string::npos);
}

TEST(Assets, TheEnvironmentVariableNamesTheRoot) {
  const char* previous = std::getenv(engine::Assets::EnvironmentVariable);
  // Copied, because the text getenv points to may change once the variable is set or unset.
  std::string saved = previous ? previous : "";
  ::setenv(engine::Assets::EnvironmentVariable, "/tmp/some-assets", 1);
  EXPECT_EQ(engine::Assets::FindRoot(), std::filesystem::path("/tmp/some-assets"));
  ::unsetenv(engine::Assets::EnvironmentVariable);
  std::filesystem::path found = engine::Assets::FindRoot();
  // Only the last part is compared, as the rest of the path depends on where the project lies.
  EXPECT_EQ(found.filename(), "assets");
  // If the variable was not set before, the unsetenv above has already restored that state.
  if (previous) ::setenv(engine::Assets::EnvironmentVariable, saved.c_str(), 1);
}

TEST(Assets, ALibraryWithoutItsOwnRootFollowsTheAssetsRoot) {
  engine::Assets::SetRoot("/tmp/elsewhere");
  engine::TemplateLibrary library;
  EXPECT_EQ(library.AssetsRoot(), std::filesystem::path("/tmp/elsewhere"));
  // The root belongs to the whole process and would carry over into later tests. The check above
  // is an EXPECT, so this line is reached even when it fails.
  engine::Assets::ResetRoot();
}

// Every template the game ships builds and all its references resolve.
TEST(ShippedTemplates, AllShippedTemplatesResolve) {
  engine::TemplateLibrary library(std::filesystem::path(GAME_SOURCE_DIR) / "assets");
  std::vector<std::string> problems = library.ValidateAll();
  std::string report;
  // Gathered into one text so that a failing run prints every problem at once.
  for (auto& problem : problems) report += problem + "\n";
  EXPECT_TRUE(problems.empty()) << report;
}

}  // namespace
}  // namespace template_test
