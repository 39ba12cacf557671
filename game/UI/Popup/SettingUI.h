#pragma once
// The settings window: the music and sound switches, each flipping its saved setting and muting
// or unmuting its channel, and a hidden tap counter on the title that shows the debug console's
// button at every fourth tap and hides it at the next.
#include "UI/Popup/Popup.h"

namespace engine {
class Text;
}

class SettingUI : public Popup {
 public:
  SettingUI();

  // Knob positions: on at the left, off at the right.
  static constexpr float KnobOnX = -50;
  static constexpr float KnobOffX = 50;
  static constexpr float KnobMoveSeconds = 0.2f;
  static constexpr const char* TrackOnSprite = "setting/track";
  static constexpr const char* TrackOffSprite = "setting/track_off";
  static constexpr int ConsoleTapsToShow = 4;

  engine::Node* musicButton = nullptr;
  engine::Text* musicText = nullptr;
  engine::Node* AudioButton = nullptr;
  engine::Text* audioText = nullptr;
  int consoleTapCount = 0;

  void PlaceSwitches();
  void SetMusicOn();
  void SetAudioOn();
  void RefreshSwitches();
  void OnConsoleTap();

  void Start() override;
};
