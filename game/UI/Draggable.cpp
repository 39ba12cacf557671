/*
 * Moves a piece with the pointer and looks up which target it was dropped on. Awake fixes the
 * moving rectangle, its coordinate space and its home; a press stores an offset that each later
 * drag adds back. A release only hands the canvas point to OnDropped, where a subclass calls
 * FindTarget and, if it wants, ReturnHome.
 */
#include "UI/Draggable.h"

#include "engine/core/Scene.h"
#include "engine/input/PointerRouter.h"
#include "engine/ui/Canvas.h"

void Draggable::Awake() {
  dragRect = MovingRect();
  dragArea = nullptr;
  if (engine::Scene* scene = GetScene())
    if (engine::Canvas* canvas = engine::Canvas::First(*scene)) dragArea = canvas->node().Child(0);
  // Without a canvas (a piece tested on its own) the piece's parent gives the same space.
  if (!dragArea) dragArea = node().Parent();
  homePosition = dragRect ? dragRect->LocalPosition() : engine::Vec2{};
}

void Draggable::OnPointerDown(engine::PointerEventData& event) {
  engine::Vec2 local;
  if (!dragRect || !engine::PointerRouter::ScreenToLocal(dragArea, event.position, local)) return;
  // Keeps the piece from jumping under the finger: at x = 100, pressed at 130, it stores -30, so a
  // drag to 200 puts it at 170.
  dragOffset = dragRect->anchoredPosition - local;
}

void Draggable::OnDrag(engine::PointerEventData& event) {
  if (!AcceptsInput()) return;
  engine::Vec2 local;
  if (!engine::PointerRouter::ScreenToLocal(dragArea, event.position, local)) return;
  if (MovesWithPointer() && dragRect) dragRect->anchoredPosition = local + dragOffset;
  OnDragged();
}

void Draggable::OnPointerUp(engine::PointerEventData& event) {
  if (!AcceptsInput() || !MovesWithPointer()) return;
  OnDropped(event.position);
}

bool Draggable::IsTargetOpen(size_t index) const {
  // The index is not range-checked here; FindTarget passes valid ones and skips null areas before
  // asking, so an override need not test for null.
  const engine::Node* area = targets[index];
  const engine::Node* owner = area ? area->Parent() : nullptr;
  return owner && owner->ActiveInHierarchy();
}

int Draggable::FindTarget(engine::Vec2 canvasPoint) const {
  for (size_t i = 0; i < targets.size(); ++i) {
    if (!targets[i] || !IsTargetOpen(i)) continue;
    if (targets[i]->WorldRect().Contains(canvasPoint)) return static_cast<int>(i);
  }
  return -1;
}

void Draggable::ReturnHome() {
  if (dragRect) dragRect->SetLocalPosition(homePosition);
}
