#pragma once
// The triple-money offer: after a rewarded video, tap money is tripled for three minutes (the
// time is set, not added to what remains), and the window closes.
#include "UI/Popup/Popup.h"

class TripleMoneyUI : public Popup {
 public:
  TripleMoneyUI();

  static constexpr int TripleSeconds = 180;

  void OnTripleClick();
  void OnTripleRewarded();
};
