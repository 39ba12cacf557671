/*
 * Starts the advert SDK, asks it for rewarded videos and runs the code of whoever asked. Awake
 * configures the SDK, and once it is initialised its events are hooked to this component. A
 * request stores its callbacks, start time and id, replacing those of the request before. A reward
 * event leads through a delayed ShowReward to the reward code; a close or failure of the latest
 * request leads to the no-reward code if that is still set.
 */
#include "Controllers/AdManager.h"

#include "Controllers/ServiceLookup.h"

#include "Data/ServicesSettings.h"
#include "Data/Texts.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/template/ComponentRegistry.h"

engine::Ref<AdManager> AdManager::instance;

namespace {
const bool registered = engine::ComponentRegistry::Register<AdManager>("AdManager");

// The countdown label of the simulated video.
constexpr std::string_view kCountdownRole = "advert.countdown";
}  // namespace

// Makes ShowReward callable by name; the name must match the one OnAdRewarded passes to Invoke.
AdManager::AdManager() { DefineMethod("ShowReward", [this] { ShowReward(); }); }

AdManager* AdManager::Instance() { return service_lookup::Find(instance); }

engine::AdvertSdk* AdManager::Sdk() {
  engine::Scene* scene = GetScene();
  return scene ? &scene->Service<engine::AdvertSdk>() : nullptr;
}

float AdManager::RealTimeSinceStartup() const {
  engine::Scene* scene = GetScene();
  return scene ? static_cast<float>(scene->RealTime()) : 0.0f;
}

void AdManager::Awake() {
  instance = this;
  engine::AdvertSdk* sdk = Sdk();
  if (!sdk) return;
  sdk->SetDebugLogging(true);
  const ServicesSettings& settings = ServicesSettings::Active();
  config = adConfig{settings.advertAppId, settings.advertAppKey, settings.rewardedPlacementId};
  sdk->SetSimulation(settings.simulatedVideo);
  sdk->SetCountdownText([](int secondsLeft) { return Texts::Format(kCountdownRole, secondsLeft); });
  // Comes last, so the settings, simulation and countdown text are in place before the SDK starts.
  sdk->Init(config.appId, config.appKey, this);
}

void AdManager::OnSdkInitSuccess() {
  // A second success report would otherwise subscribe the handlers again, and each event would be
  // handled twice.
  if (subscribed) return;
  subscribed = true;
  engine::AdvertSdk* sdk = Sdk();
  if (!sdk) return;
  // The handlers hold a Ref instead of this, so an event that arrives after the manager is gone
  // does nothing.
  engine::Ref<AdManager> self(this);
  sdkHooks_.Add(sdk->onRewarded.Subscribe([self](const engine::AdvertCallbackInfo& info) {
    if (AdManager* manager = self.Get()) manager->OnAdRewarded(info);
  }));
  auto failed = [self](const engine::AdvertError& error, const engine::AdvertCallbackInfo& info) {
    if (AdManager* manager = self.Get()) manager->OnAdFailed(error, info);
  };
  // Load and playback failures share one handler, which tells them apart by request id.
  sdkHooks_.Add(sdk->onLoadFailed.Subscribe(failed));
  sdkHooks_.Add(sdk->onVideoFailed.Subscribe(failed));
  sdkHooks_.Add(sdk->onVideoClosed.Subscribe([self](const engine::AdvertCallbackInfo& info) {
    if (AdManager* manager = self.Get()) manager->OnAdClosed(info);
  }));
  sdk->SetAutoLoadPlacements({config.rewardedPlacementId});
}

void AdManager::OnSdkInitFailed(const std::string& message) {
  engine::Log::Error(InitFailedPrefix + message);
  // A failed start of the SDK is treated as fatal: the scene is asked to quit.
  if (engine::Scene* scene = GetScene()) scene->Quit();
}

void AdManager::ShowRewardedAd(std::function<void()> callback) {
  rewardCallback = std::move(callback);
  // Drops the no-reward code of an earlier request, so that it cannot run for this one.
  noRewardCallback = nullptr;
  requestTime = RealTimeSinceStartup();
  if (engine::AdvertSdk* sdk = Sdk()) latestRequest_ = sdk->ShowRewardedVideo(config.rewardedPlacementId);
}

namespace {
// Wraps code of a component so that it runs only while the component lives.
std::function<void()> WhileAlive(engine::Component* owner, std::function<void()> code, const char* what) {
  // Null stays null, so callers can still tell that no code was given.
  if (!code) return nullptr;
  engine::Ref<engine::Component> ref(owner);
  // what is kept as a bare pointer, so it must outlive the returned function; string literals do.
  return [ref, code = std::move(code), what] {
    engine::Component* alive = ref.Get();
    // The owner counts as gone as soon as it or its node is being destroyed, even if the Ref still
    // finds it.
    if (!alive || alive->IsDestroying() || alive->node().IsDestroying()) {
      engine::Log::Info(std::string("advert: the window that asked for the video is gone; ") + what + " dropped");
      return;
    }
    code();
  };
}
}  // namespace

void AdManager::ShowRewardedAd(engine::Component* owner, std::function<void()> callback,
                               std::function<void()> onNoReward) {
  std::function<void()> reward = WhileAlive(owner, std::move(callback), "reward");
  // ShowReward returns at once on a null rewardCallback and would leave noRewardCallback set, so
  // missing reward code becomes an empty function.
  if (!reward) reward = [] {};
  std::function<void()> noReward = WhileAlive(owner, std::move(onNoReward), "no-reward code");
  rewardCallback = std::move(reward);
  noRewardCallback = std::move(noReward);
  requestTime = RealTimeSinceStartup();
  // Set before the request: a refusal is delivered later, and must find this request's code.
  if (engine::AdvertSdk* sdk = Sdk()) latestRequest_ = sdk->ShowRewardedVideo(config.rewardedPlacementId);
}

bool AdManager::Request(engine::Component* owner, std::string_view who, std::function<void()> onReward,
                        std::function<void()> onNoReward) {
  AdManager* ads = Instance();
  // On false neither callback will run, so the caller has to carry on by itself. True means that
  // the request was passed on, not that a video was shown.
  if (!ads) {
    engine::Log::Error(std::string(who) + ": no advert manager; no video");
    return false;
  }
  ads->ShowRewardedAd(owner, std::move(onReward), std::move(onNoReward));
  return true;
}

void AdManager::EndWithoutReward() {
  if (!noRewardCallback) return;
  // Moved out and cleared before the call, so the code runs once and may itself request a video
  // without its new callback being wiped afterwards.
  std::function<void()> code = std::move(noRewardCallback);
  noRewardCallback = nullptr;
  code();
}

void AdManager::OnAdRewarded(const engine::AdvertCallbackInfo& info) {
  engine::Log::Info(RewardedPrefix + info.ToText());
  // One watched video pays once: a repeated notification for the same request is dropped.
  if (!rewardedRequests_.insert(info.requestId).second) {
    engine::Log::Warning("advert: repeated reward notification for request " + std::to_string(info.requestId) +
                         " ignored");
    return;
  }
  Invoke("ShowReward", RewardDelay);
}

void AdManager::ShowReward() {
  if (!rewardCallback) return;
  const float elapsed = RealTimeSinceStartup() - requestTime;
  // Written as a negated "greater than", so exactly MinimumWatchSeconds is still too soon, and so
  // is NaN.
  if (!(elapsed > MinimumWatchSeconds)) {
    engine::Log::Warning("advert: reward " + std::to_string(elapsed) + " s after the request is too soon; nothing granted");
    EndWithoutReward();
    return;
  }
  // Cleared before the reward code runs, so a later close of the same video finds no no-reward
  // code to run.
  noRewardCallback = nullptr;
  // A copy: the reward code may ask for the next video, which replaces rewardCallback.
  std::function<void()> callback = rewardCallback;
  callback();
}

void AdManager::OnAdClosed(const engine::AdvertCallbackInfo& info) {
  engine::Log::Info(ClosedPrefix + info.ToText());
  // The close of an older video must not end a newer request.
  if (info.requestId == latestRequest_) EndWithoutReward();
}

// Without the test for 0 below, a failure that belongs to no request would match a latestRequest_
// of 0.
void AdManager::OnAdFailed(const engine::AdvertError& error, const engine::AdvertCallbackInfo& info) {
  engine::Log::Error(FailedPrefix + std::to_string(error.code) + " " + error.message + " (" + info.ToText() + ")");
  // Only the latest request's failure ends it (a background load failure is not a request).
  if (info.requestId != 0 && info.requestId == latestRequest_) EndWithoutReward();
}
