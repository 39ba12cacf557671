#pragma once
// A small panel with the current chapter's name and mission: it grows in, stays three seconds
// and shrinks away. Not a window: no backdrop, nothing to tap.
#include "engine/core/Component.h"
#include "engine/ui/Animator.h"

namespace engine {
class Text;
}

class MissionTipUI : public engine::Component {
 public:
  MissionTipUI();

  static constexpr float ScaleSeconds = 0.2f;
  static constexpr float ShownSeconds = 3.0f;
  // The delayed call's name: the same fixed text that names a window's closing state.
  static constexpr const char* CloseMethod = engine::Animator::CloseState;

  engine::Text* title = nullptr;
  engine::Text* tip = nullptr;

  // Shrinks the panel, then destroys the tip.
  void Close();
  void DestroySelf();

  void OnEnable() override;

 private:
  engine::Node* Panel() const;
  bool closing_ = false;
};
