// Tap pads and the two small effects.
#include <gtest/gtest.h>

#include "Data/GameConstants.h"
#include "ServicesTestSupport.h"
#include "UI/HumanEffect.h"
#include "UI/ImageClickDetector.h"
#include "UI/VideoButtonDoScale.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace servicestest {
namespace {

namespace gc = GameConstants;
using engine::Node;
using engine::Vec2;

// Puts bare tap pads under the popup root of a started game and records by name which of the four
// tap events they raise. Press and Release go through the simulated pointer with the finger number
// as pointer id and run a frame afterwards, so the pad has handled the touch before a check reads
// the list. Tests compare that list in order, which shows extra events as well as missing ones.
class TapPadTest : public MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    StartGame();
    // Subscribed after StartGame, so whatever is raised while the game starts does not count.
    subscriptions.Add(DataController::ExpTap.Subscribe([this] { raised.push_back("ExpTap"); }));
    subscriptions.Add(DataController::MoneyTap.Subscribe([this] { raised.push_back("MoneyTap"); }));
    subscriptions.Add(DataController::ChallengeTap.Subscribe([this] { raised.push_back("ChallengeTap"); }));
    subscriptions.Add(DataController::PrinterTap.Subscribe([this] { raised.push_back("PrinterTap"); }));
  }
  Node* MakePad(const std::string& tag) {
    Node* pad = PopupRoot()->CreateChild("pad");
    pad->tag = tag;
    pad->sizeDelta = {200, 200};
    pad->anchoredPosition = {0, 300};
    pad->AddComponent<engine::Image>();
    pad->AddComponent<ImageClickDetector>();
    return pad;
  }
  void Press(Node* pad, int finger) {
    // Fingers land side by side, 10 units apart: finger 3 presses 30 units to the right of the
    // pad's position, on a pad 200 units wide.
    Pointer().Press(finger, pad->WorldPosition() + Vec2{static_cast<float>(finger) * 10, 0});
    Frame();
  }
  void Release(Node* pad, int finger) {
    Pointer().Release(finger, pad->WorldPosition());
    Frame();
  }

  std::vector<std::string> raised;
  // Declared after raised and therefore destroyed before it; the callbacks held here capture this
  // and write into raised.
  engine::SubscriptionBag subscriptions;
};

// A gesture lasts from the first finger down until the last one is up. Finger 0 starts it, finger
// 1 joins, finger 0 leaves and comes back while finger 1 still holds, so the count stays 1; after
// both are released, the press of finger 1 makes it 2.
TEST_F(TapPadTest, OneEventPerGestureWhateverTheOtherFingersDo) {
  Node* pad = MakePad(std::string(gc::kPrinterTapTag));
  Press(pad, 0);
  EXPECT_EQ(raised.size(), 1u);
  Press(pad, 1);
  EXPECT_EQ(raised.size(), 1u) << "a second finger while one is held";
  Release(pad, 0);
  Press(pad, 0);
  EXPECT_EQ(raised.size(), 1u) << "a finger lifted and pressed again while another is held";
  Release(pad, 0);
  Release(pad, 1);
  EXPECT_TRUE(pad->GetComponent<ImageClickDetector>()->ActivePointers().empty());
  Press(pad, 1);
  EXPECT_EQ(raised.size(), 2u) << "all fingers were up: a new gesture";
}

struct TagCase {
  std::string tag;
  std::vector<std::string> events;
};

class PadTagTest : public TapPadTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(PadTagTest, TagChoosesTheEvent) {
  Node* pad = MakePad(GetParam().tag);
  Press(pad, 0);
  EXPECT_EQ(raised, GetParam().events);
  EXPECT_EQ(pad->GetComponent<ImageClickDetector>()->ActivePointers(), (std::set<int>{0}))
      << "pointers are tracked whatever the tag";
}

// A tag that matches none of the four constants, such as "decoration", raises nothing, yet the pad
// still records the finger.
INSTANTIATE_TEST_SUITE_P(Tags, PadTagTest,
                         ::testing::Values(TagCase{std::string(gc::kExpTapTag), {"ExpTap"}},
                                           TagCase{std::string(gc::kMoneyTapTag), {"MoneyTap"}},
                                           TagCase{std::string(gc::kChallengeTapTag), {"ChallengeTap"}},
                                           TagCase{std::string(gc::kPrinterTapTag), {"PrinterTap"}},
                                           TagCase{"decoration", {}}, TagCase{"", {}}));

TEST_F(TapPadTest, MoneyPadTagIsTheTappingTracksNameAndTheMainScreensPadIsForExperience) {
  // The two constants share one value, so renaming just one of them fails here.
  EXPECT_EQ(gc::kMoneyTapTag, AudioController::TappingTrack);
  Node* girl = PopupRoot()->Find("GameUI")->FindDescendant("girl");
  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(girl->tag, gc::kExpTapTag);
  EXPECT_NE(girl->GetComponent<ImageClickDetector>(), nullptr);
}

// Finger 0 is not released before the pad is hidden. If the pad still remembered it, finger 3
// would count as a second finger of the same gesture and the list would hold one "ExpTap" instead
// of two.
TEST_F(TapPadTest, PadHiddenWhileHeldForgetsTheFingerAndTakesTheNextGesture) {
  Node* pad = MakePad(std::string(gc::kExpTapTag));
  Press(pad, 0);
  pad->SetActive(false);
  Frame();
  pad->SetActive(true);
  Press(pad, 3);
  EXPECT_EQ(raised, (std::vector<std::string>{"ExpTap", "ExpTap"}));
}

// --- Breathing characters and pulsing video buttons ---

class EffectTest : public MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    StartGame();
  }
  Node* Character(const std::string& name, float scale) {
    Node* node = PopupRoot()->CreateChild(name);
    // The scale is set before the effect is added, because the effect pulses from the scale it
    // finds.
    node->localScale = {scale, scale};
    node->AddComponent<HumanEffect>();
    return node;
  }
};

TEST_F(EffectTest, CharactersBreatheBarelyAndEachAtItsOwnPace) {
  Node* a = Character("a", 1.0f);
  Node* b = Character("b", 2.0f);
  Frame();
  const float paceA = a->GetComponent<HumanEffect>()->PulseSeconds();
  const float paceB = b->GetComponent<HumanEffect>()->PulseSeconds();
  EXPECT_GE(paceA, 0.8f);
  EXPECT_LE(paceA, 1.2f);
  EXPECT_GE(paceB, 0.8f);
  EXPECT_LE(paceB, 1.2f);
  EXPECT_NE(paceA, paceB);

  float lowB = 2, highB = 2;
  // 192 frames are three seconds, room for a rise and a fall even at the slowest allowed pace of
  // 1.2 seconds each way.
  for (int i = 0; i < 64 * 3; ++i) {
    Frame();
    lowB = std::min(lowB, b->localScale.x);
    highB = std::max(highB, b->localScale.x);
    ASSERT_GE(a->localScale.x, 1.0f - 1e-6);
    ASSERT_LE(a->localScale.x, 1.005f + 1e-6);
  }
  EXPECT_NEAR(lowB, 2.0f, 1e-3);
  EXPECT_NEAR(highB, 2.0f * 1.005f, 1e-3) << "from its own scale to 1.005 times it";
}

TEST_F(EffectTest, RemovingTheEffectStopsThePulseWhereItIs) {
  Node* a = Character("a", 1.0f);
  // A quarter second is shorter than the shortest pace of 0.8 seconds, so the effect is removed in
  // the middle of a pulse.
  Run(0.25f);
  ASSERT_TRUE(engine::IsTweening(a));
  a->GetComponent<HumanEffect>()->Destroy();
  Frame();
  EXPECT_FALSE(engine::IsTweening(a));
  // Read once the tween is gone; nothing writes the scale after that, so the later comparison can
  // be exact.
  const float scale = a->localScale.x;
  Run(0.5f);
  EXPECT_EQ(a->localScale.x, scale);
}

TEST_F(EffectTest, VideoButtonPulsesToOnePointOneFromWhateverScaleItHadWhenShownAgain) {
  Node* button = PopupRoot()->CreateChild("videoButton");
  button->AddComponent<VideoButtonDoScale>();
  // Half of the half-second rise, so the scale lies strictly between 1 and 1.1.
  Run(0.25f);
  const float midway = button->localScale.x;
  ASSERT_GT(midway, 1.0f);
  ASSERT_LT(midway, 1.1f);
  button->SetActive(false);
  Frame();  // tweens of a hidden node may run on; what counts is the scale when it is shown
  // This scale becomes the low end of the new pulse. Shown again at 1.05, for instance, the button
  // would rise to 1.1 in half a second and be back at 1.05 after the next half.
  const float shownAt = button->localScale.x;
  button->SetActive(true);
  Run(0.5f);
  EXPECT_NEAR(button->localScale.x, 1.1f, 1e-4);
  Run(0.5f);
  EXPECT_NEAR(button->localScale.x, shownAt, 1e-4) << "back to the scale it had, not to 1";
}

}  // namespace
}  // namespace servicestest
