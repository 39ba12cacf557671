#pragma once
// A piece lying in the treat-wound scene that the player drags onto its place (the meshed skin
// laid on the burn). At its own step, dropped on its place, it moves the game on and is used up;
// anywhere else, or at any other step, it goes back to where it lay.
#include <string>

#include "UI/Draggable.h"

class TreatWoundUI;

class TreatWoundSceneItem : public Draggable {
 public:
  std::string itemID;  // names the piece in the template
  int index = -1;      // the step that takes it
  TreatWoundUI* treatWoundUI = nullptr;

  void TryDrop(engine::Vec2 canvasPoint);

 protected:
  bool IsTargetOpen(size_t) const override { return true; }
  void OnDropped(engine::Vec2 canvasPoint) override;
};
