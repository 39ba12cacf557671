#pragma once
// The scene: the node tree, the clocks and the frame loop.
//
// One frame (Step, or BeginFrame + drawing + EndFrame):
//   0. frame-begin hooks;
//   1. clocks advance by the frame time;
//   2. Start of components that have not started;
//   3. fixed steps: the accumulator gains the frame time (at most MaxFrameTime) and runs one
//      fixed step per 0.02 s it holds: FixedUpdate, then routines waiting for a fixed step;
//   4. input hooks (pointer routing);
//   5. Update of every active, enabled component, in creation order;
//   6. routines (next frame, seconds, real seconds, until) and due delayed calls;
//   7. late hooks (tweens), then LateUpdate;
//   --- the frame is drawn here ---
//   8. EndOfFrame routines, then end-of-frame hooks;
//   9. objects destroyed during the frame are destroyed;
//  10. frame-end hooks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"

namespace engine {

// Where a frame hook runs: FrameBegin before anything else of the frame, FrameEnd after
// everything (destruction included), the others as the frame's steps below say.
enum class FramePhase { FrameBegin, Input, Late, EndOfFrame, FrameEnd };

class Scene {
 public:
  static constexpr float FixedStep = 0.02f;
  static constexpr float MaxFrameTime = 1.0f / 3.0f;
  static constexpr float CanvasWidth = 720;
  static constexpr float CanvasHeight = 1280;

  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The most recently created scene that still exists (the game has one).
  static Scene* Current();

  // The root node: the whole canvas (720 x 1280, bottom-left at the origin).
  Node* Root() const { return root_.get(); }
  Node* CreateNode(std::string name, Node* parent = nullptr);
  // A node by path from the root ("Canvas/PopupRoot/GameUI").
  Node* Find(std::string_view path) const { return root_->Find(path); }

  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_)
      if (c && !c->destroying_ && !c->destroyed_ && (includeInactive || c->IsActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (c && !c->destroying_ && !c->destroyed_ && (includeInactive || c->IsActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }

  // Frame loop.
  void Step(float deltaTime);
  void BeginFrame(float deltaTime);
  void EndFrame();
  // Runs frames of the given length until the given game time has passed.
  void Advance(float seconds, float frameTime = 1.0f / 60.0f);

  // Clocks.
  double Time() const { return time_; }              // game time, seconds since the scene began
  float DeltaTime() const { return deltaTime_; }
  double RealTime() const;                          // real time (injectable)
  std::int64_t FrameCount() const { return frameCount_; }
  std::int64_t FixedStepCount() const { return fixedStepCount_; }
  // Replaces the real-time clock (tests, simulated headless runs). nullptr restores the
  // steady clock.
  void SetRealClock(std::function<double()> clock);

  // Process requests the game makes of the platform.
  int targetFrameRate = -1;
  bool screenNeverSleeps = false;
  bool quitRequested = false;
  void Quit() { quitRequested = true; }

  // Application pause: every component hears OnApplicationPause; the caller stops stepping.
  void SetApplicationPaused(bool paused);
  bool ApplicationPaused() const { return applicationPaused_; }

  // Systems that run at fixed points of the frame (pointer routing, tweens, ...).
  [[nodiscard]] Subscription AddFrameHook(FramePhase phase, std::function<void(float)> hook);

  // Per-scene services, found by type (the tween manager, the pointer router, ...).
  template <typename T>
  T& Service() {
    for (auto& s : services_)
      if (auto* t = dynamic_cast<Holder<T>*>(s.get())) return t->value;
    auto holder = std::make_unique<Holder<T>>(*this);
    T& ref = holder->value;
    services_.push_back(std::move(holder));
    return ref;
  }
  template <typename T>
  T* FindService() {
    for (auto& s : services_)
      if (auto* t = dynamic_cast<Holder<T>*>(s.get())) return &t->value;
    return nullptr;
  }

  // Routines and delayed calls (used through Component).
  RoutineId StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(const Component* owner);
  bool IsRoutineRunning(RoutineId id) const;
  size_t RunningRoutineCount() const;
  void ScheduleInvoke(Component* owner, const std::string& name, float delay);
  void CancelInvoke(const Component* owner, const std::string* name);
  bool IsInvoking(const Component* owner, const std::string& name) const;

  // Bookkeeping used by Node and Component.
  void RegisterComponent(Component* component);
  void QueueStart(Component* component);
  void QueueDestroy(Node* node);
  void QueueDestroy(Component* component);
  void ForgetComponent(Component* component);
  // Destroys everything queued for destruction now (end of frame, or a test).
  void FlushDestroyed();

 private:
  struct ServiceBase {
    virtual ~ServiceBase() = default;
  };
  template <typename T>
  struct Holder : ServiceBase {
    explicit Holder(Scene& scene) : value(scene) {}
    T value;
  };
  struct RoutineEntry {
    RoutineId id;
    Ref<Component> owner;
    const Component* ownerKey;
    Routine::Handle handle;
    bool dead = false;
  };
  struct InvokeEntry {
    Ref<Component> owner;
    const Component* ownerKey;
    std::string name;
    double due;
    std::int64_t frame;
    bool dead = false;
  };
  struct HookEntry {
    std::uint64_t id;
    FramePhase phase;
    std::function<void(float)> hook;
    bool dead = false;
  };

  void Resume(RoutineEntry& entry);
  void ResumeWhere(const std::function<bool(Routine::promise_type&)>& due);
  void RunHooks(FramePhase phase, float deltaTime);
  void CompactRoutines();

  std::unique_ptr<Node> root_;
  std::vector<Component*> components_;  // creation order; nullptr once forgotten
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Node>> destroyNodes_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<InvokeEntry> invokes_;
  std::vector<std::shared_ptr<HookEntry>> hooks_;
  std::vector<std::unique_ptr<ServiceBase>> services_;
  std::function<double()> realClock_;
  double time_ = 0;
  float deltaTime_ = 0;
  double fixedAccumulator_ = 0;
  std::int64_t frameCount_ = 0;
  std::int64_t fixedStepCount_ = 0;
  RoutineId nextRoutineId_ = 0;
  std::uint64_t nextHookId_ = 0;
  bool applicationPaused_ = false;
  bool inFrame_ = false;
  std::vector<RoutineEntry*> running_;  // routines being resumed, innermost last
  Scene* previousCurrent_ = nullptr;
};

}  // namespace engine
