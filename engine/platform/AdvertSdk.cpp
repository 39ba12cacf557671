/*
 * Simulates a rewarded-video service that Tick drives once per late phase. Init, refused shows and
 * closed videos put their outcome in a queue that Tick empties, while loads and playback end when
 * the scene's real time reaches a stored moment. The order is Init, then registering placements
 * once it has succeeded, then showing one that has loaded. One video plays at a time, described by
 * the showing fields, and its end or closing starts the next load for its placement.
 */
#include "engine/platform/AdvertSdk.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Marked for destruction (it, its node or a node above): it is gone at the end of the frame.
bool Dying(const Component& component) {
  if (component.IsDestroying()) return true;
  for (const Node* n = component.GetNode(); n; n = n->Parent())
    if (n->IsDestroying()) return true;
  return false;
}
}  // namespace

std::string AdvertCallbackInfo::ToText() const {
  return "request " + std::to_string(requestId) + ", network " + network + ", reward " +
         std::to_string(rewardAmount) + " x " + rewardName;
}

AdvertSdk::AdvertSdk(Scene& scene) : scene_(scene) {
  hook_ = scene.AddFrameHook(FramePhase::Late, [this](float) { Tick(); });
}

AdvertSdk::~AdvertSdk() {
  // The panel hangs under the scene's root and its close button calls back into this object, so it
  // must not outlive it.
  if (Node* panel = panel_.Get()) panel->Destroy();
}

void AdvertSdk::Debug(const std::string& text) const {
  if (debugLogging_) Log::Info("advert sdk: " + text);
}

void AdvertSdk::Init(const std::string& appId, const std::string& appKey, IAdvertInitListener* listener) {
  // A failed start is not refused here, so Init may be called again after one.
  if (state_ == InitState::Starting || state_ == InitState::Ready) {
    Log::Warning("advert sdk: already started; the second start is ignored");
    return;
  }
  std::string failure;
  if (appId.empty() || appKey.empty())
    failure = std::string(appId.empty() ? "app id" : "app key") + " is empty";
  else if (simulation_.failInit)
    failure = "initialisation failed (simulated)";
  state_ = InitState::Starting;
  Debug("starting");

  // A listener that is an engine object may be destroyed before the outcome arrives.
  std::weak_ptr<char> life;
  // Tells an expired token from none at all: for a listener that is not an Object the empty
  // weak_ptr also reads as expired, and without the flag it would never be called.
  bool checkLife = false;
  if (auto* object = dynamic_cast<Object*>(listener)) {
    life = object->LifeToken();
    checkLife = true;
  }
  Deliver([this, listener, life, checkLife, failure] {
    // Set before the listener is called, so OnSdkInitSuccess can register placements at once.
    state_ = failure.empty() ? InitState::Ready : InitState::Failed;
    Debug(failure.empty() ? "started" : "start failed: " + failure);
    // The token is tested first, because the cast on the next line must not touch a freed
    // listener.
    if (!listener || (checkLife && life.expired())) return;
    if (auto* component = dynamic_cast<Component*>(listener); component && Dying(*component)) return;
    if (failure.empty())
      listener->OnSdkInitSuccess();
    else
      listener->OnSdkInitFailed(failure);
  });
}

void AdvertSdk::SetAutoLoadPlacements(const std::vector<std::string>& placementIds) {
  if (state_ != InitState::Ready) {
    Log::Warning("advert sdk: placements registered before the service started are ignored");
    return;
  }
  for (const std::string& id : placementIds) {
    // Registers the id if it is new. A placement already loading or loaded is left alone, so an id
    // listed twice starts one load.
    Placement& placement = placements_[id];
    if (!placement.loaded && !placement.loading) StartLoading(id, placement);
  }
  Debug("automatic loading of " + std::to_string(placementIds.size()) + " placement(s)");
}

void AdvertSdk::StartLoading(const std::string&, Placement& placement) {
  placement.loading = true;
  placement.loaded = false;
  placement.loadDoneAt = scene_.RealTime() + simulation_.loadSeconds;
  Debug("loading a rewarded video");
}

bool AdvertSdk::IsReady(const std::string& placementId) const {
  auto it = placements_.find(placementId);
  return it != placements_.end() && it->second.loaded;
}

int AdvertSdk::ShowRewardedVideo(const std::string& placementId) {
  AdvertCallbackInfo info;
  // Refused requests use up a number too. The lambda below copies info, so the number must be set
  // before it.
  info.requestId = nextRequestId_++;
  auto fail = [this, info](int code, std::string message) {
    Debug("show refused: " + message);
    // Queued rather than raised, so the caller has the returned id before the event that carries
    // it.
    Deliver([this, info, code, message] { onVideoFailed.Raise(AdvertError{code, message}, info); });
    return info.requestId;
  };
  if (state_ != InitState::Ready) return fail(NotInitialized, "the service has not started");
  auto it = placements_.find(placementId);
  if (it == placements_.end()) return fail(UnknownPlacement, "the placement is not registered");
  // Tested before the loaded flag: the playing placement no longer counts as loaded, and the check
  // below would start its next load while the video still runs.
  if (showing_) return fail(AlreadyShowing, "a video is already playing");
  Placement& placement = it->second;
  if (!placement.loaded) {
    if (!placement.loading) StartLoading(placementId, placement);
    return fail(NotLoaded, "no video is loaded yet");
  }
  if (simulation_.failPlayback) {
    placement.loaded = false;
    StartLoading(placementId, placement);
    return fail(PlaybackFailed, "playback failed (simulated)");
  }
  // The video is used up as it starts, so IsReady is false during playback; EndShowing starts the
  // next load.
  placement.loaded = false;
  showing_ = true;
  showingInfo_ = info;
  showingPlacement_ = placementId;
  videoEndsAt_ = scene_.RealTime() + simulation_.videoSeconds;
  BuildPanel();
  Debug("showing a rewarded video (" + info.ToText() + ")");
  return info.requestId;
}

int AdvertSdk::SecondsLeft() const {
  double left = videoEndsAt_ - scene_.RealTime();
  // Rounds up, so 5.2 seconds left read as 6 and 0.3 as 1; zero appears only once the time is up.
  return left > 0 ? static_cast<int>(std::ceil(left)) : 0;
}

void AdvertSdk::BuildPanel() {
  Node* panel = scene_.Root()->CreateChild(PanelName);
  panel->anchorMin = {0, 0};
  panel->anchorMax = {1, 1};
  panel->sizeDelta = {0, 0};
  auto* dim = panel->AddComponent<Image>();
  dim->color = {0.04f, 0.04f, 0.07f, 0.94f};
  dim->raycastTarget = true;  // the game below takes no taps while the video plays

  Node* screen = panel->CreateChild("screen");
  screen->sizeDelta = {640, 360};
  screen->anchoredPosition = {0, 80};
  screen->AddComponent<Image>()->color = {0.16f, 0.17f, 0.24f, 1};
  Node* mark = screen->CreateChild("mark");
  mark->anchorMin = {0, 0};
  mark->anchorMax = {1, 1};
  mark->sizeDelta = {0, 0};
  auto* markText = mark->AddComponent<Text>();
  markText->text = "\U0001F3AC";  // clapper board
  markText->fontSize = 150;

  Node* countdown = panel->CreateChild(CountdownName);
  countdown->sizeDelta = {640, 80};
  countdown->anchoredPosition = {0, -180};
  auto* label = countdown->AddComponent<Text>();
  label->fontSize = 40;
  label->color = Color::White();
  label->richText = false;

  // Abandoning the video: a plain cross in the top-right corner.
  Node* close = panel->CreateChild(CloseName);
  close->anchorMin = close->anchorMax = close->pivot = {1, 1};
  close->anchoredPosition = {-24, -24};
  close->sizeDelta = {80, 80};
  close->AddComponent<Image>()->color = {1, 1, 1, 0.18f};
  close->AddComponent<Button>()->onClick.Add([this] { CloseVideo(); });
  Node* cross = close->CreateChild("cross");
  cross->anchorMin = {0, 0};
  cross->anchorMax = {1, 1};
  cross->sizeDelta = {0, 0};
  auto* crossText = cross->AddComponent<Text>();
  crossText->text = "\u00D7";
  crossText->fontSize = 52;
  crossText->color = Color::White();
  crossText->richText = false;
  crossText->raycastTarget = false;

  panel_ = panel;
  countdown_ = label;
  UpdatePanel();
}

void AdvertSdk::UpdatePanel() {
  Node* panel = panel_.Get();
  if (!panel) return;
  // Stays on top of whatever the game opened while it plays.
  if (panel->SiblingIndex() != static_cast<int>(scene_.Root()->ChildCount()) - 1) panel->SetAsLastSibling();
  if (Text* label = countdown_.Get()) {
    const int left = SecondsLeft();
    label->text = countdownText_ ? countdownText_(left) : std::to_string(left);
  }
}

void AdvertSdk::EndShowing() {
  showing_ = false;
  if (Node* panel = panel_.Get()) panel->Destroy();
  // Destroy only marks the panel until the frame ends, so the refs are dropped here for VideoPanel
  // to return nullptr at once.
  panel_.Reset();
  countdown_.Reset();
  auto it = placements_.find(showingPlacement_);
  if (it != placements_.end()) StartLoading(it->first, it->second);
}

void AdvertSdk::CloseVideo() {
  if (!showing_) return;
  EndShowing();
  Debug("video closed before its end (" + showingInfo_.ToText() + ")");
  const AdvertCallbackInfo info = showingInfo_;
  Deliver([this, info] { onVideoClosed.Raise(info); });
}

void AdvertSdk::FinishVideo() {
  // Done first, so reward handlers find no video showing and can start one for another loaded
  // placement.
  EndShowing();
  Debug("video finished (" + showingInfo_.ToText() + ")");
  // Copied, as a handler that shows another video overwrites showingInfo_. Repeats carry the same
  // request id: a rewardNotifications of 2 raises the event twice, 0 not at all.
  const AdvertCallbackInfo info = showingInfo_;
  for (int i = 0; i < simulation_.rewardNotifications; ++i) onRewarded.Raise(info);
}

void AdvertSdk::Tick() {
  // Notifications queued while these run wait for the next frame, as they would arrive later.
  std::vector<std::function<void()>> due = std::move(pending_);
  // A moved-from vector has no guaranteed content, so it is emptied before notifications can add
  // to it.
  pending_.clear();
  for (auto& notification : due) notification();

  const double now = scene_.RealTime();
  // Collected here and raised after the loop, because a handler may register placements and so
  // change the map being walked.
  std::vector<AdvertCallbackInfo> failedLoads;
  for (auto& [id, placement] : placements_) {
    if (!placement.loading || now < placement.loadDoneAt) continue;
    // A placement that fails ends up neither loading nor loaded, until a ShowRewardedVideo or
    // SetAutoLoadPlacements call for it starts another load.
    placement.loading = false;
    if (simulation_.failLoad) {
      failedLoads.push_back(AdvertCallbackInfo{});
    } else {
      placement.loaded = true;
      Debug("a rewarded video is loaded");
    }
  }
  for (const AdvertCallbackInfo& info : failedLoads)
    onLoadFailed.Raise(AdvertError{LoadFailed, "loading failed (simulated)"}, info);

  if (showing_) {
    if (now >= videoEndsAt_)
      FinishVideo();
    else
      UpdatePanel();
  }
}

}  // namespace engine
