/*
 * Collects a verdict per reported piece and opens the result window once enough have come in.
 */
#include "UI/Popup/minigame/MinigamePuzzleUI.h"

#include <algorithm>

#include "Controllers/GameController.h"

namespace {
const bool registered = RegisterPopup<MinigamePuzzleUI>("MinigamePuzzleUI");
}

MinigamePuzzleUI::MinigamePuzzleUI() { DefineMethod("Leave", [this] { Leave(); }); }

void MinigamePuzzleUI::ReportPiece(bool correct) {
  results.push_back(correct);
  // With five needed, the first four reports only wait; the fifth decides, and a single false
  // among them loses the puzzle.
  if (static_cast<int>(results.size()) != piecesNeeded) return;
  FinishPuzzle(std::all_of(results.begin(), results.end(), [](bool right) { return right; }));
}

void MinigamePuzzleUI::FinishPuzzle(bool win) {
  // A piece let go while the window closes ends nothing.
  if (finished_) return;
  finished_ = true;
  if (GameController* controller = GameController::Instance()) controller->OpenMinigameResult(win, this);
}

void MinigamePuzzleUI::Leave() {
  finished_ = true;
  Close();
}
