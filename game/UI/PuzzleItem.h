#pragma once
// A piece of the puzzle: starts tilted somewhere along its row, follows the finger, and snaps
// upright onto the first free place it is dropped on (for good), or goes back where it started.
#include "UI/Draggable.h"

class MinigamePuzzleUI;

class PuzzleItem : public Draggable {
 public:
  static constexpr float SpreadX = 200;
  static constexpr float MaxTiltDegrees = 20;

  int index = 0;  // this piece's own place in targets
  MinigamePuzzleUI* puzzleUI = nullptr;
  bool placed = false;

  void Awake() override;
  void TryDrop(engine::Vec2 canvasPoint);

 protected:
  bool AcceptsInput() const override { return !placed; }
  // A place takes a piece while its own object is shown (a filled place is hidden).
  bool IsTargetOpen(size_t target) const override;
  void OnDropped(engine::Vec2 canvasPoint) override { TryDrop(canvasPoint); }
};
