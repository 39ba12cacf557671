#pragma once
// A clickable control. Listeners of onClick may be added and removed at any time, also from
// inside a click. Needs a raycast-target graphic on its node or below it to be hit.
//
// The renderer reads VisualScale() (scale the button's subtree about its pivot; pressedScale
// while a pointer is down on an interactable button) and VisualTint() (multiplied into the
// colour of the graphic on the button's own node; disabledTint while not interactable).
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  Event<> onClick;
  float pressedScale = 0.95f;
  Color disabledTint{0.78f, 0.78f, 0.78f, 1};

  bool IsPressed() const { return pressed_ && IsInteractable(); }
  float VisualScale() const { return IsPressed() ? pressedScale : 1.0f; }
  Color VisualTint() const { return IsInteractable() ? Color::White() : disabledTint; }

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnPointerClick(PointerEventData& event) override;
  void OnDisable() override { pressed_ = false; }
  void AddToDrawList(DrawList& list) const override;

 private:
  bool pressed_ = false;
};

}  // namespace engine
