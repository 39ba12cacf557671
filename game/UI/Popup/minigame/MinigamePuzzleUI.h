#pragma once
// The puzzle: five pieces dragged onto the picture's five places; once all five lie somewhere,
// the puzzle is won when each lies on its own place.
#include <vector>

#include "UI/Popup/Popup.h"

class MinigamePuzzleUI : public Popup {
 public:
  MinigamePuzzleUI();

  std::vector<bool> results;
  int piecesNeeded = 5;

  void ReportPiece(bool correct);
  void FinishPuzzle(bool win);
  // The close button: the puzzle ends unfinished, with no result window.
  void Leave();

 private:
  bool finished_ = false;
};
