#pragma once
// The experience multiplier's offer: the multiplier now and at the next level, raised one level
// per watched video up to the highest level, where the video button goes and the window says
// the multiplier is at its top.
#include "UI/Popup/Popup.h"

namespace engine {
class Text;
}

class DoubleClickUI : public Popup {
 public:
  DoubleClickUI();

  static constexpr const char* CurrentRole = "offer.double.current";  // {0} the multiplier now (both offers)
  static constexpr const char* FinishedRole = "offer.double.max";     // in place of the next level (both offers)

  engine::Node* button = nullptr;  // the video button
  engine::Text* doubleLevelCurrentText = nullptr;
  engine::Text* doubleLevelNextText = nullptr;

  void OnButtonClick();
  void OnEnable() override;

 protected:
  // The multiplier level this offer raises and its own next-level text role ({0} the next level).
  virtual int& Level() const;
  virtual const char* NextRole() const { return "offer.doubleExp.next"; }
  void RefreshDoubleClick();
  void OnDoubleClickRewarded();
};
