// The game controller's window launchers, toasts and the tutorial highlight.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "UI/TutorialHighlight.h"
#include "Data/GameConstants.h"
#include "ProbeWindow.h"
#include "ServicesTestSupport.h"
#include "UI/Popup/RewardUI.h"
#include "engine/ui/HighlightMarker.h"
#include "engine/ui/TutorialOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace servicestest {
namespace {

namespace gc = GameConstants;
using engine::Node;

// On the reward window's root: tells whether the window's setup ran before it woke.
class SetupOrderProbe : public engine::Component {
 public:
  // A RewardUI with no onClose yet has not been set up, so the callback serves as the sign of
  // setup. The component is looked up on the probe's own node, and a node without a RewardUI also
  // logs "awake before setup".
  void Awake() override {
    auto* reward = node().GetComponent<RewardUI>();
    ProbeWindow::Log().push_back(reward && reward->onClose ? "awake after setup" : "awake before setup");
  }
};
// Registered while the program's globals are initialised, before a test runs, so that a template
// can name the component by this string. The string has to match the "type" the reward test writes
// into its JSON.
const bool probeRegistered = engine::ComponentRegistry::Register<SetupOrderProbe>("SetupOrderProbe");

// Puts the probe template in place of most windows, so that a launch leaves a trace: the order of
// its steps in ProbeWindow::Log() and what it was handed in LastArguments(). The reward window is
// not replaced; its test works on the shipped JSON.
class LauncherTest : public MainSceneTest {
 protected:
  // The templates are defined before StartGame because the controller keeps some templates from
  // its creation on; a later definition would not reach those. A failed ASSERT here ends SetUp,
  // and gtest then skips the test body.
  void SetUp() override {
    MainSceneTest::SetUp();
    ProbeWindow::Log().clear();
    for (const char* path : {windows::Dialog.path, windows::SceneUpgrade.path, windows::PlotReward.path,
                             windows::MissionTip.path, windows::LeaveHome.path,
                             windows::FindException.path, windows::Challenge.path,
                             windows::OfflineEarn.path, windows::ChooseDress.path,
                             windows::TreatWound.path, windows::MinigameResult.path,
                             windows::NewPrinter.path, windows::PrinterPicReward.path})
      ASSERT_NE(Library().Define(path, kProbeTemplate), nullptr) << path;
    UseStandInStartWindow();
    StartGame();
    // Launchers that take a parent get this popup; its node's name is the "GameUI" expected in
    // their arguments.
    parent = PopupRoot()->Find("GameUI")->GetComponent<Popup>();
    // Drops whatever the start of the game logged, so that the exact comparisons in the tests
    // cover only the launch under test.
    ProbeWindow::Log().clear();
    ProbeWindow::LastArguments().clear();
  }
  Popup* parent = nullptr;
};

// One row of the launcher table. The steps are the whole expected log, not a part of it, so an
// extra or repeated step fails as well.
struct LauncherCase {
  const char* name;
  // All launchers share this signature to fit one table; rows whose launcher takes no parent
  // ignore the second argument.
  std::function<Popup*(GameController&, Popup* parent)> launch;
  std::vector<std::string> steps;
  // Empty where the window is handed nothing that the probe writes down.
  std::string arguments;
};

class LauncherOrderTest : public LauncherTest, public ::testing::WithParamInterface<LauncherCase> {};

// The log is compared as a whole, which pins down whether a window gets its data before it is
// activated or only after it is open. The checks that follow are common to all launchers: a place
// directly under the popup root, an active node, a backdrop and one click sound.
TEST_P(LauncherOrderTest, SetsUpActivatesAndOpensInItsOrder) {
  // Counted before the launch and compared as a difference, so clicks played earlier do not
  // matter.
  const int clicks = EffectCount("click");
  Popup* window = GetParam().launch(*controller, parent);
  ASSERT_NE(window, nullptr) << Errors();
  EXPECT_EQ(ProbeWindow::Log(), GetParam().steps);
  EXPECT_EQ(ProbeWindow::LastArguments(), GetParam().arguments);
  EXPECT_EQ(window->node().Parent(), PopupRoot());
  EXPECT_TRUE(window->node().ActiveInHierarchy());
  EXPECT_NE(window->Background(), nullptr);
  EXPECT_EQ(EffectCount("click"), clicks + 1);
}

// With this order the window's Awake can already use its data, because the node is activated only
// after setup. With kOpenFirst the data arrives last, so neither Awake nor the opening may rely on
// it.
const std::vector<std::string> kSetupFirst = {"setup", "awake", "open"};
const std::vector<std::string> kOpenFirst = {"awake", "open", "setup"};

// The launches are lambdas, so GameSettings::Active() is read inside the test body, after SetUp
// has started the game, and not when gtest registers the rows. The last lambda turns the row's
// name into the test's name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Launchers, LauncherOrderTest,
    ::testing::Values(
        LauncherCase{"ShowSceneUpgrade", [](GameController& c, Popup*) { return c.ShowSceneUpgrade(SceneType::Bed); },
                     kSetupFirst, "Bed"},
        LauncherCase{"OpenDialog",
                     [](GameController& c, Popup*) { return c.OpenDialog({PlotDialogType::girl, {"a", "b"}}, {}); },
                     kOpenFirst, "2"},
        LauncherCase{"OpenPlotReward", [](GameController& c, Popup*) { return c.OpenPlotReward({}); }, kOpenFirst, ""},
        LauncherCase{"OpenLeaveHome", [](GameController& c, Popup* p) { return c.OpenLeaveHome(p); }, kOpenFirst,
                     "GameUI"},
        LauncherCase{"OpenFindException", [](GameController& c, Popup* p) { return c.OpenFindException(p); },
                     kOpenFirst, "GameUI"},
        LauncherCase{"OpenChooseDress", [](GameController& c, Popup* p) { return c.OpenChooseDress(p); }, kOpenFirst,
                     "GameUI"},
        LauncherCase{"OpenTreatWound", [](GameController& c, Popup* p) { return c.OpenTreatWound(p); }, kOpenFirst,
                     "GameUI"},
        LauncherCase{"OpenChallenge",
                     [](GameController& c, Popup*) { return c.OpenChallenge(GameSettings::Active().challengeData[0]); },
                     kSetupFirst, "rival1"},
        LauncherCase{"OpenMinigameResult", [](GameController& c, Popup* p) { return c.OpenMinigameResult(true, p); },
                     kSetupFirst, "win GameUI"},
        LauncherCase{"OpenNewPrinter", [](GameController& c, Popup*) { return c.OpenNewPrinter(); },
                     std::vector<std::string>{"awake", "open"}, ""},
        LauncherCase{"OpenPrinterPicReward",
                     [](GameController& c, Popup*) {
                       // The count is stored before the launch, since the expected arguments
                       // "printerB 3" hold both the printer and its count at the time of setup.
                       const PrintData& printer = GameSettings::Active().printData[1];
                       printer.SetPrintedCount(3);
                       return c.OpenPrinterPicReward(printer);
                     },
                     kSetupFirst, "printerB 3"}),
    [](const ::testing::TestParamInfo<LauncherCase>& info) { return std::string(info.param.name); });

// Uses the shipped reward window with one more component on its root, so the real setup is checked
// and not a probe's. The log tells the order of setup and waking, the audio records the order of
// the two sounds.
TEST_F(LauncherTest, RewardWindowIsSetUpBeforeItWakesAndChimesBeforeItClicks) {
  // The controller keeps the template it loaded at creation; this one adds the probe.
  std::string file = Library().AssetsRoot().string() + "/windows/RewardUI.json";
  nlohmann::json reward = nlohmann::json::parse(std::ifstream(file));
  // The inner braces make a JSON object with the single key "type". It goes into the root's
  // component list, beside RewardUI, where the probe's GetComponent looks.
  reward["components"].push_back({{"type", "SetupOrderProbe"}});
  // The changed window is defined under a path of its own but stored under the usual key, so
  // OpenRewardPopup picks it up without the shipped definition being touched.
  controller->keptTemplates[windows::Reward.path] = Library().Define("windows/test/RewardWithProbe", reward.dump());
  ASSERT_NE(controller->keptTemplates[windows::Reward.path], nullptr);

  // Effects() is compared as a complete list below, so sounds from the start of the game have to
  // go first.
  audio.ClearRecords();
  // The callback does nothing but must not be empty: the probe takes a set onClose as proof of
  // setup, and an empty one would log "awake before setup".
  Popup* window = controller->OpenRewardPopup({RewardType::Money, "100", "", 0}, [] {});
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ProbeWindow::Log(), (std::vector<std::string>{"awake after setup"}));
  EXPECT_EQ(Effects(), (std::vector<std::string>{"reward", "click"}));
  EXPECT_TRUE(window->node().ActiveInHierarchy());
}

// The tip differs from the launchers in the table: it returns a node, logs only "awake", makes no
// click and has no backdrop although it carries a Popup.
TEST_F(LauncherTest, MissionTipIsActivatedWithoutBackdropOrSound) {
  const int clicks = EffectCount("click");
  Node* tip = controller->ShowMissionTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(ProbeWindow::Log(), (std::vector<std::string>{"awake"}));
  EXPECT_TRUE(tip->ActiveInHierarchy());
  EXPECT_EQ(tip->GetComponent<Popup>()->Background(), nullptr);
  EXPECT_EQ(EffectCount("click"), clicks);
  // Above the tutorial's dim: its layer is drawn after the overlay's.
  ASSERT_NE(controller->tutorialBG, nullptr);
  EXPECT_EQ(tip->Parent(), TipRoot());
  EXPECT_NE(TipRoot(), PopupRoot());
  // Sibling indices can only be compared under a common parent, so this check gives the next one
  // its meaning.
  EXPECT_EQ(TipRoot()->Parent(), controller->tutorialBG->Parent());
  EXPECT_GT(TipRoot()->SiblingIndex(), controller->tutorialBG->SiblingIndex());
}

// Covers both ways the callback can run: through the window on the first call, and directly from
// the controller when there is no window to show.
TEST_F(LauncherTest, OfflineEarningsOpenOnceWithTheAmountThenRunTheCallbackAtOnce) {
  // The quit time is set back from the test's own clock, so the time away is exactly 3600 s
  // however long the test takes.
  DataController::Save(std::string(gc::kQuitTimeKey), DataController::FormatUniversalTime(now - std::chrono::hours(1)));
  // 10 per second over 3600 s makes 36000, and a tenth of that is the 3600 expected below.
  DataController::makeMoneyInfo.houseAddIncome = 10;
  int calls = 0;
  Popup* window = controller->ShowOfflineEarnings([&] { ++calls; });
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ProbeWindow::Log(), (std::vector<std::string>{"awake", "setup", "open"}));
  EXPECT_EQ(ProbeWindow::LastArguments(), "3600") << "a tenth of 10 per second for an hour";
  EXPECT_EQ(calls, 1) << "the probe runs the callback it was handed";

  // Emptied so that the check below proves that the second call opens no window at all.
  ProbeWindow::Log().clear();
  EXPECT_EQ(controller->ShowOfflineEarnings([&] { ++calls; }), nullptr) << "paid once per process";
  EXPECT_TRUE(ProbeWindow::Log().empty());
  // One call came from the window and one from the controller: the callback runs even when nothing
  // is paid.
  EXPECT_EQ(calls, 2);
  // An empty callback must be accepted on this path too; calling an empty std::function would
  // throw.
  EXPECT_EQ(controller->ShowOfflineEarnings({}), nullptr);
}

// Without a stored quit time there is no span to pay for, yet the callback still has to run, or
// whatever waits for it would never go on.
TEST_F(LauncherTest, OfflineEarningsWithoutAQuitTimeShowNoWindow) {
  bool ran = false;
  EXPECT_EQ(controller->ShowOfflineEarnings([&] { ran = true; }), nullptr);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(ProbeWindow::Log().empty());
}

TEST_F(LauncherTest, MissingTemplateIsLoggedAndOpensNothing) {
  Library().ClearCache();  // the at-call windows are gone again
  // Assets without any window, so the template is missing whichever windows are shipped.
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "launcher_test_no_windows";
  std::filesystem::create_directories(empty);
  Library().SetAssetsRoot(empty);
  // The children are compared by list before and after, so a half-built window left under the
  // popup root would show.
  const auto before = PopupChildren();
  EXPECT_EQ(controller->OpenTreatWound(parent), nullptr);
  EXPECT_EQ(PopupChildren(), before);
  EXPECT_TRUE(Logged(windows::TreatWound.path));
}

// --- Toasts ---

TEST_F(LauncherTest, ThreeToastsAtOnceAreThreeObjectsEachWithItsOwnAnimation) {
  // As with the clicks, only the difference counts: one message sound per toast.
  const int messages = EffectCount("message");
  controller->ShowToast("one");
  controller->ShowToast("two");
  controller->ShowToast("three");
  EXPECT_EQ(EffectCount("message"), messages + 3);
  std::vector<Node*> toasts;
  // Children come in sibling order, and the texts compared below show that this is the order the
  // toasts were shown in.
  for (Node* child : PopupRoot()->Children())
    if (child->name == "Toast") toasts.push_back(child);
  ASSERT_EQ(toasts.size(), 3u);
  std::vector<std::string> texts;
  for (Node* toast : toasts) {
    texts.push_back(toast->GetComponentInChildren<engine::Text>()->text);
    EXPECT_FLOAT_EQ(toast->LocalPosition().x, -1000);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"one", "two", "three"}));

  // The slide takes 0.2 s, so at 0.25 s all three have arrived; a shared animation would have
  // moved only one of them.
  Run(0.25f);
  for (Node* toast : toasts) EXPECT_FLOAT_EQ(toast->LocalPosition().x, 0);
  // Now 2.25 s: the rise runs from 0.2 s to 2.2 s and has just ended.
  Run(2.0f);
  for (Node* toast : toasts) EXPECT_FLOAT_EQ(toast->LocalPosition().y, 200);
  // Now 3.25 s, between the start of the fade at 2.2 s and its end at 4.2 s, so the alpha must lie
  // strictly between 1 and 0.
  Run(1.0f);
  auto* text = toasts[0]->GetComponentInChildren<engine::Text>();
  EXPECT_GT(text->color.a, 0);
  EXPECT_LT(text->color.a, 1);
  Run(1.5f);
  // By now, at 4.75 s, the toasts are gone and the stored pointers must not be used, so the check
  // goes by name.
  const auto names = PopupChildren();
  EXPECT_EQ(std::count(names.begin(), names.end(), "Toast"), 0);
}

// The second toast starts at 2 s. At 4.5 s the first has ended while the second is 2.5 s old; at
// 6.5 s the second is 4.5 s old and gone too. A new toast thus neither shortens nor prolongs an
// older one.
TEST_F(LauncherTest, ToastLastsItsFourPointTwoSecondsWhateverCameAfter) {
  controller->ShowToast("first");
  Run(2.0f);
  controller->ShowToast("second");
  auto count = [this] {
    auto names = PopupChildren();
    return std::count(names.begin(), names.end(), "Toast");
  };
  Run(2.5f);  // the first is 4.5 s old: gone (its fade ends 4.2 s plus a frame of chaining)
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(PopupRoot()->Find("Toast")->GetComponentInChildren<engine::Text>()->text, "second");
  Run(2.0f);
  EXPECT_EQ(count(), 0);
}

// 0.2 s in from the left, 2 s rising, then the card and its text fade together for 2 s.
TEST_F(LauncherTest, ToastSlidesRisesAndFadesCardAndTextTogether) {
  controller->ShowToast("hello");
  // The Ref turns null when the node is destroyed, which the last check relies on; a plain pointer
  // would dangle there.
  engine::Ref<Node> toast(PopupRoot()->Find("Toast"));
  ASSERT_TRUE(toast.Get());
  auto* card = toast->GetComponent<engine::Image>();
  auto* text = toast->GetComponentInChildren<engine::Text>();
  ASSERT_NE(card, nullptr);

  Run(0.125f);
  EXPECT_GT(toast->LocalPosition().x, -1000);
  EXPECT_LT(toast->LocalPosition().x, 0) << "still sliding in at 0.125 s";
  Run(0.125f);
  EXPECT_FLOAT_EQ(toast->LocalPosition().x, 0);
  EXPECT_LT(toast->LocalPosition().y, 200);
  // Still opaque during the rise: the fade may not start before the toast is up.
  EXPECT_FLOAT_EQ(card->color.a, 1);

  Run(2.0f);  // 2.25 s: risen; the fades have begun
  EXPECT_FLOAT_EQ(toast->LocalPosition().y, 200);
  Run(1.0f);  // 3.25 s: about halfway through the fades
  EXPECT_GT(text->color.a, 0.2f);
  EXPECT_LT(text->color.a, 0.8f);
  EXPECT_FLOAT_EQ(card->color.a, text->color.a) << "the card fades with its text";

  Run(0.8f);  // 4.05 s
  EXPECT_TRUE(toast.Get()) << "a toast lasts 4.2 s";
  Run(0.3f);  // 4.35 s
  EXPECT_FALSE(toast.Get());
}

TEST_F(LauncherTest, ToastTakesNoTaps) {
  controller->ShowToast("hello");
  // Lets the slide end first. At x = -1000 the ray would be cast at the toast's starting place and
  // prove nothing about taps in the middle of the screen.
  Run(0.25f);
  Node* toast = PopupRoot()->Find("Toast");
  Node* hit = Pointer().Raycast(toast->WorldPosition());
  // Hitting nothing is as good as hitting something behind the toast; only the toast or a child of
  // it would be wrong.
  EXPECT_TRUE(hit == nullptr || !hit->IsChildOf(toast));
}

// Starts from 100 rather than 0 to tell replacing from adding: adding would give 400.
TEST_F(LauncherTest, StartAutoPrinterReplacesTheTimeLeft) {
  DataController::printInfo.curAutoPrinterTime = 100;
  controller->StartAutoPrinter();
  EXPECT_FLOAT_EQ(DataController::printInfo.curAutoPrinterTime, 300);
}

// --- Tutorial highlight ---

class HighlightTest : public LauncherTest {
 protected:
  // The base SetUp has to come first, as it starts the game whose overlay and finger are looked up
  // here. The two buttons are equally large, 160 wide with 400 between their positions, so a hole
  // over one leaves the other covered.
  void SetUp() override {
    LauncherTest::SetUp();
    overlay = Find("Main/Canvas/TutorialBG");
    finger = Find("Main/Canvas/TutorialBG/TutorialFinger");
    a = MakeButton("buttonA", {-200, 0});
    b = MakeButton("buttonB", {200, 0});
  }
  Node* MakeButton(const std::string& name, engine::Vec2 position) {
    Node* node = PopupRoot()->CreateChild(name);
    node->sizeDelta = {160, 80};
    node->anchoredPosition = position;
    node->AddComponent<engine::Image>();
    // The name is captured by value because the handler outlives this call. It stands for the
    // button's own action, apart from the handler a highlight adds.
    node->AddComponent<engine::Button>()->onClick.Add([this, name] { clicks.push_back(name); });
    return node;
  }
  // The finger is shown, its tip on the middle of the button's top or bottom edge.
  bool PointsAt(Node* button) const {
    // The rect's y is its lower edge and Top() its upper one. The finger's world position is its
    // pivot, which is where its tip sits.
    const engine::Rect r = button->WorldRect();
    const engine::Vec2 tip = finger->WorldPosition();
    return finger->ActiveInHierarchy() && std::abs(tip.x - r.Center().x) < 0.5f &&
           (std::abs(tip.y - r.Top()) < 0.5f || std::abs(tip.y - r.y) < 0.5f);
  }
  // A marker that is present but disabled counts as no highlight, so clearing one may leave the
  // component on the button.
  bool MarkerOn(Node* node) const {
    auto* marker = node->GetComponent<engine::HighlightMarker>();
    return marker && marker->Enabled();
  }
  // A failed ASSERT leaves only this helper, and the calling test goes on. The frame afterwards
  // lets the effects of the tap settle before anything is checked.
  void Click(Node* node) {
    ASSERT_TRUE(Pointer().Tap(node));
    Frame();
  }
  float Softness() const { return overlay->GetComponent<engine::TutorialOverlay>()->softness; }

  Node* overlay = nullptr;
  Node* finger = nullptr;
  Node* a = nullptr;
  Node* b = nullptr;
  std::vector<std::string> clicks;
};

// A click on any highlighted button takes the oldest entry off the queue, not the entry of the
// button clicked. So clicking b twice first clears a and then b, while the finger stays on b, the
// newest.
TEST_F(HighlightTest, QueueClearsFirstInFirstOutWhicheverButtonIsClicked) {
  EXPECT_FALSE(overlay->ActiveSelf());
  controller->HighlightButton(a);
  controller->HighlightButton(b);
  EXPECT_TRUE(overlay->ActiveInHierarchy());
  EXPECT_TRUE(MarkerOn(a));
  EXPECT_TRUE(MarkerOn(b));
  EXPECT_TRUE(PointsAt(b));
  EXPECT_TRUE(finger->ActiveSelf());

  Click(b);
  EXPECT_EQ(clicks, (std::vector<std::string>{"buttonB"})) << "the button's own action runs";
  EXPECT_FALSE(MarkerOn(a)) << "the oldest highlight goes";
  EXPECT_TRUE(MarkerOn(b));
  EXPECT_TRUE(overlay->ActiveInHierarchy());
  EXPECT_TRUE(PointsAt(b));

  Click(b);
  EXPECT_FALSE(MarkerOn(b));
  EXPECT_FALSE(overlay->ActiveSelf());
  EXPECT_FALSE(finger->ActiveSelf());
  // The finger ends up under the overlay again, so it does not depend on a button that may be
  // destroyed later.
  EXPECT_EQ(finger->Parent(), overlay);

  // A third click runs the button's own action only; a highlight handler left behind would act on
  // an empty queue.
  Click(b);
  EXPECT_EQ(clicks, (std::vector<std::string>{"buttonB", "buttonB", "buttonB"}));
  EXPECT_FALSE(overlay->ActiveSelf()) << "the handler was removed with its highlight";
}

// The finger points from beside the button, never over its label: its tip touches the middle of
// the button's edge and the hand lies outside it, above, or below for a button at the top.
TEST_F(HighlightTest, TheFingerPointsAtTheButtonsEdgeAndCoversNoneOfIt) {
  Node* top = MakeButton("topButton", {0, 600});  // its top edge 40 below the canvas's
  // One button for each side: the finger stands above a, but below the button at the top, where
  // there is no room over it.
  for (Node* button : {a, top}) {
    SCOPED_TRACE(button->name);
    controller->HighlightButton(button);
    Frame();
    const engine::Rect target = button->WorldRect();
    const engine::Rect hand = finger->WorldRect();
    const engine::Vec2 tip = finger->WorldPosition();
    EXPECT_EQ(finger->Parent(), overlay) << "drawn above the dim, not under it";
    EXPECT_NEAR(tip.x, target.Center().x, 0.5f);
    const bool above = button == a;
    EXPECT_NEAR(tip.y, above ? target.Top() : target.y, 0.5f) << "the tip touches the edge";
    // Only the fingertip below the pivot reaches over the edge.
    const float overlap = above ? target.Top() - hand.y : hand.Top() - target.y;
    // The finger's height times its pivot is the part beyond the tip, and only that much may reach
    // over the edge; the half unit allows for rounding.
    EXPECT_LE(overlap, finger->sizeDelta.y * finger->pivot.y + 0.5f) << "the hand stays off the button";
    EXPECT_LE(hand.Top(), 1280.5f) << "the finger stays on the canvas";
    // Clears this highlight, so the next button starts with an empty queue.
    Click(button);
  }
}

TEST_F(HighlightTest, OverlayPassesClicksOnlyThroughItsHoles) {
  controller->HighlightButton(a);
  Frame();
  Node* gamePad = PopupRoot()->FindDescendant("expPad");
  // An ordinary control of the game stands for everything under the dim: the ray stops at the
  // overlay before it gets there.
  EXPECT_EQ(Pointer().Raycast(gamePad->WorldPosition()), overlay);
  EXPECT_FALSE(Pointer().Tap(b)) << "the dim lies over a button that is not highlighted";
  Frame();
  EXPECT_TRUE(clicks.empty());
  Click(a);
  EXPECT_EQ(clicks, (std::vector<std::string>{"buttonA"}));
  EXPECT_FALSE(overlay->ActiveSelf());
}

TEST_F(HighlightTest, EdgeSoftnessRunsFromPointSixToPointZeroTwoInPointSixSeconds) {
  controller->HighlightButton(a);
  EXPECT_FLOAT_EQ(Softness(), 0.6f);
  Run(0.25f);
  // The drop from 0.6 to 0.02 is 0.58 and runs evenly: after 0.25 s of 0.6 s the value is about
  // 0.358.
  EXPECT_NEAR(Softness(), 0.6f - 0.58f * (0.25f / 0.6f), 1e-4);
  // 0.75 s in all, past the end, so the value must rest at 0.02 and not run on below it.
  Run(0.5f);
  EXPECT_FLOAT_EQ(Softness(), 0.02f);
  controller->HighlightButton(b);
  EXPECT_FLOAT_EQ(Softness(), 0.6f) << "every highlight starts again from 0.6";
}

// A driver that runs again while its highlight is up points at the same button once more; one
// click must still clear it, or the dim would cover the screen with no hole to tap through.
TEST_F(HighlightTest, ButtonHighlightedAgainNeedsOneClick) {
  controller->HighlightButton(a);
  controller->HighlightButton(a);
  // The repeated call adds no second entry. With two, the one click below would leave the overlay
  // up.
  EXPECT_EQ(controller->Highlight()->Queue().size(), 1u);
  Click(a);
  EXPECT_EQ(clicks, (std::vector<std::string>{"buttonA"}));
  EXPECT_FALSE(MarkerOn(a));
  EXPECT_FALSE(overlay->ActiveSelf());
  EXPECT_EQ(finger->Parent(), overlay);

  controller->HighlightButton(a);  // highlighted again once cleared: an ordinary highlight
  EXPECT_TRUE(MarkerOn(a));
  EXPECT_TRUE(overlay->ActiveInHierarchy());
  Click(a);
  EXPECT_FALSE(overlay->ActiveSelf());
  EXPECT_EQ(clicks, (std::vector<std::string>{"buttonA", "buttonA"})) << "one action per click";
}

// A highlighted button that disappears can never be clicked; the overlay must not stay over the
// whole screen, and the finger must survive the button.
TEST_F(HighlightTest, HighlightOfADestroyedButtonIsDropped) {
  controller->HighlightButton(a);
  a->Destroy();
  Frame();
  EXPECT_FALSE(overlay->ActiveSelf());
  // Still the same node at the same path: a finger attached to the button would have been
  // destroyed with it.
  ASSERT_EQ(Find("Main/Canvas/TutorialBG/TutorialFinger"), finger);
  EXPECT_FALSE(finger->ActiveSelf());
  controller->HighlightButton(b);
  EXPECT_TRUE(PointsAt(b));
  // One click is enough, which shows that the destroyed button left no entry in the queue ahead of
  // b.
  Click(b);
  EXPECT_FALSE(overlay->ActiveSelf());
}

}  // namespace
}  // namespace servicestest
