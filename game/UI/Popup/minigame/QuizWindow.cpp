/*
 * Runs a multiple-choice quiz against a clock for the windows derived from it. ShowQuestion types
 * the question out, the end of the typing calls ShowOptions to fill and connect the buttons, and
 * Answer moves on to the next question or ends the quiz. The clock shares timeLeft and timerPaused
 * with the video requests, which hold it while they run. Once finished_ is set, later answers,
 * rewards and the clock's end have no effect.
 */
#include "UI/Popup/minigame/QuizWindow.h"

#include "Controllers/AdManager.h"
#include "Controllers/AudioController.h"
#include "Controllers/GameController.h"
#include "Data/QuizBank.h"
#include "Data/Texts.h"
#include "UI/Countdown.h"
#include "engine/core/Log.h"
#include "engine/render/Utf8.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kTimerRole = "quiz.timer";
constexpr const char* kTipRole = "quiz.tip";
constexpr const char* kBlankRole = "text.blank";

// The button on the label or its nearest ancestor.
engine::Button* ButtonOf(engine::Text* label) {
  for (engine::Node* node = label ? &label->node() : nullptr; node; node = node->Parent())
    if (auto* button = node->GetComponent<engine::Button>()) return button;
  return nullptr;
}
}  // namespace

QuizWindow::QuizWindow(std::string quiz, std::vector<int> keys) : answerKeys(std::move(keys)) {
  // Questions, options and answerKeys run in parallel, so current addresses the same question in
  // all three.
  for (QuizQuestion& question : QuizBank::Load(quiz, answerKeys)) {
    questions.push_back(std::move(question.question));
    options.push_back(std::move(question.options));
  }
  DefineMethod("OnAddTimerClick", [this] { OnAddTimerClick(); });
  DefineMethod("OnTip", [this] { OnTip(); });
  DefineMethod("Leave", [this] { Leave(); });
}

void QuizWindow::BindQuizFields(QuizWindow& window, engine::FieldBinder& f) {
  f.ComponentRef("timerText", window.timerText);
  f.ComponentRef("problemsText", window.problemsText);
  f.NodeRef("answerPanel", window.answerPanel);
  f.ComponentRefs("answersText", window.answersText);
}

void QuizWindow::Awake() {
  Popup::Awake();
  // Started here and not in OnEnable, which goes back to the first question but must not start a
  // second clock.
  StartRoutine(CountdownLoop());
}

engine::Routine QuizWindow::CountdownLoop() {
  const auto show = [this] {
    if (timerText) timerText->text = Texts::Format(kTimerRole, timeLeft);
  };
  return PausableCountdown(timeLeft, timerPaused, QuizSeconds, show, [this] { FinishQuiz(false); });
}

void QuizWindow::OnEnable() {
  Popup::OnEnable();
  current = 0;
  ShowQuestion();
}

void QuizWindow::OnDestroy() {
  ClearOptionListeners();
  Popup::OnDestroy();
}

void QuizWindow::ShowQuestion() {
  // Hidden until the text is complete, so a question cannot be answered while it is still being
  // typed.
  if (answerPanel) answerPanel->SetActive(false);
  const std::string blank = Texts::Get(kBlankRole);
  if (problemsText) problemsText->text = blank;
  OnQuestionShown();
  if (current < 0 || current >= static_cast<int>(questions.size())) return;
  const std::string& question = questions[static_cast<size_t>(current)];
  // The tween may outlive the window. Its callbacks ask this Ref first, and the plain label
  // pointer is used only when the window is still there.
  engine::Ref<QuizWindow> self(this);
  engine::Text* label = problemsText;
  engine::DOText(
      this, [self, label](const std::string& partial) {
        if (self.Get() && label) label->text = partial;
      },
      question, static_cast<float>(engine::Utf8Length(question)) / CharactersPerSecond, blank)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        if (QuizWindow* quiz = self.Get()) quiz->ShowOptions();
      });
}

void QuizWindow::ClearOptionListeners() {
  for (auto& [button, handler] : optionListeners_) button->onClick.Remove(handler);
  optionListeners_.clear();
}

void QuizWindow::ShowOptions() {
  if (answerPanel) answerPanel->SetActive(true);
  // The buttons are reused for each question; a handler left from the last one would make a single
  // click answer twice.
  ClearOptionListeners();
  const std::vector<std::string>* choices =
      current >= 0 && current < static_cast<int>(options.size()) ? &options[static_cast<size_t>(current)] : nullptr;
  for (size_t i = 0; i < answersText.size(); ++i) {
    engine::Button* button = ButtonOf(answersText[i]);
    if (!button) continue;
    // A button without a choice is hidden: with four buttons and three choices the fourth goes,
    // and it returns when a later question fills it.
    if (!choices || i >= choices->size()) {
      button->node().SetActive(false);
      continue;
    }
    button->node().SetActive(true);
    answersText[i]->text = (*choices)[i];
    engine::Ref<QuizWindow> self(this);
    const int choice = static_cast<int>(i);
    optionListeners_.emplace_back(button, button->onClick.Add([self, choice] {
      if (QuizWindow* quiz = self.Get()) quiz->Answer(choice);
    }));
  }
}

void QuizWindow::Answer(int choice) {
  if (finished_ || current < 0 || current >= static_cast<int>(answerKeys.size())) return;
  // Keys are zero-based option indexes: with key 1 the second button is right, and any other
  // choice loses at once.
  if (choice != answerKeys[static_cast<size_t>(current)]) {
    FinishQuiz(false);
    return;
  }
  // Advanced before the check for the end: with eight questions, the right answer at index 7 makes
  // current 8 and wins.
  current += 1;
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::upgrade);
  if (current < static_cast<int>(questions.size()))
    ShowQuestion();
  else
    FinishQuiz(true);
}

void QuizWindow::FinishQuiz(bool win) {
  // One end only: a last right answer and the clock's end cannot both open a result.
  if (finished_) return;
  finished_ = true;
  timerPaused = true;
  if (GameController* controller = GameController::Instance()) controller->OpenMinigameResult(win, this);
}

void QuizWindow::Leave() {
  // Ended here, the clock can no longer run out during the closing animation and open a result.
  finished_ = true;
  timerPaused = true;
  Close();
}

void QuizWindow::AskVideo(std::function<void()> onReward) {
  timerPaused = true;
  // While the quiz is running, each outcome lifts the pause: the reward handlers do so themselves,
  // the second callback does when no reward comes, and a false return does right below.
  if (!AdManager::Request(this, "quiz", std::move(onReward), [this] {
        if (!finished_) ResumeCountdown();
      }))
    timerPaused = false;
}

void QuizWindow::OnAddTimerClick() {
  AskVideo([this] { AddTime(); });
}

void QuizWindow::OnTip() {
  AskVideo([this] { OnTipRewarded(); });
}

void QuizWindow::AddTime() {
  // A reward that arrives after the end must not restart the clock that FinishQuiz or Leave has
  // stopped.
  if (finished_) return;
  timerPaused = false;
  timeLeft += AddedSeconds;
}

void QuizWindow::OnTipRewarded() {
  if (finished_) return;
  // Lifted before the range checks, so the clock goes on even when there is no answer to show.
  timerPaused = false;
  if (current < 0 || current >= static_cast<int>(options.size())) return;
  const int key = answerKeys[static_cast<size_t>(current)];
  const auto& choices = options[static_cast<size_t>(current)];
  if (key < 0 || key >= static_cast<int>(choices.size())) return;
  if (GameController* controller = GameController::Instance())
    controller->ShowToast(Texts::Format(kTipRole, choices[static_cast<size_t>(key)]));
}
