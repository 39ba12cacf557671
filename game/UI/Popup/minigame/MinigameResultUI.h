#pragma once
// The shared result of the quizzes, the riddle and the puzzle: a lose panel at once, or a win
// effect for a second and then the win panel, whose line is the one written for the game that
// was won. Leaving closes the minigame too; nothing is paid.
#include <vector>

#include "UI/Popup/Popup.h"
#include "UI/Popup/WindowSetup.h"

class MinigameResultUI : public Popup, public MinigameResultSetup {
 public:
  MinigameResultUI();

  static constexpr float EffectSeconds = 1.0f;
  static constexpr float SlideFromX = 609;
  static constexpr float SlideFromY = -500;
  static constexpr float SlideToX = 225;

  engine::Node* winObj = nullptr;
  engine::Node* loseObj = nullptr;
  engine::Node* bgObj = nullptr;
  engine::Node* winEffectObj = nullptr;
  // The win panel's lines, each named after the window of the game it praises; a game with no
  // line of its own gets the first.
  std::vector<engine::Node*> winTexts;
  engine::Ref<Popup> gameWindow;

  void ShowResult(bool win, Popup* game) override;
  void ShowWinState();
  void Leave();

 private:
  void ShowWinText(const Popup* game);
};
