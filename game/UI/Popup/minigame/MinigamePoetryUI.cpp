/*
 * Supplies the shared quiz with the poetry questions and their keys, and adds a counter through
 * the hook that ShowQuestion calls.
 */
#include "UI/Popup/minigame/MinigamePoetryUI.h"

#include "Data/QuizBank.h"
#include "Data/Texts.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<MinigamePoetryUI>("MinigamePoetryUI", [](MinigamePoetryUI& ui, engine::FieldBinder& f) {
  QuizWindow::BindQuizFields(ui, f);
  f.ComponentRef("countText", ui.countText);
});

constexpr const char* kCounterRole = "quiz.counter";
}  // namespace

MinigamePoetryUI::MinigamePoetryUI() : QuizWindow(QuizBank::Poetry, QuizBank::AnswerKeys(QuizBank::Poetry)) {}

// Runs before the question is typed out; current counts from zero, so index 2 shows as 3.
void MinigamePoetryUI::OnQuestionShown() {
  if (countText) countText->text = Texts::Format(kCounterRole, current + 1, static_cast<int>(options.size()));
}
