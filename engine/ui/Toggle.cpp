/*
 * Keeps isOn, the graphic node and the listeners in step; a click goes through SetIsOn, which
 * updates the node before it raises the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Node.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

namespace {
const bool registered = ComponentRegistry::Register<Toggle>("Toggle", [](Toggle& t, FieldBinder& f) {
  f.Field("interactable", t.interactable);
  f.Field("isOn", t.isOn);
  f.NodeRef("graphic", t.graphic);
});
}  // namespace

void Toggle::SetIsOn(bool on) {
  if (isOn == on) return;
  isOn = on;
  RefreshGraphic();
  onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  RefreshGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::RefreshGraphic() {
  // Runs at every late update, so SetActive is called just when the state differs.
  if (graphic && graphic->ActiveSelf() != isOn) graphic->SetActive(isOn);
}

}  // namespace engine
