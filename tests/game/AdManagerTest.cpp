// Rewarded adverts over the simulated advertising service, and the store service's start.
#include <gtest/gtest.h>

#include "Controllers/AdManager.h"
#include "ServicesTestSupport.h"
#include "engine/platform/AdvertSdk.h"
#include "engine/platform/StoreSdk.h"
#include "engine/ui/Text.h"

namespace servicestest {
namespace {

using engine::AdvertSdk;
using engine::Node;

// Runs rewarded adverts through the started main scene against a simulated advert service, and
// checks who gets paid and when. A test that needs special behaviour changes
// services.simulatedVideo and activates the settings before the game starts; it then requests a
// video, runs the clock, and reads the fixture's reward counter, the panel and the log. The
// manager pointer stays null until the game has started, so a request has to follow StartReady or
// a fetch of the instance. The timings rest on a simulated video of 6 s, a 0.2 s delay before the
// reward, and a rule of more than five real seconds. The last test covers the store service's
// start options instead.
class AdManagerTest : public MainSceneTest {
 protected:
  // Starts the game and lets the service start and load its video.
  void StartReady() {
    UseStandInStartWindow();
    StartGame();
    // This second is what the assertions below rely on: a request made without it finds no loaded
    // video.
    Run(1.0f);
    ads = AdManager::Instance();
    // A failed ASSERT in a helper leaves the helper, not the test that called it, so the test body
    // goes on after the failure is recorded.
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(Sdk().IsInitialized());
    ASSERT_TRUE(Sdk().IsReady(services.rewardedPlacementId));
  }
  AdvertSdk& Sdk() { return scene->Service<AdvertSdk>(); }
  // Looked up afresh on each call, because the panel exists while a video plays and is gone
  // afterwards; null therefore means that no video is showing.
  Node* Panel() { return Find(AdvertSdk::PanelName); }
  std::string Countdown() {
    Node* label = Panel() ? Panel()->Find(AdvertSdk::CountdownName) : nullptr;
    return label ? label->GetComponent<engine::Text>()->text : "";
  }

  AdManager* ads = nullptr;
  int rewards = 0;
  // The callback captures the fixture, so payments from several requests add up in one counter. A
  // test that runs several cases in one body must reset it itself.
  std::function<void()> Grant() {
    return [this] { ++rewards; };
  }
};

TEST_F(AdManagerTest, WatchedVideoShowsItsCountdownThenPaysOnce) {
  StartReady();
  ads->ShowRewardedAd(Grant());
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->SiblingIndex(), static_cast<int>(scene->Root()->ChildCount()) - 1) << "on top of everything";
  EXPECT_EQ(Countdown(), "ad 6");
  // 2.5 s into a 6 s video leaves 3.5 s, and the label reads 4, so the countdown rounds up.
  Run(2.5f);
  EXPECT_EQ(Countdown(), "ad 4");
  Run(3.5f);
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_EQ(rewards, 0) << "the reward follows 0.2 s after the notification";
  // The total is now 6.25 s, just past the 6 s video plus the 0.2 s delay.
  Run(0.25f);
  EXPECT_EQ(rewards, 1);
  // The long extra run would expose a late second payment, and it gives the service time to load
  // the next video.
  Run(10);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(Sdk().IsReady(services.rewardedPlacementId)) << "loaded again for the next request";
}

TEST_F(AdManagerTest, VideoPanelTakesTheTapsMeantForTheGame) {
  StartReady();
  int expTaps = 0;
  auto tap = DataController::ExpTap.Subscribe([&] { ++expTaps; });
  ads->ShowRewardedAd(Grant());
  // The tap aims at a control under the video panel. Both the reported miss and the silent event
  // are checked, so a tap that got through either way would be noticed.
  EXPECT_FALSE(Pointer().Tap(PopupRoot()->FindDescendant("expPad")));
  Frame();
  EXPECT_EQ(expTaps, 0);
}

struct TimingCase {
  const char* name;
  double secondsAfterRequest;  // real time when ShowReward runs
  bool granted;
};

class RealTimeRuleTest : public AdManagerTest, public ::testing::WithParamInterface<TimingCase> {};

// Moves the real clock by hand and calls ShowReward directly, without running frames, so real time
// is the one thing that differs between the cases. The limit is strict: 5.0 s after the request
// pays nothing and 5.01 s pays.
TEST_P(RealTimeRuleTest, RewardNeedsMoreThanFiveRealSecondsSinceTheRequest) {
  StartReady();
  ads->ShowRewardedAd(Grant());
  const double requestedAt = realNow;
  realNow = requestedAt + GetParam().secondsAfterRequest;
  ads->ShowReward();
  EXPECT_EQ(rewards, GetParam().granted ? 1 : 0);
}

// The names become part of the test names, where GoogleTest accepts letters, digits and
// underscores; hence Just5_01 and not a decimal point.
INSTANTIATE_TEST_SUITE_P(Seconds, RealTimeRuleTest,
                         ::testing::Values(TimingCase{"AtOnce", 0, false}, TimingCase{"Exactly5", 5.0, false},
                                           TimingCase{"Just5_01", 5.01, true}, TimingCase{"After6", 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, RuleIsRealTimeNotGameTime) {
  StartReady();
  ads->ShowRewardedAd(Grant());
  // A long game frame (a hitch) with little real time: the video is not over.
  ads->OnAdRewarded({99, "simulated", "reward", 1});
  // The first value is game time and the second real time. 0.25 s of game time covers the 0.2 s
  // reward delay, but just 0.25 s of real time has passed since the request.
  Frame(0.25f, 0.25f);
  EXPECT_EQ(rewards, 0);
  // Real time runs on while the game stands (a headless run catching up).
  ads->OnAdRewarded({100, "simulated", "reward", 1});
  // Real time since the request is now 0.25 + 5.0 = 5.25 s while game time is 0.5 s. The refused
  // first notification left the reward code in place, so this one can still pay.
  Frame(0.25f, 5.0f);
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdManagerTest, NotificationSoonerThanFourPointEightSecondsGrantsNothing) {
  // 4.7 s of video plus the 0.2 s delay gives 4.9 s, which is not more than five.
  services.simulatedVideo.videoSeconds = 4.7f;
  ServicesSettings::SetActive(services);
  StartReady();
  ads->ShowRewardedAd(Grant());
  Run(10);
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(Logged("too soon"));

  services.simulatedVideo.videoSeconds = 4.85f;  // 4.85 + 0.2 > 5
  // The game is already running here, so the new length goes straight to the service instead of
  // through the active settings.
  Sdk().SetSimulation(services.simulatedVideo);
  ads->ShowRewardedAd(Grant());
  Run(10);
  EXPECT_EQ(rewards, 1);
}

// A real service can report one reward twice; the player watched one video.
TEST_F(AdManagerTest, DuplicateRewardNotificationsPayOnce) {
  services.simulatedVideo.rewardNotifications = 3;
  ServicesSettings::SetActive(services);
  StartReady();
  ads->ShowRewardedAd(Grant());
  Run(7);
  EXPECT_EQ(rewards, 1);
  ads->ShowRewardedAd(Grant());
  Run(7);
  EXPECT_EQ(rewards, 2) << "the next video pays again";
}

TEST_F(AdManagerTest, SecondRequestReplacesTheFirstsCallback) {
  StartReady();
  int first = 0;
  ads->ShowRewardedAd([&] { ++first; });
  Run(1);
  ads->ShowRewardedAd(Grant());  // refused by the service (a video is playing), but replaces the code
  // The first video's reward comes 6.2 s after its request, 5.2 s after the second.
  Run(4.75f);
  // 5.75 s after the first request the 6 s video is still playing, so neither callback can have
  // run.
  EXPECT_EQ(first + rewards, 0);
  // Goes on to 6.5 s, past the reward at 6.2 s. The refused request also restarted the five-second
  // measure, which 5.2 s still satisfies.
  Run(0.75f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdManagerTest, RewardForAWindowDestroyedMeanwhileDoesNothing) {
  StartReady();
  Node* window = PopupRoot()->CreateChild("AskingWindow");
  auto* owner = window->AddComponent<engine::Component>();
  // Passing a component ties the request to its window: the reward is paid if that window still
  // exists when the reward arrives.
  ads->ShowRewardedAd(owner, Grant());
  Run(2);
  window->Destroy();
  Run(6);
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(Logged("reward dropped"));

  // A dropped reward must not block later requests, so a second one from a living window follows.
  Node* live = PopupRoot()->CreateChild("LiveWindow");
  ads->ShowRewardedAd(live->AddComponent<engine::Component>(), Grant());
  Run(7);
  EXPECT_EQ(rewards, 1);
}

// A window that paused its countdown for a video must hear when no reward will come.
TEST_F(AdManagerTest, ARequestThatEndsWithoutARewardRunsItsNoRewardCodeOnce) {
  struct Case {
    const char* name;
    bool failPlayback;
    bool ready;  // the video loaded before the request
  };
  const Case cases[] = {{"playback fails", true, true}, {"nothing loaded yet", false, false}};
  for (const Case& c : cases) {
    services.simulatedVideo.failPlayback = c.failPlayback;
    ServicesSettings::SetActive(services);
    UseStandInStartWindow();
    StartGame();
    if (c.ready) Run(1.0f);
    // Fetched again in each pass, since the scene that held the previous manager has been
    // replaced.
    ads = AdManager::Instance();
    int noReward = 0;
    rewards = 0;
    Node* window = PopupRoot()->CreateChild("AskingWindow");
    ads->ShowRewardedAd(window->AddComponent<engine::Component>(), Grant(), [&] { ++noReward; });
    Run(8);
    EXPECT_EQ(rewards, 0) << c.name;
    EXPECT_EQ(noReward, 1) << c.name;
    // The next case needs a game that has not started yet. A new scene does not know the fixture's
    // clock, so it has to be connected again before time is measured.
    scene = std::make_unique<engine::Scene>();
    scene->SetRealClock([this] { return realNow; });
  }
}

TEST_F(AdManagerTest, AWatchedVideoRunsTheRewardAndNotTheNoRewardCode) {
  StartReady();
  int noReward = 0;
  Node* window = PopupRoot()->CreateChild("AskingWindow");
  ads->ShowRewardedAd(window->AddComponent<engine::Component>(), Grant(), [&] { ++noReward; });
  Run(8);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(noReward, 0);
}

TEST_F(AdManagerTest, ARewardTooSoonRunsTheNoRewardCode) {
  // The reward arrives after 3 + 0.2 = 3.2 s and is refused. To the caller that refusal counts as
  // the end of the request, just like a failed video.
  services.simulatedVideo.videoSeconds = 3;  // shorter than the five seconds a reward needs
  ServicesSettings::SetActive(services);
  StartReady();
  int noReward = 0;
  Node* window = PopupRoot()->CreateChild("AskingWindow");
  ads->ShowRewardedAd(window->AddComponent<engine::Component>(), Grant(), [&] { ++noReward; });
  Run(8);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(noReward, 1);
}

// A caller that holds something back while it waits hears once when its request ends without a
// reward, and never when the reward comes.
struct NoRewardCase {
  const char* name;
  std::function<void(engine::AdvertSimulation&)> simulate;
  int rewards;
  int noRewards;
};

class NoRewardTest : public AdManagerTest, public ::testing::WithParamInterface<NoRewardCase> {};

TEST_P(NoRewardTest, TheOutcomeReachesTheCallerOnce) {
  // The change has to come before the settings are activated and the game starts, because the
  // service is set up from them.
  GetParam().simulate(services.simulatedVideo);
  ServicesSettings::SetActive(services);
  UseStandInStartWindow();
  StartGame();
  // StartReady cannot be used here: it asserts that a video is ready, which never happens in the
  // case where loading fails.
  Run(1.0f);
  ads = AdManager::Instance();
  Node* window = PopupRoot()->CreateChild("AskingWindow");
  int noRewards = 0;
  ads->ShowRewardedAd(window->AddComponent<engine::Component>(), Grant(), [&] { ++noRewards; });
  Run(12);
  EXPECT_EQ(rewards, GetParam().rewards);
  EXPECT_EQ(noRewards, GetParam().noRewards);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, NoRewardTest,
    ::testing::Values(NoRewardCase{"NothingEverLoads", [](engine::AdvertSimulation& s) { s.failLoad = true; }, 0, 1},
                      NoRewardCase{"RewardReportedTwice",
                                   [](engine::AdvertSimulation& s) { s.rewardNotifications = 2; }, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, AVideoThePlayerClosesGrantsNothingAndEndsTheRequest) {
  StartReady();
  Node* window = PopupRoot()->CreateChild("AskingWindow");
  int noRewards = 0;
  ads->ShowRewardedAd(window->AddComponent<engine::Component>(), Grant(), [&] { ++noRewards; });
  Run(2);
  ASSERT_TRUE(Pointer().Tap(Panel()->Find(AdvertSdk::CloseName)));
  Frame();
  // The caller hears of the closing within a frame, 2 s into the video, and does not wait for its
  // full length.
  EXPECT_EQ(noRewards, 1);
  // Passes the moment at 6.2 s when an uninterrupted video would have paid, to show that nothing
  // is still pending.
  Run(10);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(noRewards, 1);
  EXPECT_TRUE(Logged(AdManager::ClosedPrefix));
}

TEST_F(AdManagerTest, AReplacedRequestsNoRewardCodeIsDroppedAndADeadWindowHearsNothing) {
  services.simulatedVideo.failPlayback = true;
  ServicesSettings::SetActive(services);
  StartReady();
  int first = 0, second = 0;
  Node* window = PopupRoot()->CreateChild("AskingWindow");
  auto* owner = window->AddComponent<engine::Component>();
  ads->ShowRewardedAd(owner, Grant(), [&] { ++first; });
  // Made before any frame runs, so the first request's failure has not been reported yet when its
  // code is replaced.
  ads->ShowRewardedAd(owner, Grant(), [&] { ++second; });
  Run(1);
  EXPECT_EQ(first, 0) << "the later request answers for both";
  EXPECT_EQ(second, 1);

  ads->ShowRewardedAd(owner, Grant(), [&] { ++second; });
  // Destroyed before the failure is delivered, so the outcome finds a dead owner and the counter
  // stays at 1.
  window->Destroy();
  Run(1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdManagerTest, RequestBeforeTheServiceStartedGrantsNothing) {
  // The outcome of the service's start arrives with a later frame, so the request below comes
  // before it. The service starting afterwards does not revive the request.
  StartGame(false);
  ads = AdManager::Instance();
  ads->ShowRewardedAd(Grant());
  Run(8);
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(Logged(AdManager::FailedPrefix));
}

TEST_F(AdManagerTest, StartSuccessReportedTwiceHooksTheNotificationsOnce) {
  StartReady();
  EXPECT_EQ(Sdk().onRewarded.Count(), 1u);
  // Calls the handler a second time by hand. If it subscribed again, one notification would be
  // handled twice.
  ads->OnSdkInitSuccess();
  EXPECT_EQ(Sdk().onRewarded.Count(), 1u);
  EXPECT_EQ(Sdk().onVideoFailed.Count(), 1u);
  EXPECT_EQ(Sdk().onLoadFailed.Count(), 1u);
}

TEST_F(AdManagerTest, FailedStartIsLoggedAndEndsTheApplication) {
  services.simulatedVideo.failInit = true;
  ServicesSettings::SetActive(services);
  StartGame(false);
  EXPECT_FALSE(scene->quitRequested) << "the outcome of the start arrives with the next frame";
  Frame();
  EXPECT_TRUE(scene->quitRequested);
  EXPECT_TRUE(Logged(AdManager::InitFailedPrefix));
}

struct FailureCase {
  const char* name;
  bool failLoad;
  bool failPlayback;
};

class AdvertFailureTest : public AdManagerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AdvertFailureTest, FailureIsLoggedAndPaysNothing) {
  services.simulatedVideo.failLoad = GetParam().failLoad;
  services.simulatedVideo.failPlayback = GetParam().failPlayback;
  ServicesSettings::SetActive(services);
  StartGame();
  Run(1);
  ads = AdManager::Instance();
  const auto before = PopupChildren();
  ads->ShowRewardedAd(Grant());
  Run(8);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_EQ(PopupChildren(), before) << "the window that asked stays as it was";
  EXPECT_TRUE(Logged(AdManager::FailedPrefix)) << Errors();
  // A failed advert leaves the game running, unlike a failed service start, which asks the
  // application to quit.
  EXPECT_FALSE(scene->quitRequested);
}

INSTANTIATE_TEST_SUITE_P(Failures, AdvertFailureTest,
                         ::testing::Values(FailureCase{"Loading", true, false}, FailureCase{"Playback", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, NoIdentifierOrCredentialEverReachesTheLog) {
  services.simulatedVideo.rewardNotifications = 2;
  ServicesSettings::SetActive(services);
  StartReady();
  ads->ShowRewardedAd(Grant());
  Run(7);
  ads->OnSdkInitFailed("simulated");
  // With debug logging off, the search below could pass merely because little had been written.
  ASSERT_TRUE(Sdk().DebugLogging());
  for (const auto& entry : engine::Log::Recent())
    for (const std::string& secret : {services.advertAppId, services.advertAppKey, services.rewardedPlacementId,
                                      services.storeClientId, services.storeClientToken})
      EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
}

TEST_F(AdManagerTest, StoreServiceStartsOnceInChinaInSimplifiedChineseWithoutLogging) {
  StartGame();
  const engine::StoreSdk& store = scene->Service<engine::StoreSdk>();
  ASSERT_TRUE(store.IsInitialized());
  EXPECT_EQ(store.Options().clientId, services.storeClientId);
  EXPECT_EQ(store.Options().clientToken, services.storeClientToken);
  EXPECT_EQ(store.Options().region, engine::StoreRegion::CN);
  // The numbers are pinned as well as the names, so reordering either enum makes this test fail.
  EXPECT_EQ(static_cast<int>(store.Options().region), 0);
  EXPECT_EQ(store.Options().preferredLanguage, engine::StoreLanguage::zh_Hans);
  EXPECT_EQ(static_cast<int>(store.Options().preferredLanguage), 1);
  EXPECT_FALSE(store.Options().enableLog);
}

}  // namespace
}  // namespace servicestest
