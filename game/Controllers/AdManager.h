#pragma once
// Rewarded videos: starts the advertising service, keeps the latest request's reward code and
// runs it when a reward arrives more than 5 s of real time after the request.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

struct adConfig {
  std::string appId;
  std::string appKey;  // a credential: read from the settings file, never logged
  std::string rewardedPlacementId;
};

class AdManager : public engine::Component {
 public:
  static AdManager* Instance();

  // Asks for a rewarded video; the callback runs later, or never.
  void ShowRewardedAd(std::function<void()> callback);
  void ShowReward();

  void OnSdkInitSuccess();
  void OnSdkInitFailed(const std::string& message);

  void Awake() override;

  bool subscribed = false;
  std::function<void()> rewardCallback;
  float requestTime = 0;
  adConfig config;

 private:
  static engine::Ref<AdManager> instance;
};
