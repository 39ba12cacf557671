#pragma once
// Stand-in for the rewarded-video advertising service. It behaves like the real kind from the
// game's side: it starts asynchronously and reports to an initialisation listener, loads the
// registered placements by itself, and a shown video is a full-screen panel on top of
// everything with a countdown; once the video has run its length (real time: the scene's real
// clock, which headless runs simulate) the panel goes and the reward notification follows.
// Settings can make starting, loading or playback fail, change the length, or send duplicate
// reward notifications as real services sometimes do. The panel's close button lets the player
// abandon the video: it ends at once, without a reward, and is reported as closed.
//
// Every notification is delivered on the main thread in the frame's late phase. The
// identifiers handed in (app id, app key, placement ids) are never logged.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;
class Scene;
class Text;

struct AdvertSimulation {
  float videoSeconds = 6;      // real seconds a video plays
  float loadSeconds = 0.5f;    // real seconds to load a placement
  bool failInit = false;       // starting reports a failure
  bool failLoad = false;       // loading a placement fails
  bool failPlayback = false;   // showing a video fails
  int rewardNotifications = 1; // reward notifications sent per watched video
};

// What a notification carries about the video it concerns.
struct AdvertCallbackInfo {
  int requestId = 0;  // one per ShowRewardedVideo call, counting from 1
  std::string network = "simulated";
  std::string rewardName = "reward";
  int rewardAmount = 1;
  // "request 3, network simulated, reward 1 x reward": safe to log (no identifiers).
  std::string ToText() const;
};

struct AdvertError {
  int code = 0;
  std::string message;
};

class IAdvertInitListener {
 public:
  virtual ~IAdvertInitListener() = default;
  virtual void OnSdkInitSuccess() = 0;
  virtual void OnSdkInitFailed(const std::string& message) = 0;
};

// One per scene (scene.Service<AdvertSdk>()).
class AdvertSdk {
 public:
  enum ErrorCode {
    NotInitialized = 1,
    UnknownPlacement = 2,
    NotLoaded = 3,
    AlreadyShowing = 4,
    LoadFailed = 1001,
    PlaybackFailed = 2001,
  };

  explicit AdvertSdk(Scene& scene);
  ~AdvertSdk();
  AdvertSdk(const AdvertSdk&) = delete;
  AdvertSdk& operator=(const AdvertSdk&) = delete;

  void SetSimulation(const AdvertSimulation& simulation) { simulation_ = simulation; }
  const AdvertSimulation& Simulation() const { return simulation_; }
  // The countdown label's text for the whole seconds left (the game supplies its wording).
  void SetCountdownText(std::function<std::string(int secondsLeft)> text) { countdownText_ = std::move(text); }
  void SetDebugLogging(bool on) { debugLogging_ = on; }
  bool DebugLogging() const { return debugLogging_; }

  // Starts the service; the listener hears the outcome at the next late phase (if it still
  // exists: a listener that is an engine Object is checked for liveness). Empty identifiers
  // fail. A second Init while started or starting is ignored.
  void Init(const std::string& appId, const std::string& appKey, IAdvertInitListener* listener);
  bool IsInitialized() const { return state_ == InitState::Ready; }

  // Placements loaded automatically from now on (and again after each video). Ignored before
  // the service is started.
  void SetAutoLoadPlacements(const std::vector<std::string>& placementIds);
  bool IsReady(const std::string& placementId) const;

  // Shows the loaded video of the placement. Returns the request id; the outcome arrives as
  // onRewarded (after the video) or onVideoFailed.
  int ShowRewardedVideo(const std::string& placementId);
  bool IsShowing() const { return showing_; }
  // The full-screen panel of the video being shown, or nullptr.
  Node* VideoPanel() const { return panel_.Get(); }

  Event<const AdvertCallbackInfo&> onRewarded;
  Event<const AdvertError&, const AdvertCallbackInfo&> onLoadFailed;
  Event<const AdvertError&, const AdvertCallbackInfo&> onVideoFailed;
  // The player closed the video before its end: no reward follows.
  Event<const AdvertCallbackInfo&> onVideoClosed;

  static constexpr const char* PanelName = "AdvertVideo";
  static constexpr const char* CountdownName = "countdown";
  static constexpr const char* CloseName = "close";

 private:
  enum class InitState { None, Starting, Ready, Failed };
  struct Placement {
    bool loading = false;
    bool loaded = false;
    double loadDoneAt = 0;
  };

  void Tick();
  void Debug(const std::string& text) const;
  void StartLoading(const std::string& placementId, Placement& placement);
  void Deliver(std::function<void()> notification) { pending_.push_back(std::move(notification)); }
  void BuildPanel();
  void UpdatePanel();
  void FinishVideo();
  void CloseVideo();
  // The panel goes and the placement loads its next video.
  void EndShowing();
  int SecondsLeft() const;

  Scene& scene_;
  Subscription hook_;
  AdvertSimulation simulation_;
  std::function<std::string(int)> countdownText_;
  bool debugLogging_ = false;
  InitState state_ = InitState::None;
  std::map<std::string, Placement> placements_;
  std::vector<std::function<void()>> pending_;
  int nextRequestId_ = 1;
  bool showing_ = false;
  AdvertCallbackInfo showingInfo_;
  std::string showingPlacement_;
  double videoEndsAt_ = 0;
  Ref<Node> panel_;
  Ref<Text> countdown_;
};

}  // namespace engine
