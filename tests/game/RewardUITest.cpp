// The reward window: icon, size and texts by reward kind, the spinning light, and closing on
// the first touch after half a second.
#include <gtest/gtest.h>

#include <cmath>

#include "ServicesTestSupport.h"
#include "UI/Popup/RewardUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace servicestest {
namespace {

using engine::Node;
using engine::Vec2;

class RewardUITest : public MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    StartGame();
    // Kept before it is overwritten, since TearDown has to put this same function back.
    previousProvider = engine::Image::nativeSizeProvider;
    // Sprites under "sec/" measure 222 x 333 and others 0 x 0, so a non-zero size expected for
    // another sprite cannot have come from this provider.
    engine::Image::nativeSizeProvider = [](const std::string& sprite) {
      return sprite.rfind("sec/", 0) == 0 ? Vec2{222, 333} : Vec2{0, 0};
    };
  }
  void TearDown() override {
    engine::Image::nativeSizeProvider = previousProvider;
    MainSceneTest::TearDown();
  }
  // An empty onClose stands for no callback. The check is an EXPECT because a function that
  // returns a value cannot use ASSERT; a popup of another type comes back as null.
  RewardUI* Open(const RewardData& reward, std::function<void()> onClose = {}) {
    Popup* popup = controller->OpenRewardPopup(reward, std::move(onClose));
    EXPECT_NE(popup, nullptr) << Errors();
    return dynamic_cast<RewardUI*>(popup);
  }
  // Compares addresses without reading through the pointer, so it may be asked about a window that
  // has already been destroyed.
  bool Exists(const RewardUI* window) const {
    for (Node* child : PopupRoot()->Children())
      if (child->GetComponent<RewardUI>() == window) return true;
    return false;
  }
  std::function<Vec2(const std::string&)> previousProvider;
};

// One row of the table below: the reward to open and what its window must show.
struct KindCase {
  RewardType type;
  std::string id;
  std::string sprite;
  Vec2 size;
  std::string rewardText;  // "" = the reward's name
  std::string secAddText;
  bool bubble;
};

class RewardKindTest : public RewardUITest, public ::testing::WithParamInterface<KindCase> {};

// Every row passes the amount 5 and none expects it in a text.
TEST_P(RewardKindTest, ShowsTheKindsIconAtItsSizeWithItsTexts) {
  const KindCase& c = GetParam();
  // Counted before opening, because the chime belongs to the opening and earlier ones must not
  // matter.
  const int chimes = EffectCount("reward");
  RewardUI* window = Open({c.type, "NAME", c.id, 5});
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->rewardIcon->sprite, c.sprite);
  EXPECT_EQ(window->rewardIcon->node().Size(), c.size);
  EXPECT_EQ(window->rewardText->text, c.rewardText.empty() ? "NAME" : c.rewardText);
  EXPECT_EQ(window->secAddText->text, c.secAddText);
  Node* bubble = window->secDialogText->node().Parent();
  EXPECT_EQ(bubble->ActiveSelf(), c.bubble);
  if (c.bubble) {
    const std::string& line = window->secDialogText->text;
    // A prefix test: "staff: " is 7 characters long, so substr(7) below leaves the spoken line. It
    // is an ASSERT because substr throws when the text is shorter than that.
    ASSERT_EQ(line.rfind("staff: ", 0), 0u) << line;
    const std::string said = line.substr(7);
    // The line may be any one of the window's list, so the test asks for membership and not for a
    // fixed text.
    EXPECT_NE(std::find(window->secDialog.begin(), window->secDialog.end(), said), window->secDialog.end()) << said;
  }
  EXPECT_EQ(EffectCount("reward"), chimes + 1);
}

// "-" is the blank text of the test texts; the template's own icon is the gift at 300 x 300.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RewardKindTest,
    ::testing::Values(KindCase{RewardType::Money, "", "reward/Money", {245, 217}, "", "-", false},
                      KindCase{RewardType::MakeMoneyCount, "", "reward/Money", {245, 217}, "", "-", false},
                      KindCase{RewardType::ExpLevel, "", "reward/ExpLevel", {310, 215}, "", "-", false},
                      KindCase{RewardType::Car, "car1", "car/car1", {540, 286}, "", "-", false},
                      KindCase{RewardType::Pot, "", "reward/Pot", {342, 266}, "", "-", false},
                      KindCase{RewardType::TripleMoneyTime, "", "reward/TripleMoneyTime", {300, 300}, "", "-", false},
                      KindCase{RewardType::House, "house1", "reward/gift", {300, 300}, "", "-", false},
                      KindCase{RewardType::MakeMoneyLevel, "", "reward/gift", {300, 300}, "", "-", false},
                      KindCase{RewardType::Printer, "printerA", "reward/gift", {300, 300}, "", "-", false},
                      KindCase{RewardType::PrinterPic, "printerA", "reward/gift", {300, 300}, "", "-", false},
                      KindCase{RewardType::SEC, "sec1", "sec/sec1", {222, 333}, "-", "-", true},
                      KindCase{RewardType::SECUpgrade, "sec1", "sec/sec1", {222, 333}, "-", "NAME", true}));

// Half a turn per second gives 90 degrees after 0.5 s and 270 after 1.5 s; fmod drops whole turns,
// so the angle may keep growing.
TEST_F(RewardUITest, LightTurnsHalfATurnPerSecondAndTheHintBlinks) {
  RewardUI* window = Open({RewardType::Money, "1", "", 0});
  Run(0.5f);
  EXPECT_NEAR(std::fmod(window->lightObj->localRotation, 360.0f), 90, 0.01);
  Run(1.0f);
  EXPECT_NEAR(std::fmod(window->lightObj->localRotation, 360.0f), 270, 0.01);
  Run(0.5f);  // the blink has gone to grey and is halfway back (2 s)
  EXPECT_NEAR(window->tipText->color.r, 1.0f, 1e-3);
  Run(1.0f);
  EXPECT_NEAR(window->tipText->color.r, 0.5f, 1e-3);
}

TEST_F(RewardUITest, TouchBeforeHalfASecondIsIgnoredAndTheFirstAfterClosesOnce) {
  int calls = 0;
  bool closingAtCallback = true;
  RewardUI* window = nullptr;
  // The callback reads window by reference, which works because it runs after Open has returned
  // and the variable has been assigned.
  window = Open({RewardType::Money, "1", "", 0}, [&] {
    ++calls;
    closingAtCallback = window->IsClosing();
  });
  Run(0.25f);
  Pointer().Press(0, {360, 640});
  Pointer().Release(0, {360, 640});
  Frame();
  // The single Frame above is taken off here: 0.25 s, one frame and 0.25 s less one frame make 0.5
  // s, and the limit itself must not count as past.
  Run(0.25f - kFrame);  // elapsed exactly 0.5: not yet
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(window->IsClosing());
  Frame();  // past 0.5, but no finger down
  EXPECT_EQ(calls, 0);

  Pointer().Press(0, {100, 100});
  Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(closingAtCallback) << "the callback runs before Close";
  EXPECT_TRUE(window->IsClosing());
  // A second touch while the window is closing must not run the callback again.
  Pointer().Release(0, {100, 100});
  Pointer().Press(0, {100, 100});
  Frame();
  EXPECT_EQ(calls, 1);
  Run(0.5f);
  EXPECT_FALSE(Exists(window));
}

// The window looks at whether a finger is down, not at a new press, so an old touch counts as soon
// as the time is up.
TEST_F(RewardUITest, FingerHeldSinceBeforeTheWindowOpenedClosesItJustAfterHalfASecond) {
  Pointer().Press(0, {360, 200});
  Frame();
  int calls = 0;
  RewardUI* window = Open({RewardType::Money, "1", "", 0}, [&] { ++calls; });
  Run(0.5f);  // 32 frames of 1/64 s: elapsed is exactly 0.5
  EXPECT_EQ(calls, 0);
  Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(window->IsClosing());
}

// Calling an empty std::function throws, so the window has to skip it and still close.
TEST_F(RewardUITest, NullCallbackOnlyClosesTheWindow) {
  RewardUI* window = Open({RewardType::Pot, "pot", "", 0});
  Run(0.5f + kFrame);
  Pointer().Press(0, {360, 640});
  Frame();
  EXPECT_TRUE(window->IsClosing());
}

// The callback opens a window while the first is still handling its touch, so both exist for a
// while.
TEST_F(RewardUITest, CallbackCanOpenTheNextReward) {
  RewardUI* second = nullptr;
  RewardUI* first = Open({RewardType::Money, "1", "", 0}, [&] { second = Open({RewardType::Pot, "2", "", 0}); });
  Run(0.5f + kFrame);
  Pointer().Press(0, {360, 640});
  Frame();
  // Lifted before the second window's half second is over, as a finger still held would close that
  // one too.
  Pointer().Release(0, {360, 640});
  ASSERT_NE(second, nullptr);
  Run(0.5f);
  EXPECT_FALSE(Exists(first));
  EXPECT_TRUE(Exists(second));
  EXPECT_FALSE(second->IsClosing()) << "the touch that closed the first came before the second's half second";
}

}  // namespace
}  // namespace servicestest
