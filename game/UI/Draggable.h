#pragma once
// A piece the player drags with a finger and drops on one of several targets (the broom, and
// the pieces of the story minigames). On press it remembers the offset between its anchored
// position and the pointer, measured in the pop-up root's space; while dragged it follows the
// pointer with that offset; on release the first target, in list order, whose area contains
// the release point (canvas space) and that is still open is hit. What a hit and a miss do is
// up to the subclass. The moving rectangle is the component's own node unless a subclass
// points dragRect elsewhere (a handle that carries its parent).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/PointerEvents.h"

class Draggable : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IDragHandler,
                  public engine::IPointerUpHandler {
 public:
  // The hit areas, in priority order. By default an area counts while its parent object (the
  // thing the area belongs to) is shown.
  std::vector<engine::Node*> targets;

  engine::Node* dragRect = nullptr;  // what moves: the piece's own node (taken when created)
  engine::Vec2 dragOffset;           // dragRect's anchored position minus the press point
  engine::Vec2 homePosition;         // dragRect's local position when created; a miss goes back there
  engine::Node* dragArea = nullptr;  // the pop-up root: pointer points are converted into its space

  void Awake() override;
  void OnPointerDown(engine::PointerEventData& event) override;
  void OnDrag(engine::PointerEventData& event) override;
  void OnPointerUp(engine::PointerEventData& event) override;
  // The piece follows the finger from the first movement on.
  bool UsesDragThreshold() const override { return false; }

  // The index of the first open target whose area contains the canvas point, or -1.
  int FindTarget(engine::Vec2 canvasPoint) const;
  // Back to where the piece was when it was created.
  void ReturnHome();

 protected:
  // The rectangle that moves, taken when the piece is created.
  virtual engine::Node* MovingRect() { return GetNode(); }
  // False while the piece ignores the finger (a piece that is already in use).
  virtual bool AcceptsInput() const { return true; }
  // False while the piece hears the finger (OnDragged still runs) but neither follows it nor
  // drops on release.
  virtual bool MovesWithPointer() const { return true; }
  // Whether target i may be hit now; by default while its area's parent is shown.
  virtual bool IsTargetOpen(size_t index) const;
  // After each movement of the finger that the piece heard (and followed, when it moves).
  virtual void OnDragged() {}
  // The release of an accepted drag, with the canvas point where the finger left.
  virtual void OnDropped(engine::Vec2 canvasPoint) {}
};
