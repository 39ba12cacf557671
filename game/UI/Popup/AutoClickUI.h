#pragma once
// The automatic experience tapper's offer: the wait between two automatic taps now and at the
// next level, raised one level per watched video up to the highest level, where the video
// button goes and the window shows the finished wait.
#include "UI/Popup/Popup.h"

namespace engine {
class Text;
}

class AutoClickUI : public Popup {
 public:
  AutoClickUI();

  static constexpr const char* IntervalRole = "offer.autoClick.interval";  // {0} now, {1} next (seconds)
  static constexpr const char* MaxRole = "offer.autoClick.max";            // {0} the wait at the maximum

  engine::Text* titleText = nullptr;  // set in the template; not changed by code
  engine::Text* mgsText = nullptr;
  engine::Node* button = nullptr;     // the video button

  void OnButtonClick();
  void OnEnable() override;

 protected:
  // The tapper level this offer raises.
  virtual int& Level() const;
  void RefreshAutoClick();
  void OnAutoClickRewarded();
};
