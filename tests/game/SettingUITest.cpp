// The settings window's switches and console gesture, and the triple-money offer.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"

#include "Data/GameConstants.h"
#include "ServicesTestSupport.h"
#include "UI/Popup/SettingUI.h"
#include "UI/Popup/TripleMoneyUI.h"
#include "UI/Popup/TutorialUI.h"
#include "engine/ui/TutorialOverlay.h"
#include "engine/template/WindowOpener.h"
#include "engine/ui/Text.h"

namespace servicestest {
namespace {

using engine::Node;

class SettingWindowTest : public MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    Texts::LoadFiles({{"test.json", kTestTexts}, {"settings.json", R"({"setting.on": "ON", "setting.off": "OFF"})"}});
    UseStandInStartWindow();
  }
  // Needs StartGame first, because PopupRoot() is null until a controller exists. The path is set
  // before OpenWindow reads it, and one frame runs before the component is looked up. Returns null
  // when no window opened or it lacks the component, so callers assert on the result.
  template <typename Window>
  Window* OpenWindow(const char* path) {
    Node* holder = PopupRoot()->CreateChild("opener");
    auto* component = holder->AddComponent<engine::WindowOpener>();
    component->templatePath = path;
    Node* window = component->OpenWindow();
    Frame();
    return window ? window->GetComponent<Window>() : nullptr;
  }
  Node* Switch(SettingUI& ui, const char* row) const { return ui.node().Find(std::string("panel/") + row + "/switch"); }
  // Reads the record back through DataController, so a switch that changed just the widgets would
  // not pass.
  Setting SavedSetting() const { return DataController::Load(std::string(GameConstants::kSettingKey), Setting{}); }
};

TEST_F(SettingWindowTest, SwitchesShowTheSavedSettingsWithoutTouchingTheChannels) {
  Setting saved;
  saved.isMusicOn = false;
  DataController::Save(std::string(GameConstants::kSettingKey), saved);
  StartGame();
  // Makes the channel disagree with the saved "off"; a window that applied the record on opening
  // would mute it again and fail the last check.
  audio.SetMusicMuted(false);  // whatever the channels are, opening the window leaves them
  auto* ui = OpenWindow<SettingUI>("windows/SettingUI");
  ASSERT_NE(ui, nullptr) << Errors();
  EXPECT_FLOAT_EQ(ui->musicButton->LocalPosition().x, SettingUI::KnobOffX);
  EXPECT_EQ(ui->musicText->text, "OFF");
  EXPECT_FLOAT_EQ(ui->AudioButton->LocalPosition().x, SettingUI::KnobOnX);
  EXPECT_EQ(ui->audioText->text, "ON");
  EXPECT_EQ(ui->musicButton->Parent()->GetComponent<engine::Image>()->sprite, SettingUI::TrackOffSprite);
  EXPECT_EQ(ui->AudioButton->Parent()->GetComponent<engine::Image>()->sprite, SettingUI::TrackOnSprite);
  EXPECT_FALSE(audio.IsMusicMuted());
}

TEST_F(SettingWindowTest, TogglingMusicMovesOnlyItsKnobMutesItsChannelAndSaves) {
  StartGame();
  auto* ui = OpenWindow<SettingUI>("windows/SettingUI");
  ASSERT_NE(ui, nullptr) << Errors();
  const bool effectsMuted = audio.IsEffectsMuted();
  ASSERT_TRUE(Pointer().Tap(Switch(*ui, "musicRow")));
  // Time for the knob to reach its end: 0.3 s at 64 frames a second gives 19 frames.
  Run(0.3f);
  EXPECT_FLOAT_EQ(ui->musicButton->LocalPosition().x, SettingUI::KnobOffX);
  EXPECT_EQ(ui->musicText->text, "OFF");
  EXPECT_TRUE(audio.IsMusicMuted());
  EXPECT_FLOAT_EQ(ui->AudioButton->LocalPosition().x, SettingUI::KnobOnX) << "the sound knob stays";
  EXPECT_EQ(audio.IsEffectsMuted(), effectsMuted);
  EXPECT_FALSE(SavedSetting().isMusicOn);
  EXPECT_TRUE(SavedSetting().isAudioOn);

  // Both taps land before the next frame, so the two knobs move during the same run and must not
  // disturb each other.
  ASSERT_TRUE(Pointer().Tap(Switch(*ui, "audioRow")));
  ASSERT_TRUE(Pointer().Tap(Switch(*ui, "musicRow")));
  Run(0.3f);
  EXPECT_FLOAT_EQ(ui->musicButton->LocalPosition().x, SettingUI::KnobOnX);
  EXPECT_FLOAT_EQ(ui->AudioButton->LocalPosition().x, SettingUI::KnobOffX);
  EXPECT_FALSE(audio.IsMusicMuted());
  EXPECT_TRUE(audio.IsEffectsMuted());
  EXPECT_TRUE(SavedSetting().isMusicOn);
  EXPECT_FALSE(SavedSetting().isAudioOn);
  // The track shows the state too: green when on, grey when off.
  EXPECT_EQ(ui->musicButton->Parent()->GetComponent<engine::Image>()->sprite, SettingUI::TrackOnSprite);
  EXPECT_EQ(ui->AudioButton->Parent()->GetComponent<engine::Image>()->sprite, SettingUI::TrackOffSprite);
}

TEST_F(SettingWindowTest, TheFourthConsoleTapShowsTheConsoleButtonAndTheNextHidesIt) {
  StartGame();
  auto* ui = OpenWindow<SettingUI>("windows/SettingUI");
  ASSERT_NE(ui, nullptr) << Errors();
  Node* consoleButton = Find("Main/Canvas/consoleButton");
  ASSERT_NE(consoleButton, nullptr);
  // After each tap of a series of nine: shown at the 4th and the 8th, hidden by the 5th and 9th.
  const bool shown[] = {false, false, false, true, false, false, false, true, false};
  // The index is zero-based: shown[3] is the state after the fourth tap. Nine taps cover two full
  // rounds, so a counter that fails to start over is caught.
  for (int tap = 0; tap < 9; ++tap) {
    ASSERT_TRUE(Pointer().Tap(ui->node().Find("panel/title")));
    Frame();
    EXPECT_EQ(consoleButton->ActiveSelf(), shown[tap]) << "after tap " << tap + 1;
  }
}

TEST_F(SettingWindowTest, TheTripleMoneyVideoSetsThreeMinutesAndClosesTheWindow) {
  StartGame();
  Run(1.0f);  // the advert service starts and loads its first video
  auto* ui = OpenWindow<TripleMoneyUI>("windows/TripleMoneyUI");
  ASSERT_NE(ui, nullptr) << Errors();
  // The window may be destroyed while the video plays out, so the closing check goes through this
  // reference and not the raw pointer.
  engine::Ref<TripleMoneyUI> window(ui);
  // A non-zero start tells setting from adding: with three minutes as 180, adding would give 280
  // and break the upper bound.
  DataController::tripleMoneySeconds = 100;
  ASSERT_TRUE(Pointer().Tap(ui->node().FindDescendant("tripleButton")));
  // 0.5 s to load, 6 s to play and 0.5 s to spare: 7 s, or 448 frames.
  Run(services.simulatedVideo.loadSeconds + services.simulatedVideo.videoSeconds + 0.5f);
  // Set, not added; the second ticker has counted down the seconds since the reward.
  EXPECT_GT(DataController::tripleMoneySeconds, 170);
  EXPECT_LE(DataController::tripleMoneySeconds, TripleMoneyUI::TripleSeconds);
  EXPECT_TRUE(!window || window->IsClosing());
}

TEST_F(SettingWindowTest, AVideoThatNeverPaysLeavesTheTripleMoneyWindowOpen) {
  services.simulatedVideo.failPlayback = true;
  // Activated again after the change and ahead of StartGame, so the advert service starts with the
  // failing playback.
  ServicesSettings::SetActive(services);
  StartGame();
  Run(1.0f);
  auto* ui = OpenWindow<TripleMoneyUI>("windows/TripleMoneyUI");
  ASSERT_NE(ui, nullptr) << Errors();
  DataController::tripleMoneySeconds = 0;
  ASSERT_TRUE(Pointer().Tap(ui->node().FindDescendant("tripleButton")));
  // Longer than the 6.5 s that loading and playing take, so a late reward would still show.
  Run(10);
  EXPECT_LE(DataController::tripleMoneySeconds, 0);
  EXPECT_FALSE(ui->IsClosing());
}

TEST_F(SettingWindowTest, TheTutorialWindowFindsTheOverlayOnItsOwnObject) {
  StartGame();
  auto* ui = OpenWindow<TutorialUI>("windows/TutorialUI");
  ASSERT_NE(ui, nullptr) << Errors();
  EXPECT_EQ(ui->overlay, ui->node().GetComponent<engine::TutorialOverlay>());
  // Needed beside the comparison above, which would also hold if both pointers were null.
  EXPECT_NE(ui->overlay, nullptr);
  EXPECT_NE(ui->tutorialFinger, nullptr);
}

}  // namespace
}  // namespace servicestest
