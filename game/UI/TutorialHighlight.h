#pragma once
// The tutorial's highlight: dims the screen around the buttons the story wants pressed, points the
// finger at the newest one and lets the dim go when the queued buttons have been clicked (oldest
// first) or have gone away with their windows.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class HighlightMarker;
class TutorialOverlay;
}  // namespace engine

class TutorialHighlight : public engine::Component {
 public:
  static constexpr float SmoothnessFrom = 0.6f;
  static constexpr float SmoothnessTo = 0.02f;
  static constexpr float SmoothnessSeconds = 0.6f;

  // The overlay's object (holding the dimming image) and the finger that points at a target.
  void Bind(engine::Node* overlayObject, engine::Node* finger);

  void Highlight(engine::Node* target);
  void OnHighlightClicked();
  void SetSmoothness(float value);

  const std::vector<engine::Ref<engine::HighlightMarker>>& Queue() const { return queue_; }
  engine::TutorialOverlay* Overlay() const;

  void LateUpdate(float deltaTime) override;
  void OnDestroy() override;

 private:
  void DropDeadHighlights();
  void FollowTarget();
  void HideOverlay();

  engine::Ref<engine::Node> overlayObject_;
  engine::Ref<engine::Node> finger_;
  engine::Ref<engine::Node> fingerTarget_;  // the button the finger points at
  std::vector<engine::Ref<engine::HighlightMarker>> queue_;
  // Click handlers added to the highlighted buttons, parallel to queue_.
  std::vector<std::pair<engine::Ref<engine::Button>, engine::Event<>::HandlerId>> handlers_;
};
