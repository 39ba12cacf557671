/*
 * Records pointer presses, raises onClick for clicks on an interactable button, and hands the draw
 * list the scale and tint that follow from both states.
 */
#include "engine/ui/Button.h"

#include "engine/core/DrawList.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

namespace {
const bool registered = ComponentRegistry::Register<Button>("Button", [](Button& b, FieldBinder& f) {
  f.Field("interactable", b.interactable);
  f.Field("pressedScale", b.pressedScale);
  f.Field("disabledTint", b.disabledTint);
});
}  // namespace

// The press is recorded even while the button is not interactable; IsPressed() filters it when
// read.
void Button::OnPointerDown(PointerEventData&) { pressed_ = true; }

void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Raise();
}


void Button::AddToDrawList(DrawList& list) const { list.ScaleAndTint(VisualScale(), VisualTint()); }

}  // namespace engine
