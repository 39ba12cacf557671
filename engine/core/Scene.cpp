/*
 * Runs the frame loop over a node tree: BeginFrame advances the clocks, calls the components,
 * resumes coroutines and fires delayed calls, and EndFrame finishes the frame and frees what was
 * queued for destruction. Callbacks can re-enter the scene, so the frame walks its component,
 * routine, hook and delayed-call lists by index up to a size taken beforehand. Cancelled entries
 * are only marked dead or nulled, and are removed after a pass or at the end of the frame. Each
 * BeginFrame therefore needs its EndFrame.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
Scene* currentScene = nullptr;
}

Scene::Scene() {
  root_ = std::make_unique<Node>("Root");
  root_->scene_ = this;
  // Set by hand because a node starts inactive in the hierarchy and the root has no parent to
  // activate it.
  root_->activeInHierarchy_ = true;
  // Equal anchors span nothing, so the root's size is exactly sizeDelta, 720 x 1280, and the zero
  // pivot puts its bottom-left corner at the origin.
  root_->anchorMin = root_->anchorMax = {0, 0};
  root_->pivot = {0, 0};
  root_->sizeDelta = {CanvasWidth, CanvasHeight};
  previousCurrent_ = currentScene;
  currentScene = this;
  auto start = std::chrono::steady_clock::now();
  realClock_ = [start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
}

Scene::~Scene() {
  // Every component hears OnDisable / OnDestroy while the services still exist, then the
  // routines, the services and finally the tree are freed.
  for (Node* child : root_->Children()) child->Destroy();
  FlushDestroyed();
  for (auto& entry : routines_)
    if (entry->handle) {
      entry->handle.destroy();
      entry->handle = {};
    }
  routines_.clear();
  invokes_.clear();
  services_.clear();
  hooks_.clear();
  root_.reset();
  if (currentScene == this) currentScene = previousCurrent_;
}

Scene* Scene::Current() { return currentScene; }

Node* Scene::CreateNode(std::string name, Node* parent) { return (parent ? parent : root_.get())->CreateChild(std::move(name)); }

double Scene::RealTime() const { return realClock_(); }

void Scene::SetRealClock(std::function<double()> clock) {
  if (clock) {
    realClock_ = std::move(clock);
  } else {
    // The restored clock counts from this moment, so RealTime() starts again near zero.
    auto start = std::chrono::steady_clock::now();
    realClock_ = [start] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
  }
}

void Scene::SetApplicationPaused(bool paused) {
  applicationPaused_ = paused;
  // The size is read on every pass, so a component registered by one of these callbacks is visited
  // too.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
  }
}

Subscription Scene::AddFrameHook(FramePhase phase, std::function<void(float)> hook) {
  auto entry = std::make_shared<HookEntry>(HookEntry{++nextHookId_, phase, std::move(hook)});
  hooks_.push_back(entry);
  // The cancel callback holds the entry weakly, so it does nothing once the entry or the scene is
  // gone. It only marks the entry, which lets a hook cancel itself while it runs.
  std::weak_ptr<HookEntry> weak = entry;
  return Subscription([weak] {
    if (auto e = weak.lock()) e->dead = true;
  });
}

void Scene::RunHooks(FramePhase phase, float deltaTime) {
  size_t count = hooks_.size();
  for (size_t i = 0; i < count && i < hooks_.size(); ++i) {
    // The shared_ptr copy keeps the entry alive during its own call, even if the hook changes
    // hooks_. Hooks added meanwhile lie beyond count and wait for the next run.
    auto entry = hooks_[i];
    if (!entry->dead && entry->phase == phase) entry->hook(deltaTime);
  }
  std::erase_if(hooks_, [](auto& e) { return e->dead; });
}

void Scene::Step(float deltaTime) {
  BeginFrame(deltaTime);
  EndFrame();
}

// The last frame is shortened to land on the target: 0.1 s in frames of 0.04 s runs about 0.04,
// 0.04 and 0.02. The 1e-9 margin avoids an extra frame for rounding residue. frameTime must be
// positive, or time_ never reaches the target.
void Scene::Advance(float seconds, float frameTime) {
  double target = time_ + seconds;
  while (time_ + 1e-9 < target) Step(static_cast<float>(std::min<double>(frameTime, target - time_)));
}

void Scene::BeginFrame(float deltaTime) {
  // These hooks run before the clocks move, so they still see the previous frame's Time() and
  // FrameCount().
  RunHooks(FramePhase::FrameBegin, deltaTime);
  inFrame_ = true;
  ++frameCount_;
  deltaTime_ = deltaTime;
  time_ += deltaTime;

  // Start of components enabled since the last frame.
  std::vector<Ref<Component>> starting;
  // Swapping empties the queue first, so a component queued by another's Start waits for the next
  // frame. One that is inactive now leaves the queue without Start.
  starting.swap(startQueue_);
  for (auto& ref : starting) {
    Component* c = ref.Get();
    if (c && !c->started_ && !c->destroyed_) {
      if (c->IsActiveAndEnabled()) {
        c->started_ = true;
        c->Start();
      }
    }
  }

  // Fixed steps.
  fixedAccumulator_ += std::min(deltaTime, MaxFrameTime);
  while (fixedAccumulator_ + 1e-7 >= FixedStep) {
    fixedAccumulator_ -= FixedStep;
    ++fixedStepCount_;
    size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = components_[i];
      if (c && c->started_ && c->IsActiveAndEnabled()) c->FixedUpdate();
    }
    ResumeWhere([](Routine::promise_type& p) { return p.waitKind == WaitKind::FixedStep; });
  }

  RunHooks(FramePhase::Input, deltaTime);

  size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->IsActiveAndEnabled()) c->Update(deltaTime);
  }

  // Routines and delayed calls.
  const std::int64_t frame = frameCount_;
  const double now = time_;
  const double realNow = RealTime();
  ResumeWhere([frame, now, realNow](Routine::promise_type& p) {
    // A routine that suspended in this frame waits for a later one, so Seconds{0} awaited during
    // Update in frame 5 resumes in frame 6.
    if (p.waitFrame >= frame) return false;
    switch (p.waitKind) {
      case WaitKind::NextFrame: return true;
      case WaitKind::Seconds: return now + 1e-9 >= p.wakeTime;
      case WaitKind::RealSeconds: return realNow >= p.wakeTime;
      case WaitKind::Until: return !p.predicate || p.predicate();
      default: return false;
    }
  });
  size_t invokeCount = invokes_.size();
  for (size_t i = 0; i < invokeCount && i < invokes_.size(); ++i) {
    if (invokes_[i].dead || invokes_[i].frame >= frame || now + 1e-9 < invokes_[i].due) continue;
    // Marked before the call, so IsInvoking no longer counts this entry and the method may
    // schedule itself again. The name is copied because that would grow invokes_ and move its
    // elements.
    invokes_[i].dead = true;
    Component* owner = invokes_[i].owner.Get();
    std::string name = invokes_[i].name;
    if (owner && !owner->destroyed_) owner->CallMethod(name);
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.dead; });

  RunHooks(FramePhase::Late, deltaTime);
  count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->IsActiveAndEnabled()) c->LateUpdate(deltaTime);
  }
}

void Scene::EndFrame() {
  ResumeWhere([](Routine::promise_type& p) { return p.waitKind == WaitKind::EndOfFrame; });
  RunHooks(FramePhase::EndOfFrame, deltaTime_);
  FlushDestroyed();
  // Nulled slots are dropped only here, after the component loops, whose indices must not shift.
  std::erase(components_, nullptr);
  inFrame_ = false;
  RunHooks(FramePhase::FrameEnd, deltaTime_);
}

RoutineId Scene::StartRoutine(Component* owner, Routine routine) {
  if (!routine.Valid()) return 0;
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = ++nextRoutineId_;
  entry->owner = Ref<Component>(owner);
  entry->ownerKey = owner;
  entry->handle = routine.Release();
  // Must precede the first resume: the awaiter reads the scene's clock and frame count when the
  // routine suspends.
  entry->handle.promise().scene = this;
  RoutineEntry* raw = entry.get();
  // Listed before its first step, so the routine can already be stopped from within it. The id is
  // returned even if that step finishes the routine.
  routines_.push_back(std::move(entry));
  RoutineId id = raw->id;
  Resume(*raw);
  return id;
}

void Scene::Resume(RoutineEntry& entry) {
  if (entry.dead || !entry.handle) return;
  Routine::Handle handle = entry.handle;
  handle.promise().waitKind = WaitKind::None;
  running_.push_back(&entry);
  handle.resume();
  running_.pop_back();
  // A routine stopped during its own step was only marked, because a coroutine may be destroyed
  // only while suspended. Its frame is freed here, once control has returned.
  if (handle.done() || entry.dead) {
    entry.dead = true;
    if (entry.handle) {
      entry.handle.destroy();
      entry.handle = {};
    }
  }
}

void Scene::ResumeWhere(const std::function<bool(Routine::promise_type&)>& due) {
  size_t count = routines_.size();
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    RoutineEntry& entry = *routines_[i];
    if (entry.dead || !entry.handle) continue;
    if (!entry.owner) {
      entry.dead = true;
      continue;
    }
    if (due(entry.handle.promise())) Resume(entry);
  }
  CompactRoutines();
}

void Scene::CompactRoutines() {
  // A Resume further up the stack still holds a reference to its entry, so nothing is erased until
  // no routine is running.
  if (!running_.empty()) return;
  for (auto& e : routines_)
    if (e->dead && e->handle) {
      e->handle.destroy();
      e->handle = {};
    }
  std::erase_if(routines_, [](auto& e) { return e->dead; });
}

void Scene::StopRoutine(RoutineId id) {
  for (auto& e : routines_)
    if (e->id == id && !e->dead) {
      e->dead = true;
      // The whole stack is searched, since a routine that is resuming another one is itself still
      // executing.
      bool running = std::find(running_.begin(), running_.end(), e.get()) != running_.end();
      if (!running && e->handle) {
        e->handle.destroy();
        e->handle = {};
      }
    }
}

void Scene::StopRoutinesOf(const Component* owner) {
  for (auto& e : routines_)
    if (e->ownerKey == owner && !e->dead) StopRoutine(e->id);
}

bool Scene::IsRoutineRunning(RoutineId id) const {
  for (auto& e : routines_)
    if (e->id == id) return !e->dead && e->handle;
  return false;
}

size_t Scene::RunningRoutineCount() const {
  size_t n = 0;
  for (auto& e : routines_)
    if (!e->dead && e->handle) ++n;
  return n;
}

void Scene::ScheduleInvoke(Component* owner, const std::string& name, float delay) {
  invokes_.push_back(InvokeEntry{Ref<Component>(owner), owner, name, time_ + delay, frameCount_});
}

// A null name cancels every call of the owner.
void Scene::CancelInvoke(const Component* owner, const std::string* name) {
  for (auto& e : invokes_)
    if (e.ownerKey == owner && (!name || e.name == *name)) e.dead = true;
}

bool Scene::IsInvoking(const Component* owner, const std::string& name) const {
  for (auto& e : invokes_)
    if (!e.dead && e.ownerKey == owner && e.name == name && e.owner) return true;
  return false;
}

void Scene::RegisterComponent(Component* component) { components_.push_back(component); }

void Scene::QueueStart(Component* component) { startQueue_.emplace_back(component); }

void Scene::QueueDestroy(Node* node) { destroyNodes_.emplace_back(node); }

void Scene::QueueDestroy(Component* component) { destroyComponents_.emplace_back(component); }

void Scene::ForgetComponent(Component* component) {
  // Nulling keeps the other indices stable for a loop in progress.
  for (auto& c : components_)
    if (c == component) c = nullptr;
}

void Scene::FlushDestroyed() {
  // Destruction callbacks may destroy more objects; keep going until nothing is queued.
  while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
    // Each batch is swapped out so that callbacks can queue more without disturbing this loop. The
    // Refs skip objects that have died since they were queued.
    std::vector<Ref<Component>> components;
    components.swap(destroyComponents_);
    for (auto& ref : components) {
      Component* c = ref.Get();
      if (!c || c->destroyed_) continue;
      Node* node = c->node_;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      // Set before OnDestroy so that component lookups made from the callback no longer find this
      // one.
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
      StopRoutinesOf(c);
      CancelInvoke(c, nullptr);
      ForgetComponent(c);
      auto& list = node->components_;
      // This frees the component, so it comes after every other use of c.
      std::erase_if(list, [c](auto& p) { return p.get() == c; });
    }
    std::vector<Ref<Node>> nodes;
    nodes.swap(destroyNodes_);
    for (auto& ref : nodes) {
      Node* n = ref.Get();
      if (n && n != root_.get()) n->DestroyNow();
    }
  }
  CompactRoutines();
}

}  // namespace engine
