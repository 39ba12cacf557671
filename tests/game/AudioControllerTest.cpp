// The sound facade and the tapping-music pattern.
#include <gtest/gtest.h>

#include "Controllers/AdManager.h"
#include "Controllers/AudioController.h"
#include "Data/SfxType.h"
#include "ServicesTestSupport.h"

namespace servicestest {
namespace {

class AudioControllerTest : public MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    StartGame();
    sound = AudioController::Instance();
    ASSERT_NE(sound, nullptr);
  }
  // The money-making screen's way: stop the main track, then tap.
  void EnterTappingScreen() {
    sound->StopMusic();
    audio.ClearRecords();
  }
  // Frames in which the caller's timers run, with the simulated playback moving on.
  void Step(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      music.Step(kFrame);
      audio.Advance(kFrame);
      Frame();
    }
  }
  AudioController* sound = nullptr;
  TapMusic music;
};

TEST_F(AudioControllerTest, EveryEffectKindPlaysTheEffectOfItsName) {
  audio.ClearRecords();
  for (size_t i = 0; i < EnumNames<SfxType>::members.size(); ++i) sound->PlaySfx(static_cast<SfxType>(i));
  std::vector<std::string> expected;
  for (auto name : EnumNames<SfxType>::members) expected.emplace_back(name);
  EXPECT_EQ(Effects(), expected);
  EXPECT_EQ(audio.SoundedEffects(), expected) << "the shipped sounds hold every kind, close included";
}

TEST_F(AudioControllerTest, MainMusicAlreadyPlayingIsNotRestarted) {
  ASSERT_EQ(audio.CurrentTrack(), AudioController::MainTrack);
  audio.Advance(3);
  sound->PlayMainMusic();
  EXPECT_DOUBLE_EQ(audio.TrackPosition(), 3);
}

TEST_F(AudioControllerTest, FirstTapStartsTheTappingTrackAtOnce) {
  EnterTappingScreen();
  Step(0.1f);
  music.OnTap();
  EXPECT_EQ(audio.CurrentTrack(), AudioController::TappingTrack);
  EXPECT_TRUE(audio.IsTrackAudible());
}

TEST_F(AudioControllerTest, FirstTapBeforeAnyFrameStartsTheTrackToo) {
  EnterTappingScreen();
  music.OnTap();
  EXPECT_EQ(audio.CurrentTrack(), AudioController::TappingTrack);
  EXPECT_TRUE(audio.IsTrackAudible());
}

TEST_F(AudioControllerTest, TapsHalfASecondApartPlayThreeTenthsAndResumeWhereTheyStopped) {
  EnterTappingScreen();
  Step(0.1f);
  music.OnTap();
  Step(0.25f);
  EXPECT_FALSE(audio.IsMusicPaused());
  Step(0.0625f);  // past 0.3 s
  EXPECT_TRUE(audio.IsMusicPaused());
  const double stoppedAt = audio.TrackPosition();
  Step(0.1875f);  // the next tap comes 0.5 s after the first
  EXPECT_DOUBLE_EQ(audio.TrackPosition(), stoppedAt) << "no sound while paused";
  music.OnTap();
  EXPECT_FALSE(audio.IsMusicPaused());
  Step(0.25f);
  EXPECT_GT(audio.TrackPosition(), stoppedAt) << "continued, not restarted";
}

TEST_F(AudioControllerTest, TapAfterALongGapRestartsTheTrackSilentlyUntilTheNextTap) {
  EnterTappingScreen();
  Step(0.1f);
  music.OnTap();
  Step(1.5f);
  ASSERT_TRUE(audio.IsMusicPaused());
  audio.ClearRecords();
  music.OnTap();  // more than 1 s since the last
  EXPECT_EQ(audio.Calls(), (std::vector<std::string>{"PlayMusic tapping", "RestartMusic"}));
  EXPECT_TRUE(audio.IsMusicPaused());
  EXPECT_FALSE(audio.IsTrackAudible()) << "the channel stays paused";
  Step(0.25f);
  music.OnTap();
  EXPECT_TRUE(audio.IsTrackAudible());
  EXPECT_LT(audio.TrackPosition(), 0.01) << "from its beginning";
}

TEST_F(AudioControllerTest, LeavingTheTappingScreenWhilePausedPlaysTheMainTrack) {
  EnterTappingScreen();
  Step(0.1f);
  music.OnTap();
  Step(0.5f);
  ASSERT_TRUE(audio.IsMusicPaused());
  sound->PlayMainMusic();
  sound->ResumeTapMusic(false);
  EXPECT_EQ(audio.CurrentTrack(), AudioController::MainTrack);
  EXPECT_TRUE(audio.IsTrackAudible());
}

}  // namespace
}  // namespace servicestest

namespace servicestest {
namespace {

// Each service finds itself again when the cached one has gone: a newer one caches itself when
// it is created, and when that one is destroyed the search finds the one that is left.
class ServiceInstanceTest : public MainSceneTest {
 protected:
  template <typename Service>
  void CheckInstance() {
    StartGame();
    Service* original = Service::Instance();
    ASSERT_NE(original, nullptr);
    engine::Node* extra = scene->Root()->CreateChild("ExtraService");
    Service* newer = extra->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), newer) << "stored in the cache when created";
    extra->Destroy();
    EXPECT_EQ(Service::Instance(), original) << "a cache whose object is being destroyed is searched again";
    Frame();
    EXPECT_EQ(Service::Instance(), original);
  }
};

TEST_F(ServiceInstanceTest, SoundFacade) { CheckInstance<AudioController>(); }
TEST_F(ServiceInstanceTest, Adverts) { CheckInstance<AdManager>(); }

}  // namespace
}  // namespace servicestest
