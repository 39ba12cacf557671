#pragma once
// Makes a button that offers a video pulse in size, from whatever scale it has to 1.1 and back,
// restarted each time the button is shown.
#include "engine/core/Component.h"

class VideoButtonDoScale : public engine::Component {
 public:
  static constexpr float PulseScale = 1.1f;
  static constexpr float PulseSeconds = 0.5f;

  void OnEnable() override;
};
