#include "UI/Popup/minigame/MinigameIdiomUI.h"

#include "Data/QuizBank.h"

namespace {
const bool registered = RegisterPopup<MinigameIdiomUI>("MinigameIdiomUI", [](MinigameIdiomUI& ui, engine::FieldBinder& f) {
  QuizWindow::BindQuizFields(ui, f);
});
}

// The right options run second, third, first, and so on.
MinigameIdiomUI::MinigameIdiomUI() : QuizWindow(QuizBank::Idiom, QuizBank::AnswerKeys(QuizBank::Idiom)) {}
