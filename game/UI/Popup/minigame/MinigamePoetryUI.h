#pragma once
// The poetry quiz: eight lines of classical poems with missing words, three choices each, and a
// counter of the question on screen.
#include "UI/Popup/minigame/QuizWindow.h"

class MinigamePoetryUI : public QuizWindow {
 public:
  MinigamePoetryUI();

  engine::Text* countText = nullptr;

 protected:
  void OnQuestionShown() override;
};
