#pragma once
// A viewport over a larger content node that the player drags to scroll, vertically and/or
// horizontally. The content never leaves the viewport uncovered (it is clamped to its edges);
// after a drag it glides on and slows down (inertia). Along an axis where the content is not
// larger than the viewport, nothing scrolls. Children of the content keep taking clicks as long
// as the pointer did not move far enough to start a drag. The viewport clips its children
// (a RectMask is added to it when it has none).
//
// Scrolling moves content->anchoredPosition; the renderer needs nothing else.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"
#include "engine/core/Component.h"

namespace engine {

class Node;

class ScrollView : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  Node* content = nullptr;
  Node* viewport = nullptr;  // nullptr: the scroll view's own node
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  // The share of the velocity kept after one second.
  float decelerationRate = 0.135f;
  float scrollSensitivity = 30;
  Event<Vec2> onValueChanged;

  // 0..1 per axis: x 0 = left edge shown, 1 = right edge; y 0 = bottom, 1 = top. An axis
  // that cannot scroll reads 0 (x) or 1 (y).
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);
  // Scrolls by a wheel amount (positive y scrolls towards the top).
  void ScrollBy(Vec2 wheel);
  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  void OnEnable() override;
  void LateUpdate(float deltaTime) override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& event) override;
  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;

 private:
  Node* ViewportNode() const;
  // Content and viewport bounds in the content's parent space.
  bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
  // Moves the content by a delta in its parent's space, as far as the clamping allows; returns
  // the part of the delta that was applied.
  Vec2 MoveContent(Vec2 delta);
  bool ToContentParent(Vec2 canvasPoint, Vec2& out) const;

  bool dragging_ = false;
  int dragPointer_ = 0;
  Vec2 lastDragPoint_;
  Vec2 velocity_;
  Vec2 lastFramePosition_;
};

}  // namespace engine
