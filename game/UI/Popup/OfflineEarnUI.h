#pragma once
// The returning player's earnings: the money the houses made while the game was closed, taken
// as it is or, after a rewarded video, three or four times over (even odds). The money is paid
// when the player closes the reward window that shows it.
#include <functional>

#include "Model/VideoDraw.h"
#include "UI/Popup/Popup.h"
#include "UI/Popup/WindowSetup.h"

namespace engine {
class Text;
}

class OfflineEarnUI : public Popup, public OfflineEarnSetup {
 public:
  OfflineEarnUI();

  static constexpr int LowMultiplier = 3;
  static constexpr int HighMultiplier = 4;
  static constexpr int DrawRange = VideoDraw::Range;
  static constexpr int HighFromDraw = VideoDraw::HighFrom;

  engine::Text* text = nullptr;
  int amount = 0;
  std::function<void()> onDone;
  // The video multiplier's draw, 0 .. 9999; uniform by default (tests replace it).
  std::function<int()> drawMultiplier;

  void ShowEarnings(int earnings, std::function<void()> then) override;
  void OnNormalClick();
  void OnVideoClick();
  void CollectEarnings();
  void OnEarningsVideoRewarded();
  void CollectVideoEarnings();

  static int MultiplierForDraw(int draw) { return VideoDraw::Multiplier(draw, LowMultiplier, HighMultiplier); }
  // The video's total: worked out in 64 bits, so three or four times a large amount never wraps.
  static double VideoTotal(int earnings, int multiplier) {
    return static_cast<double>(static_cast<long long>(earnings) * multiplier);
  }
  bool Collected() const { return collected_; }

 private:
  // Pays once: a late video and the plain reward can both reach their reward windows.
  void Pay(double total);
  double videoTotal_ = 0;
  bool collected_ = false;
};
