#pragma once
// A thing out of place in the leave-home game. The component sits on the thing's picture and
// carries its parent, the thing itself. Before the return phase a drag only hides the finger
// hint; then the thing follows the finger and, dropped on its place, disappears from the floor
// (the placed look, when the template has one, appears at its place) and is counted, after
// the girl's comment for things 1 to 3. Dropped elsewhere it goes back where it lay.
#include "UI/Draggable.h"

class LeaveHomeUI;

class ReturnItem : public Draggable {
 public:
  // Things with an index up to this are counted at once; 1, 2 and 3 have a comment.
  static constexpr int CountedAtOnceUpTo = 0;
  static constexpr int LastCommented = 3;

  int index = 0;
  LeaveHomeUI* leaveHomeUI = nullptr;
  engine::Node* placedLook = nullptr;  // the thing drawn at its place, shown once it is back

  void TryDrop(engine::Vec2 canvasPoint);

 protected:
  engine::Node* MovingRect() override { return node().Parent(); }
  bool MovesWithPointer() const override;
  bool IsTargetOpen(size_t) const override { return true; }
  void OnDragged() override;
  void OnDropped(engine::Vec2 canvasPoint) override { TryDrop(canvasPoint); }
};
