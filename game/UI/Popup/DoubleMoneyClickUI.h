#pragma once
// The money multiplier's offer: the experience multiplier's offer on the money multiplier's
// level, with a next-level text of its own.
#include "UI/Popup/DoubleClickUI.h"

class DoubleMoneyClickUI : public DoubleClickUI {
 protected:
  int& Level() const override;
  const char* NextRole() const override { return "offer.doubleMoney.next"; }
};
