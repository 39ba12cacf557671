// Component lifecycle, activation and deferred destruction as the game relies on them.
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Where probes write, set for the length of one test. The fixture's scene is destroyed after
// TearDown, so the null set there makes its probes drop whatever they note while it goes.
std::vector<std::string>* journal = nullptr;

// Writes a callback as label and name, such as "p.Awake", so a test can compare the whole order at
// once. Update is only counted: logging it would hide Start from a check of the last entry.
class Probe : public Component {
 public:
  explicit Probe(std::string label = "p") : label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update(float) override { ++updates; }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  int updates = 0;

 private:
  void Note(const char* what) {
    if (journal) journal->push_back(label_ + "." + what);
  }
  std::string label_;
};

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { journal = &log; }
  void TearDown() override { journal = nullptr; }
  std::vector<std::string> log;
  Scene scene;
};

TEST_F(Lifecycle, AwakeAndEnableRunInsideAddComponentStartBeforeFirstUpdate) {
  Node* node = scene.CreateNode("n");
  auto* probe = node->AddComponent<Probe>();
  EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  // One step is a whole frame: Start joins the log and Update runs once in that same frame.
  scene.Step(0.016f);
  EXPECT_EQ(log.back(), "p.Start");
  EXPECT_EQ(probe->updates, 1);
}

TEST_F(Lifecycle, InactiveNodeDefersAwakeUntilActivated) {
  Node* node = scene.CreateNode("n");
  node->SetActive(false);
  node->AddComponent<Probe>();
  scene.Step(0.016f);
  EXPECT_TRUE(log.empty());
  node->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST_F(Lifecycle, ActivityChangesOfAParentReachEveryDescendant) {
  Node* parent = scene.CreateNode("parent");
  Node* child = parent->CreateChild("child");
  child->AddComponent<Probe>("c");
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  // Deactivating the parent leaves the child's own flag set, so reactivating the parent is enough
  // to enable the child again, without a second Awake.
  EXPECT_TRUE(child->ActiveSelf());
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(Lifecycle, DetachedSubtreeWakesWhenAttached) {
  auto detached = Node::CreateDetached("window");
  Node* inner = detached->CreateChild("inner");
  detached->AddComponent<Probe>("root");
  inner->AddComponent<Probe>("inner");
  EXPECT_TRUE(log.empty());
  scene.Root()->AddChild(std::move(detached));
  // Attaching wakes the tree from the top down, and a node finishes both Awake and OnEnable before
  // its child begins.
  EXPECT_EQ(log, (std::vector<std::string>{"root.Awake", "root.OnEnable", "inner.Awake", "inner.OnEnable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToEndOfFrameAndIdempotent) {
  Node* node = scene.CreateNode("n");
  node->AddComponent<Probe>();
  // The reference does not keep the node alive; it turns false once the node is gone, which makes
  // the moment of destruction visible.
  Ref<Node> ref(node);
  scene.BeginFrame(0.016f);
  node->Destroy();
  node->Destroy();
  EXPECT_TRUE(ref);  // still alive until the frame ends
  scene.EndFrame();
  EXPECT_FALSE(ref);
  int destroyed = 0;
  for (auto& line : log) destroyed += line == "p.OnDestroy";
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(log[log.size() - 2], "p.OnDisable");
}

TEST_F(Lifecycle, ReparentKeepsWorldPosition) {
  Node* a = scene.CreateNode("a");
  a->anchoredPosition = {100, 50};
  Node* b = scene.CreateNode("b");
  b->anchoredPosition = {-200, 300};
  b->localScale = {2, 2};
  Node* child = a->CreateChild("child");
  child->anchoredPosition = {10, 10};
  Vec2 before = child->WorldPosition();
  // Keeps the world placement. Under b, scaled by 2, the child's local scale has to become 0.5 for
  // its overall scale to stay 2 x 0.5 = 1.
  child->SetParent(b, true);
  Vec2 after = child->WorldPosition();
  EXPECT_NEAR(before.x, after.x, 1e-3);
  EXPECT_NEAR(before.y, after.y, 1e-3);
  EXPECT_NEAR(child->LossyScale().x, 1.0f, 1e-5);
}

TEST_F(Lifecycle, RectTransformAnchorsAndPivot) {
  // A 200 x 100 panel anchored to the top-right corner with its pivot there.
  Node* panel = scene.CreateNode("panel");
  panel->anchorMin = panel->anchorMax = {1, 1};
  panel->pivot = {1, 1};
  panel->sizeDelta = {200, 100};
  // The root is 720 x 1280 with y pointing up, so the lower left corner is at 720 - 200 = 520 and
  // 1280 - 100 = 1180.
  EXPECT_EQ(panel->WorldRect(), Rect(520, 1180, 200, 100));
  // Stretched with a 10 unit margin.
  Node* stretch = scene.CreateNode("stretch");
  stretch->anchorMin = {0, 0};
  stretch->anchorMax = {1, 1};
  stretch->sizeDelta = {-20, -20};
  // With stretched anchors sizeDelta is added to the parent's size: 720 - 20 = 700 and 1280 - 20 =
  // 1260. The centred pivot leaves 10 on each side.
  EXPECT_EQ(stretch->WorldRect(), Rect(10, 10, 700, 1260));
}

// Runs work on a thread with a small stack (128 KB): a few thousand nested calls overflow it.
void OnASmallStack(const std::function<void()>& work) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 128 * 1024);
  pthread_t thread;
  auto run = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  // The thread gets only the address of work, which stays valid because the join comes before the
  // return. The cast drops const to fit the void pointer, and the lambda puts it back.
  ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

TEST_F(Lifecycle, GeometryOfADeepTreeWalksItsAncestorsOnce) {
  // Stretched levels five thousand deep; every thousandth one is smaller by 10 x 20 and moved by
  // (1, 2). A node's geometry walks its ancestors once, without recursing through them: with
  // recursion each call cost depth squared and the stack ran out.
  auto root = Node::CreateDetached("root");
  root->sizeDelta = {720, 1280};
  Node* deepest = root.get();
  for (int level = 1; level <= 5000; ++level) {
    deepest = deepest->CreateChild("level");
    deepest->anchorMin = {0, 0};
    deepest->anchorMax = {1, 1};
    deepest->sizeDelta = {0, 0};
    if (level % 1000 == 0) {
      deepest->sizeDelta = {-10, -20};
      deepest->anchoredPosition = {1, 2};
    }
  }
  // Filled in on the small stack and checked on the test's own thread, which also builds and
  // destroys the tree, so only the geometry calls are held to 128 KB.
  Vec2 size, position, local;
  Rect world;
  OnASmallStack([&] {
    size = deepest->Size();
    world = deepest->WorldRect();
    position = deepest->WorldPosition();
    local = deepest->WorldToLocal({5, 10});
  });
  // Levels 1000 to 5000 make five changes: 720 - 5 x 10 = 670 wide, 1280 - 5 x 20 = 1180 high,
  // moved by 5 x (1, 2) = (5, 10).
  EXPECT_EQ(size, Vec2(670, 1180));
  // The pivot is in the middle, so the corner lies half the size, 335 and 590, before the
  // position.
  EXPECT_EQ(world, Rect(5 - 335, 10 - 590, 670, 1180));
  EXPECT_EQ(position, Vec2(5, 10));
  EXPECT_EQ(local, Vec2(0, 0));
}

TEST_F(Lifecycle, FindByPathNameAndTag) {
  Node* canvas = scene.CreateNode("Canvas");
  Node* popup = canvas->CreateChild("PopupRoot");
  Node* pad = popup->CreateChild("pad");
  pad->tag = "exp";
  pad->SetActive(false);
  EXPECT_EQ(scene.Find("Canvas/PopupRoot/pad"), pad);
  // Inactive nodes are found by default; passing false leaves them out.
  EXPECT_EQ(canvas->FindDescendant("pad"), pad);
  EXPECT_EQ(canvas->FindDescendant("pad", false), nullptr);
  EXPECT_EQ(canvas->FindDescendantsWithTag("exp", true).size(), 1u);
  EXPECT_TRUE(canvas->FindDescendantsWithTag("exp", false).empty());
  EXPECT_EQ(pad->Path(), "Canvas/PopupRoot/pad");
}

TEST_F(Lifecycle, SiblingOrder) {
  Node* parent = scene.CreateNode("p");
  Node* a = parent->CreateChild("a");
  Node* b = parent->CreateChild("b");
  Node* c = parent->CreateChild("c");
  c->SetSiblingIndex(0);
  EXPECT_EQ(parent->Child(0), c);
  a->SetAsLastSibling();
  EXPECT_EQ(parent->Child(2), a);
  // The order went from a, b, c to c, a, b and then c, b, a.
  EXPECT_EQ(b->SiblingIndex(), 1);
}

TEST_F(Lifecycle, FixedStepsAccumulate) {
  // 1/60 s frames: 50 fixed steps of 0.02 s per simulated second.
  for (int i = 0; i < 60; ++i) scene.Step(1.0f / 60.0f);
  EXPECT_EQ(scene.FixedStepCount(), 50);
}

}  // namespace
