#pragma once
// Routes pointer input (mouse and touches) to the user interface. The platform layer, tests and
// the automation interface feed it canvas points; it queues them and dispatches them in the
// Input phase of the next frame (DispatchNow does it at once).
//
// Routing: each event goes to the top-most raycast target under the pointer (drawing order:
// depth first, a node before its children, later siblings on top; only active nodes; fader
// groups that do not block raycasts and rect masks hide parts of the tree), then to the first
// node from there upwards with a component handling that event. Down, up, click and drag
// handlers are all found at the press, so a release reaches the node that took the press
// wherever it happens. A click needs the release to hit the same click handler and no drag.
// A drag begins once the pointer moved more than DragThreshold from the press; when the drag
// handler is not the press's up handler, that handler hears its release at once and no click
// follows (a button inside a scroll view).
//
// Handlers whose node is hidden or destroyed (or whose component is disabled) while a pointer
// is down on them hear that pointer's release (up, end drag) at the next dispatch or at the end
// of the frame, before destroyed objects are freed.
#include <deque>
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Node;
class Scene;

class PointerRouter {
 public:
  static constexpr float DragThreshold = 10;

  explicit PointerRouter(Scene& scene);
  PointerRouter(const PointerRouter&) = delete;
  PointerRouter& operator=(const PointerRouter&) = delete;

  // Input, in canvas units, queued for the next dispatch.
  void Press(int pointerId, Vec2 point);
  void Move(int pointerId, Vec2 point);
  void Release(int pointerId, Vec2 point);
  // The platform lost the pointer (a cancelled touch): releases without a click.
  void Cancel(int pointerId);
  // Dispatches everything queued now, including the later steps of Drag.
  void DispatchNow();
  bool HasQueuedInput() const { return !batches_.empty(); }

  // Helpers for tests and the automation interface. Both press at the centre of the node's
  // world rect and go through normal routing, so whatever lies on top there takes the input.
  // They return whether that point hits the node itself or a node below it; nothing is queued
  // for a node that is not active.
  // Tap: press and release in the same dispatch.
  bool Tap(Node* node, int pointerId = MousePointerId);
  // Drag: press, then `steps` moves towards `to`, one dispatch (frame) each, and a release at
  // `to` with the last move.
  bool Drag(Node* node, Vec2 to, int steps = 10, int pointerId = MousePointerId);

  // The top-most raycast target at a canvas point, or nullptr.
  Node* Raycast(Vec2 point) const;

  // Pointer state as dispatched so far.
  bool IsPointerDown(int pointerId) const;
  Vec2 PointerPosition(int pointerId) const;
  // The node whose handlers took this pointer's press (nullptr when none or not down).
  Node* PressedNode(int pointerId) const;

  // The primary pointer: the mouse's left button or any touch. "This frame" means the input
  // dispatched since the end of the previous frame.
  // Held now, or at some moment of this frame (a press and release within one frame count).
  bool IsPrimaryHeld() const;
  bool WasPrimaryPressedThisFrame() const { return primaryPressedThisFrame_; }
  // A mouse or touch release (not a cancel) happened this frame.
  bool WasPrimaryReleasedThisFrame() const { return primaryReleasedThisFrame_; }
  // Where the latest pointer event happened.
  Vec2 PrimaryPosition() const { return lastPosition_; }

  // A canvas point in the local space of a node's rectangle (the space of its LocalRect).
  // False when the node is missing or scaled to nothing.
  static bool ScreenToLocal(const Node* rectNode, Vec2 canvasPoint, Vec2& local);

 private:
  enum class InputKind { Press, Move, Release, Cancel };
  struct Input {
    InputKind kind;
    int pointerId;
    Vec2 point;
  };
  struct PointerState {
    bool down = false;
    Vec2 position;
    Vec2 pressPosition;
    Ref<Node> pressedNode;
    Ref<Node> upTarget;
    Ref<Node> clickTarget;
    Ref<Node> dragTarget;
    bool dragging = false;
    bool eligibleForClick = false;
    bool usesThreshold = true;
  };

  void Queue(size_t batch, Input input);
  void DispatchBatch(std::vector<Input> batch);
  void Dispatch(const Input& input);
  void DoPress(int id, Vec2 point);
  void DoMove(int id, Vec2 point);
  void DoRelease(int id, Vec2 point);
  void DoCancel(int id);
  void ReleaseLostTargets();
  void OnFrameEnd();
  PointerEventData MakeEvent(int id, const PointerState& state, Vec2 point, Vec2 delta, Node* current) const;

  Scene& scene_;
  std::deque<std::vector<Input>> batches_;
  std::map<int, PointerState> pointers_;
  Vec2 lastPosition_;
  bool primaryPressedThisFrame_ = false;
  bool primaryReleasedThisFrame_ = false;
  bool primaryHeldThisFrame_ = false;
  Subscription inputHook_;
  Subscription endHook_;
};

}  // namespace engine
