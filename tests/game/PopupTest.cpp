// The pop-up window base: backdrop, opening sound, closing and destruction.
#include <gtest/gtest.h>

#include "ProbeWindow.h"
#include "ServicesTestSupport.h"
#include "engine/template/WindowOpener.h"
#include "engine/ui/Animator.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/Image.h"

namespace servicestest {
namespace {

using engine::Node;

// The pop-up root already holds GameUI and its backdrop once the game has started, so the child
// lists expected below begin with those two.
class PopupTest : public MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    ASSERT_NE(Library().Define("windows/test/Probe", kProbeTemplate), nullptr);
    UseStandInStartWindow();
    StartGame();
  }

  // A probe window instantiated under the pop-up root and made active, not yet opened.
  ProbeWindow* Spawn(const std::string& path = "windows/test/Probe") {
    Node* window = Library().Instantiate(path, PopupRoot());
    EXPECT_NE(window, nullptr);
    // Window templates are stored inactive, so the instance has to be switched on before it is
    // opened or closed.
    window->SetActive(true);
    return window->GetComponent<ProbeWindow>();
  }
  ProbeWindow* OpenProbe() {
    ProbeWindow* window = Spawn();
    window->Open();
    return window;
  }
  static float BackdropAlpha(const Popup* window) {
    Node* background = window->Background();
    // A window without a backdrop yields -1, which lies outside the range of an alpha and so
    // cannot pass for a fully faded one.
    return background ? engine::FaderGroup::EffectiveAlpha(background) : -1;
  }
  bool Alive(const Popup* window) const {
    // Compares addresses only and never reads through the pointer, so it can be asked about a
    // window that has already been destroyed.
    for (Node* child : PopupRoot()->Children())
      if (child->GetComponent<Popup>() == window) return true;
    return false;
  }
};

TEST_F(PopupTest, EachWindowGetsItsBackdropDirectlyBehindIt) {
  ProbeWindow* first = OpenProbe();
  ProbeWindow* second = OpenProbe();
  // In the final order the first window sits at index 3 and the second at 5, with their backdrops
  // at 2 and 4. Index 4 is above 3, so the second backdrop also covers the first window.
  const int firstIndex = first->node().SiblingIndex();
  const int secondIndex = second->node().SiblingIndex();
  ASSERT_NE(first->Background(), nullptr);
  ASSERT_NE(second->Background(), nullptr);
  EXPECT_NE(first->Background(), second->Background());
  EXPECT_EQ(first->Background()->SiblingIndex(), firstIndex - 1);
  EXPECT_EQ(second->Background()->SiblingIndex(), secondIndex - 1);
  EXPECT_GT(second->Background()->SiblingIndex(), firstIndex) << "the second backdrop dims the first window too";
  EXPECT_EQ(PopupChildren(), (std::vector<std::string>{Popup::BackgroundName, "GameUI", Popup::BackgroundName, "Probe",
                                                       Popup::BackgroundName, "Probe"}));
}

TEST_F(PopupTest, BackdropCoversTheCanvasInItsColourAndFadesInOverFourTenths) {
  ProbeWindow* window = OpenProbe();
  Node* background = window->Background();
  EXPECT_EQ(background->name, Popup::BackgroundName);
  EXPECT_EQ(background->Size(), (engine::Vec2{720, 1280}));
  EXPECT_EQ(background->localScale, (engine::Vec2{1, 1}));
  auto* image = background->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->color, window->backgroundColor);
  EXPECT_FLOAT_EQ(window->backgroundColor.a, 0.6f);
  // Read before any frame has run, so this is the start of the fade.
  EXPECT_FLOAT_EQ(BackdropAlpha(window), 0);
  Run(0.25f);
  EXPECT_NEAR(BackdropAlpha(window), 0.625f, 1e-4) << "linear: 0.25 s of 0.4 s";
  // Now 0.375 s of 0.4 s have passed, which gives 0.9375. The next step reaches 0.5 s, beyond the
  // end of the fade, and the alpha must stop at 1.
  Run(0.125f);
  EXPECT_NEAR(BackdropAlpha(window), 0.9375f, 1e-4);
  Run(0.125f);
  EXPECT_FLOAT_EQ(BackdropAlpha(window), 1);
}

TEST_F(PopupTest, BackdropTakesTheTapsMeantForWhatLiesBehind) {
  int expTaps = 0;
  auto tap = DataController::ExpTap.Subscribe([&] { ++expTaps; });
  Node* pad = PopupRoot()->FindDescendant("expPad");
  OpenProbe();
  // The tap is aimed at the pad, but the backdrop lies above it and receives the hit. The raycast
  // below confirms what was struck, so the zero count is not merely a missed position.
  Pointer().Tap(pad);
  Frame();
  EXPECT_EQ(expTaps, 0);
  EXPECT_EQ(Pointer().Raycast(pad->WorldPosition())->name, Popup::BackgroundName);
}

TEST_F(PopupTest, OpenPlaysOneClickAndOpenSilentNone) {
  // The game may have played clicks while starting, so the sounds are counted from here and not
  // from zero.
  const int before = EffectCount("click");
  ProbeWindow* silent = Spawn();
  silent->OpenSilent();
  EXPECT_EQ(EffectCount("click"), before);
  EXPECT_NE(silent->Background(), nullptr);
  OpenProbe();
  EXPECT_EQ(EffectCount("click"), before + 1);
  OpenProbe();
  EXPECT_EQ(EffectCount("click"), before + 2);
}

TEST_F(PopupTest, OpenMakesTheWindowInteractableAndOpenSilentLeavesItAsTheTemplateHasIt) {
  ProbeWindow* opened = Spawn();
  // Switched off by hand first, so that a true value afterwards can only come from Open. The
  // silent window gets the same start and must keep its false.
  opened->node().GetComponent<engine::FaderGroup>()->interactable = false;
  opened->Open();
  EXPECT_TRUE(opened->node().GetComponent<engine::FaderGroup>()->interactable);
  ProbeWindow* silent = Spawn();
  silent->node().GetComponent<engine::FaderGroup>()->interactable = false;
  silent->OpenSilent();
  EXPECT_FALSE(silent->node().GetComponent<engine::FaderGroup>()->interactable);
}

TEST_F(PopupTest, CloseAnimatesFadesTheBackdropAndDestroysAfterTheDelay) {
  ProbeWindow* window = OpenProbe();
  // Half a second outlasts the 0.4 s fade-in, so the fade-out measured below starts from an alpha
  // of 1.
  Run(0.5f);  // fully open
  Node* background = window->Background();
  window->Close();
  EXPECT_FALSE(window->node().GetComponent<engine::FaderGroup>()->interactable);
  EXPECT_EQ(window->node().GetComponent<engine::Animator>()->CurrentStateName(), engine::Animator::CloseState);
  Run(0.125f);
  // After 0.125 s of 0.2 s, 0.625 of the fade is done and 0.375 is left.
  EXPECT_NEAR(engine::FaderGroup::EffectiveAlpha(background), 0.375f, 1e-4) << "linear: 0.125 s of 0.2 s";
  Run(0.125f);
  EXPECT_FLOAT_EQ(engine::FaderGroup::EffectiveAlpha(background), 0);
  // Together with the two steps of 0.125 s this stops one frame short of the 0.5 s destroy time.
  // The window must still be there, and the single frame after it must remove it.
  Run(0.5f - 0.25f - kFrame);
  EXPECT_TRUE(Alive(window));
  Frame();
  EXPECT_FALSE(Alive(window));
  // The backdrop has to go together with its window, leaving just what the scene had before.
  EXPECT_EQ(PopupChildren(), (std::vector<std::string>{Popup::BackgroundName, "GameUI"}));
}

TEST_F(PopupTest, ASecondCloseWhileClosingDestroysOnceAtTheFirstDelay) {
  ProbeWindow* window = OpenProbe();
  window->Close();
  Run(0.25f);
  window->Close();
  // Half a second after the first Close the window must be gone. Had the second Close restarted
  // the delay, it would have lived until 0.75 s.
  Run(0.25f);
  EXPECT_FALSE(Alive(window)) << "the second Close must not push the destruction back";
  EXPECT_EQ(PopupChildren(), (std::vector<std::string>{Popup::BackgroundName, "GameUI"}));
}

TEST_F(PopupTest, WindowClosedWithoutOpeningHasNoBackdropAndStillGoes) {
  ProbeWindow* window = Spawn();
  window->Close();
  // The backdrop is made on opening, so closing has to cope with there being none.
  EXPECT_EQ(window->Background(), nullptr);
  Run(0.5f);
  EXPECT_FALSE(Alive(window));
}

TEST_F(PopupTest, CloseOutsideTheOpenStatePlaysNoClosingAnimation) {
  ProbeWindow* window = OpenProbe();
  auto* animator = window->node().GetComponent<engine::Animator>();
  // Puts the animator into the close state without going through Close, so the window is no longer
  // in its open state when Close is called.
  ASSERT_TRUE(animator->Play(engine::Animator::CloseState));
  Run(0.125f);
  const float progress = animator->NormalizedTime();
  // The progress has to be above zero, because a restart from the beginning could not be told from
  // no restart otherwise. No frame runs between this reading and the comparison after Close.
  ASSERT_GT(progress, 0);
  window->Close();
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), progress) << "the close state was not started again";
  Run(0.5f);
  EXPECT_FALSE(Alive(window));
}

TEST_F(PopupTest, TemplateValuesOverrideTheDefaults) {
  ASSERT_NE(Library().Define("windows/test/Custom", R"({
    "name": "Custom", "active": false,
    "components": [{"type": "ProbeWindow", "backgroundColor": "#FF000080", "destroyTime": 1.0},
                   {"type": "FaderGroup"}, {"type": "Animator", "states": "window"}]})"),
            nullptr);
  ProbeWindow* custom = Spawn("windows/test/Custom");
  // Made after the custom window, so it also shows that one template's values do not leak into
  // another's instance.
  ProbeWindow* plain = Spawn();
  EXPECT_FLOAT_EQ(custom->destroyTime, 1.0f);
  EXPECT_FLOAT_EQ(custom->backgroundColor.r, 1);
  // The last two hex digits are the alpha: 80 is 128, so the value is 128/255, about 0.502.
  EXPECT_NEAR(custom->backgroundColor.a, 128.0f / 255, 1e-6);
  EXPECT_FLOAT_EQ(plain->destroyTime, 0.5f);
  EXPECT_NEAR(plain->backgroundColor.r, 10.0f / 255, 1e-6);

  custom->Open();
  EXPECT_EQ(custom->Background()->GetComponent<engine::Image>()->color, custom->backgroundColor);
  custom->Close();
  // At 0.75 s a window with the default delay of 0.5 s would be gone; this one must last the full
  // second.
  Run(0.75f);
  EXPECT_TRUE(Alive(custom));
  Run(0.25f);
  EXPECT_FALSE(Alive(custom));
}

TEST_F(PopupTest, WindowDestroyedWithoutCloseTakesItsBackdropAlong) {
  ProbeWindow* window = OpenProbe();
  // The backdrop is a sibling of the window and not its child, so destroying the node does not
  // remove it by itself; the window has to take care of it.
  window->node().Destroy();
  Frame();
  EXPECT_EQ(PopupChildren(), (std::vector<std::string>{Popup::BackgroundName, "GameUI"}));
}

TEST_F(PopupTest, SceneButtonOpensItsWindowOverTheBackdropAndHidesTheScreenBelowMeanwhile) {
  Node* screen = PopupRoot()->Find("GameUI");
  Node* button = PopupRoot()->CreateChild("shopButton");
  button->SetActive(false);  // fields first, as a template sets them, then it wakes
  auto* opener = button->AddComponent<engine::WindowOpener>();
  opener->templatePath = "windows/test/Probe";
  opener->hideWhileOpen = screen;
  button->SetActive(true);
  const int clicks = EffectCount("click");
  Node* window = opener->OpenWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Parent(), PopupRoot());
  EXPECT_NE(window->GetComponent<Popup>()->Background(), nullptr);
  EXPECT_EQ(EffectCount("click"), clicks + 1);
  EXPECT_FALSE(screen->ActiveSelf());
  window->GetComponent<Popup>()->Close();
  // The window lives 0.5 s after Close, and the screen must be back within one frame more.
  Run(0.5f + kFrame);
  EXPECT_TRUE(screen->ActiveSelf());
}

TEST_F(PopupTest, EveryWindowTemplateRootCarriesItsFaderGroupAndAnimator) {
  for (const std::string& path : Library().TemplatePaths()) {
    // Each root is instantiated outside the scene and owned by the unique_ptr, so it is freed at
    // the end of its turn and never joins the pop-up root.
    std::unique_ptr<Node> root = Library().InstantiateDetached(path);
    ASSERT_NE(root, nullptr) << path;
    // Templates whose root has no Popup component are not windows, and the rules below do not
    // apply to them.
    if (!root->GetComponent<Popup>()) continue;
    EXPECT_FALSE(root->ActiveSelf()) << path << " must be stored inactive";
    EXPECT_NE(root->GetComponent<engine::FaderGroup>(), nullptr) << path;
    auto* animator = root->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << path;
    // The close animation depends on both states: Close plays it only from the open state.
    EXPECT_TRUE(animator->HasState(engine::Animator::OpenState) && animator->HasState(engine::Animator::CloseState))
        << path;
  }
}

}  // namespace
}  // namespace servicestest
