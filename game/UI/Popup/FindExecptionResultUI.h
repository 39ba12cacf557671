#pragma once
// The result of the find-the-anomaly game, over the game window. A win shows the chapter's money
// reward, taken as it is or five or seven times over after a video; the reward window's closing
// leaves. A loss only offers to leave. Leaving closes the game and this window; after a win at
// the story's step the story moves on and the chapter list closes too.
#include <functional>

#include "Model/VideoDraw.h"
#include "UI/Popup/Popup.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class FindExecptionResultUI : public Popup {
 public:
  FindExecptionResultUI();

  static constexpr int Chapter = 6;
  static constexpr int LowMultiplier = 5;
  static constexpr int HighMultiplier = 7;
  static constexpr int DrawRange = VideoDraw::Range;
  static constexpr int HighFromDraw = VideoDraw::HighFrom;

  engine::Node* winObj = nullptr;
  engine::Node* loseObj = nullptr;
  engine::Text* rewardText = nullptr;
  double reward = 0;
  engine::Ref<Popup> gameWindow;
  engine::Ref<Popup> gameParent;
  // The video multiplier's draw, 0 .. 9999; uniform by default (tests replace it).
  std::function<int()> drawMultiplier;

  void ShowResult(bool win, Popup* game, Popup* parent);
  void GetNormalReward();
  void GetVideoReward();
  void OnResultVideoReward();
  void Leave();

  static int MultiplierForDraw(int draw) { return VideoDraw::Multiplier(draw, LowMultiplier, HighMultiplier); }
  bool Paid() const { return paid_; }

 private:
  // Adds the money, saves and shows it in the reward window, whose closing leaves.
  void Pay(double amount);
  // Paid once: a late video reward after the plain one (or the other way round) adds nothing.
  bool paid_ = false;
  bool storyMoved_ = false;  // this win's reward used up the story's find step
};
