/*
 * Turns a pointer position into a value, and a value into anchors. A press or drag passes through
 * SetFromPointer, SetNormalizedValue and SetValue, which clamps, updates the visuals and then
 * tells the listeners. UpdateVisuals works the other way, from the stored value to the anchors of
 * the fill and handle nodes.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/BindHelpers.h"

namespace engine {

namespace {
const bool registered = ComponentRegistry::Register<Slider>("Slider", [](Slider& s, FieldBinder& f) {
  f.Field("interactable", s.interactable);
  f.Field("minValue", s.minValue);
  f.Field("maxValue", s.maxValue);
  f.Field("value", s.value);
  f.Field("wholeNumbers", s.wholeNumbers);
  BindEnum(f, "direction", s.direction, {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});
  f.NodeRef("fillRect", s.fillRect);
  f.NodeRef("handleRect", s.handleRect);
});
}  // namespace

float Slider::ClampValue(float v) const {
  // std::clamp needs low <= high, so the bounds are sorted first and minValue may be the larger
  // one. NaN and infinity become the lower bound.
  float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = low;
  v = std::clamp(v, low, high);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float newValue) {
  float v = ClampValue(newValue);
  // Compared before value is overwritten. The event goes out last, so listeners already read the
  // new value and anchors.
  bool changed = v != value;
  value = v;
  UpdateVisuals();
  if (changed) onValueChanged.Raise(v);
}

void Slider::SetValueWithoutNotify(float newValue) {
  value = ClampValue(newValue);
  UpdateVisuals();
}

float Slider::NormalizedValue() const {
  // Equal bounds would divide by zero below.
  if (maxValue == minValue) return 0;
  return std::clamp((ClampValue(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& event) {
  if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(PointerEventData& event) {
  if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::SetFromPointer(Vec2 canvasPoint) {
  Node* area = handleRect && handleRect->Parent() ? handleRect->Parent()
               : fillRect && fillRect->Parent()   ? fillRect->Parent()
                                                  : GetNode();
  Affine m = area->LocalToWorldMatrix();
  // With a zero determinant (an area scaled to nothing) there is no inverse, so the value stays as
  // it was.
  if (m.a * m.d - m.b * m.c == 0) return;
  Vec2 local = m.Inverse().Apply(canvasPoint);
  Rect r = area->LocalRect();
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  float length = horizontal ? r.w : r.h;
  if (length <= 0) return;
  // With r.x = -100, a width of 200 and local.x = 50, t is 0.75. RightToLeft turns that into 0.25,
  // which is 2.5 in a range of 0 to 10, or 3 with wholeNumbers.
  float t = horizontal ? (local.x - r.x) / length : (local.y - r.y) / length;
  t = std::clamp(t, 0.0f, 1.0f);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
  float t = NormalizedValue();
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  auto axis = [horizontal](Vec2& v) -> float& { return horizontal ? v.x : v.y; };
  if (fillRect) {
    // At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed, where the handle sits at
    // 0.75.
    axis(fillRect->anchorMin) = reversed ? 1 - t : 0;
    axis(fillRect->anchorMax) = reversed ? 1 : t;
  }
  if (handleRect) {
    float at = reversed ? 1 - t : t;
    axis(handleRect->anchorMin) = at;
    axis(handleRect->anchorMax) = at;
  }
}

}  // namespace engine
