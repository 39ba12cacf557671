#pragma once
// The finished picture: shows it with its money reward (MoneyPerTap x the printer's
// printerReward), paid as it is or, after a video, three or four times over (even odds). The
// picture is owed from the moment it was counted (the window queue keeps it) until this window
// pays it or closes; closing announces the printer the picture made owned, if any.
#include <functional>
#include <string>

#include "Data/PrintData.h"
#include "Model/VideoDraw.h"
#include "UI/Popup/Popup.h"
#include "UI/Popup/WindowSetup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class AIPrinterPicRewardUI : public Popup, public PrinterPicRewardSetup {
 public:
  AIPrinterPicRewardUI();

  static constexpr int LowMultiplier = 3;
  static constexpr int HighMultiplier = 4;
  static constexpr int DrawRange = VideoDraw::Range;
  static constexpr int HighFromDraw = VideoDraw::HighFrom;

  engine::Image* image = nullptr;
  engine::Text* rewardText = nullptr;

  // The video multiplier's draw, 0 .. 9999; uniform by default (tests replace it).
  std::function<int()> drawMultiplier;

  // The printer whose picture was finished (a row of the printer table) and its finished count
  // before this picture was counted.
  void Show(const PrintData& data, int i) override;
  void GetNormalReward();
  void GetVideoReward();
  void Close() override;

  static int MultiplierForDraw(int draw) { return VideoDraw::Multiplier(draw, LowMultiplier, HighMultiplier); }
  // The money the picture pays now, times the multiplier, in single precision as the taps are.
  double Amount(int multiplier) const;
  const PrintData* RewardPrinter() const { return rewardPrinter; }
  int RewardPicIndex() const { return rewardPicIndex; }
  bool Collected() const { return collected_; }

 private:
  void OpenRewardWindow(double amount);
  void Collect(double amount);
  // Drops the picture from the owed ones (once) and remembers what it announces.
  void SettleOwed();

  const PrintData* rewardPrinter = nullptr;
  int rewardPicIndex = 0;
  bool collected_ = false;
  bool settled_ = false;
  std::string announce_;  // text id of the printer to announce on closing ("" for none)
};
