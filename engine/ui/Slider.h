#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider. The
// fill node's anchors span from the start to the value, the handle node's anchors sit at the
// value (along the slider's direction); the renderer only draws them. The pointer is read
// along the handle's parent rect (or the fill's parent, or the slider's own rect).
// Writing value directly moves the visuals at the next late update without telling the
// listeners; SetValue tells them.
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Node;

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Node* fillRect = nullptr;
  Node* handleRect = nullptr;
  Event<float> onValueChanged;

  void SetValue(float newValue);
  void SetValueWithoutNotify(float newValue);
  // value mapped to 0..1 between minValue and maxValue.
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

  void OnEnable() override { UpdateVisuals(); }
  void LateUpdate(float) override { UpdateVisuals(); }
  void OnPointerDown(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  bool UsesDragThreshold() const override { return false; }

 private:
  float ClampValue(float v) const;
  void SetFromPointer(Vec2 canvasPoint);
  void UpdateVisuals();
};

}  // namespace engine
