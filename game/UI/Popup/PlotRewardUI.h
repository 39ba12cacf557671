#pragma once
// The chapter reward: shows the current chapter's money reward and pays it, either as it is or,
// after a rewarded video, five or seven times over (even odds). The money is paid when the
// player closes the reward window that shows it; then the story continues.
#include <functional>

#include "Data/PlotData.h"
#include "Model/VideoDraw.h"
#include "UI/Popup/Popup.h"
#include "UI/Popup/WindowSetup.h"

namespace engine {
class Text;
}

class PlotRewardUI : public Popup, public PlotRewardSetup {
 public:
  PlotRewardUI();

  static constexpr int LowMultiplier = 5;
  static constexpr int HighMultiplier = 7;
  static constexpr int DrawRange = VideoDraw::Range;
  static constexpr int HighFromDraw = VideoDraw::HighFrom;

  engine::Node* lightObj = nullptr;
  engine::Text* rewardText = nullptr;
  // Which chapter the reward ends ("「搬出出租屋」完成！"); optional.
  engine::Text* chapterText = nullptr;

  std::function<void()> onClose;
  PlotData plot;
  // The video multiplier's draw, 0 .. 9999; uniform by default (tests replace it).
  std::function<int()> drawMultiplier;

  void ShowReward(std::function<void()> close) override;
  void GetNormalReward();
  void GetVideoReward();
  void CollectPlotReward();
  void OnPlotRewardVideo();
  void CollectVideoReward(int multiplier);

  static int MultiplierForDraw(int draw) { return VideoDraw::Multiplier(draw, LowMultiplier, HighMultiplier); }
  bool Collected() const { return collected_; }

 private:
  // Pays once: the video and the plain reward can both reach their reward window (a video
  // that reports late), but the chapter pays one of them.
  bool TakeCollection();
  void Finish();
  bool collected_ = false;
};
