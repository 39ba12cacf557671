#pragma once
// The end of a challenge race: a win panel that pays the challenge's reward for a first win
// (as it is, or five or seven times over after a rewarded video, even odds), a win-again panel
// for a challenge won before and a lose panel. A first win raises challengeIndex, which
// unlocks the next challenge. Every way out closes this window together with the race.
#include <functional>

#include "Data/ChallengeData.h"
#include "Model/VideoDraw.h"
#include "UI/Popup/Popup.h"

namespace engine {
class Text;
}

class ChallengeResultUI : public Popup {
 public:
  ChallengeResultUI();

  static constexpr int LowMultiplier = 5;
  static constexpr int HighMultiplier = 7;
  static constexpr int DrawRange = VideoDraw::Range;
  static constexpr int HighFromDraw = VideoDraw::HighFrom;
  // Text roles.
  static constexpr const char* WinTitleRole = "challengeResult.winTitle";
  static constexpr const char* LoseTitleRole = "challengeResult.loseTitle";
  static constexpr const char* RewardTextRole = "challengeResult.reward";
  // The result opens under a finger that may still be tapping the race: for this long its
  // buttons take no taps, so the result is not dismissed unseen.
  static constexpr float TapShieldSeconds = 0.8f;

  // Set in the template.
  engine::Text* titleText = nullptr;
  engine::Node* winObj = nullptr;
  engine::Text* rewardText = nullptr;
  engine::Node* loseObj = nullptr;
  engine::Node* winAgain = nullptr;

  ChallengeData currentChallenge;
  engine::Ref<Popup> challengeWindow;
  // The video multiplier's draw, 0 .. 9999; uniform by default (tests replace it).
  std::function<int()> drawMultiplier;

  void ShowResult(bool win, const ChallengeData& challenge, Popup* raceWindow);
  void GetNormalReward();
  void GetVideoReward();
  void OnResultVideoReward();
  void Leave();
  // Opens as every pop-up does, then holds its buttons for TapShieldSeconds.
  void Open() override;

  static int MultiplierForDraw(int draw) { return VideoDraw::Multiplier(draw, LowMultiplier, HighMultiplier); }
  bool Paid() const { return paid_; }

 private:
  void Pay(double amount);
  engine::Routine ReleaseTapShield();
  bool won_ = false;
  // A first win pays once: a video that reports after the plain reward was taken pays nothing.
  bool paid_ = false;
};
