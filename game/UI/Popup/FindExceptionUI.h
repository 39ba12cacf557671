#pragma once
// The find-the-anomaly game of chapter 6: a street picture with twelve odd details, twelve empty
// result slots and a two-minute countdown. Each anomaly found fills the next slot with its icon
// and name; the twelfth wins, the countdown falling below zero loses, and either way the result
// window opens over the game. A video adds two minutes, another names an anomaly still missing;
// the countdown stands while a video is asked for and goes on when it ends, rewarded or not.
#include <string>
#include <vector>

#include "UI/Popup/Popup.h"
#include "UI/Popup/WindowSetup.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
class FindExceptionItem;

class FindExceptionUI : public Popup, public FindExceptionSetup {
 public:
  FindExceptionUI();

  static constexpr int Chapter = 6;
  static constexpr int AnomalyCount = 12;
  static constexpr int StartSeconds = 120;
  static constexpr int AddedSeconds = 120;
  // The result window, opened over the game when it ends.
  static constexpr const char* ResultPath = "windows/FindExecptionResultUI";
  // Icon of anomaly n: this prefix and n.
  static constexpr const char* IconPrefix = "findexception/icon_";

  std::vector<std::string> anomalyTexts;  // text n - 1 names anomaly n
  engine::Text* timerText = nullptr;
  std::vector<FindExceptionItem*> items;  // empty slots, in fill order
  std::vector<int> remainingAnomalies;    // numbers not yet found, ascending
  int timeLeft = 0;
  bool timerPaused = false;
  engine::Ref<Popup> parentPopup;

  void SetParentPopup(Popup* parent) override { parentPopup = parent; }

  engine::Routine CountdownLoop();
  void OnAnomalyFound(int anomaly);
  void FinishFindGame(bool win);
  void OnAddTimerClick();
  void OnTip();
  void AddTime();
  void OnTipRewarded();
  // The close button: the game ends unplayed and closes alone; the chapter list under it stays
  // open, so its go button starts a new attempt. Nothing is paid or saved.
  void Leave();

  bool Finished() const { return finished_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowTime();
  // A video ended without its reward: the countdown goes on.
  void OnVideoNotRewarded();

  engine::Subscription exceptionFound_;
  bool finished_ = false;
};
