#pragma once
// What the idiom and poetry quizzes share: eight questions against a two-minute clock, each typed
// out at ten characters a second before its three options appear; one wrong answer or the clock
// falling below zero loses, eight right answers win. A video adds two minutes, another shows the
// right option as a toast; while a video is asked for the clock stands still, and it goes on
// again when the video ends without a reward. The result window closes the quiz; the close
// button leaves it before its end.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "UI/Popup/Popup.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class QuizWindow : public Popup {
 public:
  static constexpr int QuizSeconds = 120;
  static constexpr int AddedSeconds = 120;
  static constexpr float CharactersPerSecond = 10;

  // The question data, built when the window object is made.
  std::vector<std::vector<std::string>> options;
  std::vector<std::string> questions;
  std::vector<int> answerKeys;

  engine::Text* timerText = nullptr;
  engine::Text* problemsText = nullptr;
  engine::Node* answerPanel = nullptr;
  std::vector<engine::Text*> answersText;

  int current = 0;
  int timeLeft = 0;
  bool timerPaused = false;

  engine::Routine CountdownLoop();
  void ShowQuestion();
  void ShowOptions();
  void Answer(int choice);
  void FinishQuiz(bool win);
  void OnAddTimerClick();
  void OnTip();
  void AddTime();
  void OnTipRewarded();
  // The close button: the quiz ends unplayed, with no result window and nothing paid.
  void Leave();

  bool Finished() const { return finished_; }
  // The template fields both quizzes have.
  static void BindQuizFields(QuizWindow& window, engine::FieldBinder& f);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 protected:
  // `quiz` names the quiz in the questions file; `keys` are its right options, 0-based.
  QuizWindow(std::string quiz, std::vector<int> keys);
  // Run at the start of every question (the poetry quiz's counter).
  virtual void OnQuestionShown() {}

 private:
  void ResumeCountdown() { timerPaused = false; }
  // Stops the clock and asks for a video; the clock goes on again if none pays.
  void AskVideo(std::function<void()> onReward);
  void ClearOptionListeners();

  bool finished_ = false;
  // The listeners this window added to the option buttons.
  std::vector<std::pair<engine::Button*, engine::Event<>::HandlerId>> optionListeners_;
};
