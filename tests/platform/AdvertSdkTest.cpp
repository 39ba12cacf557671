// The advertising service stand-in: asynchronous start, automatic loading in real time, the
// simulated video and its notifications.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerRouter.h"
#include "engine/platform/AdvertSdk.h"
#include "engine/platform/StoreSdk.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Lives on a scene node, so a test can destroy it while a start is still pending. It writes
// outcomes to a log it does not own.
class Listener : public Component, public IAdvertInitListener {
 public:
  explicit Listener(std::vector<std::string>* log) : log_(log) {}
  void OnSdkInitSuccess() override { log_->push_back("success"); }
  void OnSdkInitFailed(const std::string& message) override { log_->push_back("failed: " + message); }

 private:
  std::vector<std::string>* log_;
};

// Start outcomes and advert notifications go into one list of strings, so a single comparison
// checks content, count and order together.
class AdvertSdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetPlatformSinkEnabled(false);
    // The scene reads real time from the fixture's own number, so loading and video lengths pass
    // without any waiting.
    scene.SetRealClock([this] { return real; });
    listener = scene.CreateNode("ads")->AddComponent<Listener>(&events);
    subscriptions.Add(sdk().onRewarded.Subscribe([this](const AdvertCallbackInfo& info) {
      events.push_back("rewarded " + std::to_string(info.requestId));
    }));
    // The error code alone is recorded, which is what the refusal tests compare.
    subscriptions.Add(sdk().onVideoFailed.Subscribe([this](const AdvertError& error, const AdvertCallbackInfo&) {
      events.push_back("video failed " + std::to_string(error.code));
    }));
    subscriptions.Add(sdk().onVideoClosed.Subscribe([this](const AdvertCallbackInfo& info) {
      events.push_back("closed " + std::to_string(info.requestId));
    }));
    subscriptions.Add(sdk().onLoadFailed.Subscribe([this](const AdvertError& error, const AdvertCallbackInfo&) {
      events.push_back("load failed " + std::to_string(error.code));
    }));
  }
  // The sink switch is static, so without this it would stay off for tests that run later in the
  // same process.
  void TearDown() override { Log::SetPlatformSinkEnabled(true); }

  AdvertSdk& sdk() { return scene.Service<AdvertSdk>(); }
  // Real time and scene time move separately: Frame(1.5) advances the clock by 1.5 s while the
  // scene still steps 1/60 s. The clock moves first, so the step already sees the new time.
  void Frame(double realSeconds = 1.0 / 60) {
    real += realSeconds;
    scene.Step(1.0f / 60);
  }
  // Brings the service to a loaded "place". The start needs a frame before placements are set, and
  // the one-second frame lets the load finish. Clearing the list drops "success", so tests compare
  // just what follows.
  void Ready() {
    sdk().Init("app", "key", listener);
    Frame();
    sdk().SetAutoLoadPlacements({"place"});
    Frame(1.0);
    ASSERT_TRUE(sdk().IsReady("place"));
    events.clear();
  }

  double real = 0;
  Scene scene;
  std::vector<std::string> events;
  Listener* listener = nullptr;
  // Declared last and therefore destroyed first, while the list and the scene its callbacks use
  // still exist.
  SubscriptionBag subscriptions;
};

// Init does not call the listener from inside itself, so a caller can finish its own setup before
// the outcome arrives.
TEST_F(AdvertSdkTest, StartIsReportedAtTheNextFrame) {
  sdk().Init("app", "key", listener);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(sdk().IsInitialized());
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"success"}));
  EXPECT_TRUE(sdk().IsInitialized());
  sdk().Init("app", "key", listener);
  Frame();
  EXPECT_EQ(events.size(), 1u) << "a second start is ignored";
}

// The node goes between the request and the frame that reports it. The start still completes; just
// the notification is dropped, so the service must not call a listener that has gone.
TEST_F(AdvertSdkTest, ListenerDestroyedBeforeTheOutcomeHearsNothing) {
  sdk().Init("app", "key", listener);
  listener->GetNode()->Destroy();
  Frame();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(sdk().IsInitialized());
}

TEST_F(AdvertSdkTest, EmptyKeyOrSimulatedFailureFailsTheStart) {
  sdk().Init("app", "", listener);
  Frame();
  // Set after the first failure has been reported, so the two messages show one cause each, in
  // order.
  AdvertSimulation simulation;
  simulation.failInit = true;
  sdk().SetSimulation(simulation);
  sdk().Init("app", "key", listener);  // a failed start may be tried again
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"failed: app key is empty", "failed: initialisation failed (simulated)"}));
  EXPECT_FALSE(sdk().IsInitialized());
}

// The load takes 0.5 s: at 0.25 s the placement is not ready, at 0.25 + 0.3 = 0.55 s it is. Scene
// time has moved by just 2/60 s over those two frames, so the load must follow the real clock.
TEST_F(AdvertSdkTest, PlacementLoadsInRealTimeAndAVideoPaysAfterItsLength) {
  AdvertSimulation simulation;
  simulation.loadSeconds = 0.5f;
  simulation.videoSeconds = 3;
  sdk().SetSimulation(simulation);
  sdk().SetCountdownText([](int left) { return "left " + std::to_string(left); });
  sdk().Init("app", "key", listener);
  Frame();
  sdk().SetAutoLoadPlacements({"place"});
  Frame(0.25);
  EXPECT_FALSE(sdk().IsReady("place"));
  Frame(0.3);
  EXPECT_TRUE(sdk().IsReady("place"));

  // The returned number comes back in the reward notification, which ties a reward to the show
  // that earned it.
  const int request = sdk().ShowRewardedVideo("place");
  ASSERT_NE(sdk().VideoPanel(), nullptr);
  EXPECT_EQ(sdk().VideoPanel()->Find(AdvertSdk::CountdownName)->GetComponent<Text>()->text, "left 3");
  Frame(1.5);
  // After 1.5 s of a 3 s video 1.5 s remain and the text says 2, so the countdown rounds up.
  EXPECT_EQ(sdk().VideoPanel()->Find(AdvertSdk::CountdownName)->GetComponent<Text>()->text, "left 2");
  Frame(1.5);
  EXPECT_EQ(sdk().VideoPanel(), nullptr);
  EXPECT_EQ(events.back(), "rewarded " + std::to_string(request));
  EXPECT_FALSE(sdk().IsReady("place")) << "loading the next one";
}

TEST_F(AdvertSdkTest, ThePanelsCloseButtonAbandonsTheVideoWithoutAReward) {
  Ready();
  const int request = sdk().ShowRewardedVideo("place");
  Frame(1.0);
  Node* close = sdk().VideoPanel()->Find(AdvertSdk::CloseName);
  ASSERT_NE(close, nullptr);
  // The tap goes through the pointer router, as a player's press would, instead of calling the
  // service directly.
  ASSERT_TRUE(scene.Service<PointerRouter>().Tap(close));
  Frame();
  EXPECT_EQ(sdk().VideoPanel(), nullptr);
  EXPECT_FALSE(sdk().IsShowing());
  EXPECT_EQ(events, (std::vector<std::string>{"closed " + std::to_string(request)}));
  // Ten seconds would have outlasted the video had it kept running, and they also give the next
  // load time to finish.
  Frame(10.0);
  EXPECT_EQ(events.size(), 1u) << "no reward follows";
  EXPECT_TRUE(sdk().IsReady("place")) << "the next video is loaded";
}

// One refused show: started says whether Ready runs first, and code is the error expected in the
// notification.
struct ShowCase {
  const char* name;
  bool started;
  const char* placement;
  int code;
};

class RefusedShowTest : public AdvertSdkTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(RefusedShowTest, RefusedShowReportsAVideoFailureAtTheNextFrame) {
  if (GetParam().started) Ready();
  sdk().ShowRewardedVideo(GetParam().placement);
  EXPECT_EQ(sdk().VideoPanel(), nullptr);
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"video failed " + std::to_string(GetParam().code)}));
}

// The last argument turns each case's name into the test name suffix, so names must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedShowTest,
                         ::testing::Values(ShowCase{"BeforeStart", false, "place", AdvertSdk::NotInitialized},
                                           ShowCase{"UnknownPlacement", true, "other", AdvertSdk::UnknownPlacement}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdvertSdkTest, SecondShowWhileAVideoPlaysIsRefused) {
  Ready();
  sdk().ShowRewardedVideo("place");
  // The first video keeps playing, so the one event after the frame belongs to this second
  // request.
  sdk().ShowRewardedVideo("place");
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"video failed " + std::to_string(AdvertSdk::AlreadyShowing)}));
}

// One show can report its reward twice with the same request number, so a receiver can recognise
// the repeat by that number.
TEST_F(AdvertSdkTest, DuplicateNotificationsCanBeSimulated) {
  AdvertSimulation simulation;
  simulation.rewardNotifications = 2;
  sdk().SetSimulation(simulation);
  Ready();
  sdk().ShowRewardedVideo("place");
  Frame(7);
  EXPECT_EQ(events, (std::vector<std::string>{"rewarded 1", "rewarded 1"}));
}

// A rejected attempt leaves the store uninitialised and free to try again. The third call returns
// false although the store is running, so false from Init does not by itself mean the store is
// unavailable.
TEST_F(AdvertSdkTest, StoreStartsOnceAndNeedsItsIdentifiers) {
  StoreSdk& store = scene.Service<StoreSdk>();
  EXPECT_FALSE(store.Init({"client", "", false, StoreRegion::CN, StoreLanguage::zh_Hans}));
  EXPECT_FALSE(store.IsInitialized());
  EXPECT_TRUE(store.Init({"client", "token", false, StoreRegion::CN, StoreLanguage::zh_Hans}));
  EXPECT_FALSE(store.Init({"client", "token", false, StoreRegion::CN, StoreLanguage::zh_Hans}));
  EXPECT_TRUE(store.IsInitialized());
}

}  // namespace
