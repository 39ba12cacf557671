#pragma once
// The automatic money tapper's offer: the experience tapper's offer on the money tapper's level,
// with the same texts.
#include "UI/Popup/AutoClickUI.h"

class AutoMoneyClickUI : public AutoClickUI {
 protected:
  int& Level() const override;
};
