#pragma once
// An on/off control: a click flips isOn and raises onValueChanged. The node referenced by
// graphic (a check mark) is shown while on. Writing isOn directly changes the state without
// telling the listeners; SetIsOn tells them.
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Node;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn = false;
  Node* graphic = nullptr;
  Event<bool> onValueChanged;

  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnEnable() override { RefreshGraphic(); }
  void LateUpdate(float) override { RefreshGraphic(); }
  void OnPointerClick(PointerEventData& event) override;

 private:
  void RefreshGraphic();
};

}  // namespace engine
