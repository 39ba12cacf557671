/*
 * Turns queued pointer input into handler calls on scene nodes. Input waits in batches and each
 * Input phase takes one off the front, which spreads a multi-step drag over frames. A press stores
 * its up, click and drag targets in that pointer's state, and moves, releases and cancels work
 * from them. Before each input and at the end of the frame, targets that went away get the
 * releases they are owed. Handlers may change the tree or dispatch again, so state is cleared
 * before a call or looked up anew after it.
 */
#include "engine/input/PointerRouter.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {

// The determinant is zero for a node scaled flat: a scale of 0 by 1 gives 0 * 1 - 0 * 0 = 0, and
// no inverse exists.
bool Invertible(const Affine& m) { return m.a * m.d - m.b * m.c != 0; }

bool ContainsPoint(const Node* node, Vec2 world) {
  Affine m = node->LocalToWorldMatrix();
  if (!Invertible(m)) return false;
  return node->LocalRect().Contains(m.Inverse().Apply(world));
}

bool InDestruction(const Node* node) {
  for (const Node* n = node; n; n = n->Parent())
    if (n->IsDestroying()) return true;
  return false;
}

template <typename I>
bool HasLiveHandler(const Node* node) {
  for (I* handler : node->GetComponents<I>())
    if (auto* c = dynamic_cast<Component*>(handler); c && c->IsActiveAndEnabled() && !c->IsDestroying()) return true;
  return false;
}

bool HasLiveDragHandler(const Node* node) {
  return HasLiveHandler<IBeginDragHandler>(node) || HasLiveHandler<IDragHandler>(node) ||
         HasLiveHandler<IEndDragHandler>(node);
}

// The first node from `start` upwards with a live handler of I.
template <typename I>
Node* FindHandlerNode(Node* start) {
  for (Node* n = start; n; n = n->Parent())
    if (HasLiveHandler<I>(n)) return n;
  return nullptr;
}

// One node receives the whole drag: the nearest with some drag handler wins, and events it does
// not handle are not passed on to its parents.
Node* FindDragNode(Node* start) {
  for (Node* n = start; n; n = n->Parent())
    if (HasLiveDragHandler(n)) return n;
  return nullptr;
}

// Calls the handlers of I on a node. Handlers may hide or destroy anything, so each one is
// checked again just before its call. With evenIfInactive, handlers of a hidden or disabled
// node are called too (releases owed to a node that went away).
template <typename I, typename Call>
void Deliver(Node* node, PointerEventData& event, Call call, bool evenIfInactive = false) {
  if (!node) return;
  // Refs are collected before the first call, because a handler may free components or change the
  // node's list; a freed one then reads as null below.
  std::vector<Ref<Component>> targets;
  for (I* handler : node->GetComponents<I>())
    if (auto* c = dynamic_cast<Component*>(handler)) targets.emplace_back(c);
  for (auto& ref : targets) {
    Component* c = ref.Get();
    if (!c) continue;
    if (!evenIfInactive && (!c->IsActiveAndEnabled() || c->IsDestroying())) continue;
    if (auto* handler = dynamic_cast<I*>(c)) call(*handler, event);
  }
}

// Visits in drawing order and overwrites hit, so what remains at the end is the target drawn last.
// blocks is a copy for each call, so a group governs its own subtree and not its siblings.
void RaycastVisit(Node* node, Vec2 point, bool blocks, Node*& hit) {
  if (!node->ActiveInHierarchy() || node->IsDestroying()) return;
  for (FaderGroup* g : node->GetComponents<FaderGroup>()) {
    if (!g->Enabled()) continue;
    // A group that ignores its parents starts afresh: its own true replaces an inherited false.
    // Otherwise one non-blocking group switches off the branch.
    blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
  }
  for (RectMask* mask : node->GetComponents<RectMask>())
    if (mask->Enabled() && !ContainsPoint(node, point)) return;
  // Only this node's graphics are skipped when blocks is false. The children are still visited, as
  // a deeper group may turn raycasts back on.
  if (blocks)
    for (Graphic* g : node->GetComponents<Graphic>())
      if (g->IsActiveAndEnabled() && g->Raycast(point)) {
        hit = node;
        break;
      }
  for (size_t i = 0; i < node->ChildCount(); ++i) RaycastVisit(node->Child(i), point, blocks, hit);
}

}  // namespace

PointerRouter::PointerRouter(Scene& scene) : scene_(scene) {
  inputHook_ = scene.AddFrameHook(FramePhase::Input, [this](float) {
    // Runs even with no batch waiting, so a hidden target hears its release without further input.
    ReleaseLostTargets();
    if (!batches_.empty()) {
      // The batch leaves the queue before its handlers run, so input they add waits for a later
      // frame instead of joining the loop that is running.
      std::vector<Input> batch = std::move(batches_.front());
      batches_.pop_front();
      DispatchBatch(std::move(batch));
    }
  });
  endHook_ = scene.AddFrameHook(FramePhase::EndOfFrame, [this](float) { OnFrameEnd(); });
}

// batch counts from the front of the queue, 0 being the next to be dispatched. Gaps are filled
// with empty batches: on an empty queue, batch 2 creates three, and the two empty ones each take
// up an Input phase.
void PointerRouter::Queue(size_t batch, Input input) {
  while (batches_.size() <= batch) batches_.emplace_back();
  batches_[batch].push_back(input);
}

void PointerRouter::Press(int pointerId, Vec2 point) { Queue(0, {InputKind::Press, pointerId, point}); }
void PointerRouter::Move(int pointerId, Vec2 point) { Queue(0, {InputKind::Move, pointerId, point}); }
void PointerRouter::Release(int pointerId, Vec2 point) { Queue(0, {InputKind::Release, pointerId, point}); }
void PointerRouter::Cancel(int pointerId) { Queue(0, {InputKind::Cancel, pointerId, {}}); }

void PointerRouter::DispatchNow() {
  ReleaseLostTargets();
  // Handlers may queue more input; a bound keeps a handler that always does from looping.
  for (int guard = 0; guard < 10000 && !batches_.empty(); ++guard) {
    std::vector<Input> batch = std::move(batches_.front());
    batches_.pop_front();
    DispatchBatch(std::move(batch));
  }
}

void PointerRouter::DispatchBatch(std::vector<Input> batch) {
  for (const Input& input : batch) {
    ReleaseLostTargets();
    Dispatch(input);
  }
}

void PointerRouter::Dispatch(const Input& input) {
  switch (input.kind) {
    case InputKind::Press: DoPress(input.pointerId, input.point); break;
    case InputKind::Move: DoMove(input.pointerId, input.point); break;
    case InputKind::Release: DoRelease(input.pointerId, input.point); break;
    case InputKind::Cancel: DoCancel(input.pointerId); break;
  }
}

PointerEventData PointerRouter::MakeEvent(int id, const PointerState& state, Vec2 point, Vec2 delta,
                                          Node* current) const {
  PointerEventData e;
  e.pointerId = id;
  e.position = point;
  e.pressPosition = state.pressPosition;
  e.delta = delta;
  e.pressedNode = state.pressedNode.Get();
  e.currentRaycastNode = current;
  e.dragging = state.dragging;
  return e;
}

void PointerRouter::DoPress(int id, Vec2 point) {
  // A second press without a release: the platform lost the release, so end the first one.
  if (pointers_[id].down) DoCancel(id);
  lastPosition_ = point;
  PointerState& state = pointers_[id];
  state = PointerState{};
  state.down = true;
  state.position = state.pressPosition = point;
  // Set for every pointer id. The held flag lasts until the end of the frame, so IsPrimaryHeld
  // still sees a press released in the same batch.
  primaryPressedThisFrame_ = true;
  primaryHeldThisFrame_ = true;

  Node* hit = Raycast(point);
  Node* downNode = FindHandlerNode<IPointerDownHandler>(hit);
  state.pressedNode = downNode ? downNode : hit;
  state.upTarget = FindHandlerNode<IPointerUpHandler>(hit);
  state.clickTarget = FindHandlerNode<IPointerClickHandler>(hit);
  Node* dragNode = FindDragNode(hit);
  state.dragTarget = dragNode;
  state.eligibleForClick = true;
  if (dragNode) {
    state.usesThreshold = true;
    for (IDragHandler* d : dragNode->GetComponents<IDragHandler>())
      if (!d->UsesDragThreshold()) state.usesThreshold = false;
  }

  PointerEventData event = MakeEvent(id, state, point, {}, hit);
  Deliver<IPointerDownHandler>(downNode, event, [](IPointerDownHandler& h, PointerEventData& e) { h.OnPointerDown(e); });
}

void PointerRouter::DoMove(int id, Vec2 point) {
  lastPosition_ = point;
  auto it = pointers_.find(id);
  if (it == pointers_.end() || !it->second.down) {
    pointers_[id].position = point;  // hovering: nothing to route
    return;
  }
  Vec2 delta = point - it->second.position;
  it->second.position = point;
  Node* dragNode = it->second.dragTarget.Get();
  if (!dragNode) return;

  if (!it->second.dragging) {
    float moved = (point - it->second.pressPosition).Length();
    // Distance counts from the press, not from the last move: after a press at (0, 0), a move to
    // (10, 0) does not begin a drag and one to (11, 0) does.
    bool begin = it->second.usesThreshold ? moved > DragThreshold : moved > 0;
    if (!begin) return;
    it->second.dragging = true;
    it->second.eligibleForClick = false;
    Node* current = Raycast(point);
    Node* upNode = it->second.upTarget.Get();
    if (upNode && upNode != dragNode) {
      // Cleared before the call, so the later release sends no second up. A node that is both up
      // and drag target keeps its up until the real release.
      it->second.upTarget.Reset();
      PointerEventData up = MakeEvent(id, it->second, point, delta, current);
      Deliver<IPointerUpHandler>(upNode, up, [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
      // The handler may have dispatched more input and ended this press, so the entry and its down
      // flag are checked afresh.
      it = pointers_.find(id);
      if (it == pointers_.end() || !it->second.down) return;
    }
    dragNode = it->second.dragTarget.Get();
    if (!dragNode) return;
    PointerEventData beginEvent = MakeEvent(id, it->second, point, delta, current);
    Deliver<IBeginDragHandler>(dragNode, beginEvent, [](IBeginDragHandler& h, PointerEventData& e) { h.OnBeginDrag(e); });
    it = pointers_.find(id);
    if (it == pointers_.end() || !it->second.down) return;
    dragNode = it->second.dragTarget.Get();
    if (!dragNode) return;
  }
  // The move that begins a drag also sends this first drag event, with the same delta. The raycast
  // is repeated because the handlers above may have changed the tree.
  PointerEventData drag = MakeEvent(id, it->second, point, delta, Raycast(point));
  Deliver<IDragHandler>(dragNode, drag, [](IDragHandler& h, PointerEventData& e) { h.OnDrag(e); });
}

void PointerRouter::DoRelease(int id, Vec2 point) {
  auto it = pointers_.find(id);
  if (it == pointers_.end() || !it->second.down) {
    lastPosition_ = point;
    return;
  }
  // Routes the last stretch as a move first. On a draggable node, a press at (0, 0) released at
  // (50, 0) with no move between thus begins a drag and loses its click.
  if (point != it->second.position) DoMove(id, point);
  lastPosition_ = point;
  // Take the state out first: handlers may press this pointer again.
  PointerState state = pointers_[id];
  pointers_[id] = PointerState{};
  pointers_[id].position = point;
  primaryReleasedThisFrame_ = true;

  Node* hit = Raycast(point);
  // Built from the copy, so it still carries the press position and the drag flag. The up, click
  // and end-drag handlers share it, in that order.
  PointerEventData event = MakeEvent(id, state, point, {}, hit);
  Node* clickNode = state.clickTarget.Get();
  bool click = state.eligibleForClick && clickNode && !state.dragging;
  if (Node* upNode = state.upTarget.Get())
    Deliver<IPointerUpHandler>(upNode, event, [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
  // The release must land on the same click handler, found after the up handlers ran.
  if (click && state.clickTarget && FindHandlerNode<IPointerClickHandler>(Raycast(point)) == state.clickTarget.Get())
    Deliver<IPointerClickHandler>(state.clickTarget.Get(), event,
                                  [](IPointerClickHandler& h, PointerEventData& e) { h.OnPointerClick(e); });
  if (state.dragging)
    if (Node* dragNode = state.dragTarget.Get())
      Deliver<IEndDragHandler>(dragNode, event, [](IEndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); });
}

void PointerRouter::DoCancel(int id) {
  auto it = pointers_.find(id);
  if (it == pointers_.end() || !it->second.down) return;
  // Copied and cleared before the calls, so a handler that cancels this pointer again finds it up
  // and nothing is sent twice.
  PointerState state = it->second;
  it->second = PointerState{};
  it->second.position = state.position;
  PointerEventData event = MakeEvent(id, state, state.position, {}, nullptr);
  if (Node* upNode = state.upTarget.Get())
    Deliver<IPointerUpHandler>(upNode, event, [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
  if (state.dragging)
    if (Node* dragNode = state.dragTarget.Get())
      Deliver<IEndDragHandler>(dragNode, event, [](IEndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); });
}

void PointerRouter::ReleaseLostTargets() {
  auto lost = [](const Ref<Node>& ref, bool (*hasHandler)(const Node*)) {
    Node* n = ref.Get();
    return !n || !n->ActiveInHierarchy() || InDestruction(n) || !hasHandler(n);
  };
  // Ids are copied first, because handlers called in the loop may press or cancel pointers.
  std::vector<int> ids;
  for (auto& [id, state] : pointers_)
    if (state.down) ids.push_back(id);
  for (int id : ids) {
    auto it = pointers_.find(id);
    if (it == pointers_.end() || !it->second.down) continue;
    PointerState& state = it->second;
    // A lost click target is owed no call. The click is forfeited, even if the node is shown again
    // before the release.
    if (state.clickTarget && lost(state.clickTarget, &HasLiveHandler<IPointerClickHandler>)) {
      state.clickTarget.Reset();
      state.eligibleForClick = false;
    }
    Ref<Node> upNode = state.upTarget;
    bool upLost = upNode && lost(upNode, &HasLiveHandler<IPointerUpHandler>);
    Ref<Node> dragNode = state.dragTarget;
    bool dragLost = dragNode && lost(dragNode, &HasLiveDragHandler);
    if (!upLost && !dragLost) continue;
    bool wasDragging = state.dragging;
    // The pointer itself stays down, and losing the up target does not stop a drag whose own
    // target still lives.
    if (upLost) {
      state.upTarget.Reset();
      state.eligibleForClick = false;
    }
    if (dragLost) {
      state.dragTarget.Reset();
      state.dragging = false;
    }
    // Made after the clearing, so a lost drag is reported with dragging already false.
    PointerEventData event = MakeEvent(id, state, state.position, {}, nullptr);
    if (upLost)
      Deliver<IPointerUpHandler>(upNode.Get(), event, [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); },
                                 true);
    if (dragLost && wasDragging)
      Deliver<IEndDragHandler>(dragNode.Get(), event, [](IEndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); },
                               true);
  }
}

void PointerRouter::OnFrameEnd() {
  ReleaseLostTargets();
  primaryPressedThisFrame_ = false;
  primaryReleasedThisFrame_ = false;
  primaryHeldThisFrame_ = false;
}

bool PointerRouter::Tap(Node* node, int pointerId) {
  if (!node || !node->ActiveInHierarchy() || InDestruction(node)) {
    Log::Warning("Tap: '" + (node ? node->Path() : std::string("(none)")) + "' is not on screen");
    return false;
  }
  Vec2 center = node->WorldRect().Center();
  // Only serves the return value. The press is raycast again when dispatched, and both inputs are
  // queued even if another node covers the centre.
  Node* hit = Raycast(center);
  Queue(0, {InputKind::Press, pointerId, center});
  Queue(0, {InputKind::Release, pointerId, center});
  return hit && hit->IsChildOf(node);
}

bool PointerRouter::Drag(Node* node, Vec2 to, int steps, int pointerId) {
  if (!node || !node->ActiveInHierarchy() || InDestruction(node)) {
    Log::Warning("Drag: '" + (node ? node->Path() : std::string("(none)")) + "' is not on screen");
    return false;
  }
  // Zero or negative steps become one, which also keeps the division below from dividing by zero.
  steps = std::max(steps, 1);
  Vec2 from = node->WorldRect().Center();
  Node* hit = Raycast(from);
  Queue(0, {InputKind::Press, pointerId, from});
  // With 4 steps from (0, 0) to (100, 0), the press is in batch 0, the moves to x = 25, 50, 75 and
  // 100 are in batches 1 to 4, and the release follows the last move in batch 4.
  for (int i = 1; i <= steps; ++i)
    Queue(static_cast<size_t>(i), {InputKind::Move, pointerId, Vec2::Lerp(from, to, static_cast<float>(i) / steps)});
  Queue(static_cast<size_t>(steps), {InputKind::Release, pointerId, to});
  return hit && hit->IsChildOf(node);
}

Node* PointerRouter::Raycast(Vec2 point) const {
  Node* hit = nullptr;
  RaycastVisit(scene_.Root(), point, true, hit);
  return hit;
}

bool PointerRouter::IsPointerDown(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.down;
}

Vec2 PointerRouter::PointerPosition(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() ? it->second.position : Vec2{};
}

Node* PointerRouter::PressedNode(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.down ? it->second.pressedNode.Get() : nullptr;
}

bool PointerRouter::IsPrimaryHeld() const {
  // The flag covers a press already released this frame, the loop one that began in an earlier
  // frame.
  if (primaryHeldThisFrame_) return true;
  for (auto& [id, state] : pointers_)
    if (state.down) return true;
  return false;
}

bool PointerRouter::ScreenToLocal(const Node* rectNode, Vec2 canvasPoint, Vec2& local) {
  if (!rectNode) return false;
  Affine m = rectNode->LocalToWorldMatrix();
  // On failure local is left as the caller set it.
  if (!Invertible(m)) return false;
  local = m.Inverse().Apply(canvasPoint);
  return true;
}

}  // namespace engine
