#pragma once
// A figure piece of the leave-home game: the player drags it onto the figure's silhouette.
// Dropped on it, it places the figure (index 0 the girl, 1 the mother) and disappears; dropped
// elsewhere, it goes back to the tray.
#include "UI/Draggable.h"

class LeaveHomeUI;

class LeaveHomeIcon : public Draggable {
 public:
  static constexpr int GirlIndex = 0;
  static constexpr int MotherIndex = 1;

  LeaveHomeUI* leaveHomeUI = nullptr;
  int index = GirlIndex;

  void TryDrop(engine::Vec2 canvasPoint);

 protected:
  // Every drop area counts, shown or not.
  bool IsTargetOpen(size_t) const override { return true; }
  void OnDragged() override;
  void OnDropped(engine::Vec2 canvasPoint) override { TryDrop(canvasPoint); }
};
