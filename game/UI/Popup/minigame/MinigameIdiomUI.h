#pragma once
// The idiom quiz: eight idioms with a missing character, three choices each.
#include "UI/Popup/minigame/QuizWindow.h"

class MinigameIdiomUI : public QuizWindow {
 public:
  MinigameIdiomUI();
};
