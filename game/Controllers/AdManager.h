#pragma once
// Rewarded videos: starts the advertising service, keeps the latest request's reward code and
// runs it when a reward arrives more than 5 s of real time after the request.
//
// Callers pass the window that asks (ShowRewardedAd(this, ...)): when that window has been
// destroyed by the time the reward arrives, the reward code is dropped instead of running on a
// dead object. Each watched video pays at most once, even when the service reports its reward
// twice.
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/AdvertSdk.h"

struct adConfig {
  std::string appId;
  std::string appKey;  // a credential: read from the settings file, never logged
  std::string rewardedPlacementId;
};

class AdManager : public engine::Component, public engine::IAdvertInitListener {
 public:
  AdManager();

  static AdManager* Instance();

  // Real seconds that must lie between a request and its reward.
  static constexpr double MinimumWatchSeconds = 5.0;
  // Game seconds between the reward notification and ShowReward.
  static constexpr float RewardDelay = 0.2f;

  // Asks for a rewarded video; the callback runs later, or never.
  void ShowRewardedAd(std::function<void()> callback);
  // The same, tied to the component that asks: nothing runs once it is destroyed. `onNoReward`
  // (optional) runs instead when this request ends without a reward: the video failed to load
  // or play, the player closed it before its end, or its reward came too soon. A window that paused something while it waits for a
  // video resumes it there.
  void ShowRewardedAd(engine::Component* owner, std::function<void()> callback,
                      std::function<void()> onNoReward = {});
  // What windows call: asks the running advert manager for a video on behalf of `owner` (see the
  // overload above; the code runs only while the owner lives, so it may use the owner freely).
  // False, with an error naming `who`, when there is no advert manager.
  static bool Request(engine::Component* owner, std::string_view who, std::function<void()> onReward,
                      std::function<void()> onNoReward = {});
  // The delayed call's target: runs the latest request's callback when more than 5 s of real
  // time have passed since that request.
  void ShowReward();

  void OnSdkInitSuccess() override;
  void OnSdkInitFailed(const std::string& message) override;
  void OnAdRewarded(const engine::AdvertCallbackInfo& info);
  void OnAdFailed(const engine::AdvertError& error, const engine::AdvertCallbackInfo& info);
  // The player abandoned the video: nothing is granted for it.
  void OnAdClosed(const engine::AdvertCallbackInfo& info);

  void Awake() override;

  bool subscribed = false;
  std::function<void()> rewardCallback;
  std::function<void()> noRewardCallback;  // the latest request's, until it is rewarded or fails
  float requestTime = 0;
  adConfig config;

  // Log prefixes (the failure format is "<prefix><code> <message> (<callback information>)").
  static constexpr const char* InitFailedPrefix = "advert: start failed: ";
  static constexpr const char* RewardedPrefix = "advert: reward: ";
  static constexpr const char* FailedPrefix = "advert: video failed: ";
  static constexpr const char* ClosedPrefix = "advert: video closed before its end: ";

 private:
  static engine::Ref<AdManager> instance;
  engine::AdvertSdk* Sdk();
  float RealTimeSinceStartup() const;

  engine::SubscriptionBag sdkHooks_;
  std::set<int> rewardedRequests_;  // requests whose reward notification was taken
  int latestRequest_ = 0;           // the service's id of the latest request
  void EndWithoutReward();
};
