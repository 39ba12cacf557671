#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {
const bool registered = ComponentRegistry::Register<ScrollView>("ScrollView", [](ScrollView& s, FieldBinder& f) {
  f.NodeRef("content", s.content);
  f.NodeRef("viewport", s.viewport);
  f.Field("horizontal", s.horizontal);
  f.Field("vertical", s.vertical);
  f.Field("inertia", s.inertia);
  f.Field("decelerationRate", s.decelerationRate);
  f.Field("scrollSensitivity", s.scrollSensitivity);
});

Rect BoundsIn(const Node* node, const Node* space) {
  Rect r = node->LocalRect();
  Affine toSpace = space ? space->LocalToWorldMatrix().Inverse() * node->LocalToWorldMatrix()
                         : node->LocalToWorldMatrix();
  Vec2 corners[4] = {toSpace.Apply({r.x, r.y}), toSpace.Apply({r.x + r.w, r.y}), toSpace.Apply({r.x, r.y + r.h}),
                     toSpace.Apply({r.x + r.w, r.y + r.h})};
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// How far the content may move along one axis: it must keep covering the view. Nothing moves
// when it is not larger than the view.
float ClampAxis(float delta, float contentMin, float contentSize, float viewMin, float viewSize) {
  if (contentSize <= viewSize + 0.001f) return 0;
  float low = (viewMin + viewSize) - (contentMin + contentSize);
  float high = viewMin - contentMin;
  float clamped = std::clamp(delta, low, high);
  // Rounding leaves the content a hair past an edge at times; pulling it back by that much
  // would move it (and tell the listeners) every frame.
  return std::abs(clamped - delta) < 0.01f ? delta : clamped;
}
}  // namespace

Node* ScrollView::ViewportNode() const { return viewport ? viewport : GetNode(); }

void ScrollView::OnEnable() {
  Node* vp = ViewportNode();
  if (!vp->GetComponent<RectMask>()) vp->AddComponent<RectMask>()->SetTypeName("RectMask");
}

void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

bool ScrollView::Bounds(Rect& contentBounds, Rect& viewBounds) const {
  if (!content) return false;
  const Node* space = content->Parent();
  contentBounds = BoundsIn(content, space);
  viewBounds = BoundsIn(ViewportNode(), space);
  return true;
}

Vec2 ScrollView::MoveContent(Vec2 delta) {
  Rect c, v;
  if (!Bounds(c, v)) return {};
  Vec2 applied{horizontal ? ClampAxis(delta.x, c.x, c.w, v.x, v.w) : 0,
               vertical ? ClampAxis(delta.y, c.y, c.h, v.y, v.h) : 0};
  if (std::abs(applied.x) > 1e-4f || std::abs(applied.y) > 1e-4f) {
    content->anchoredPosition += applied;
    onValueChanged.Raise(NormalizedPosition());
  }
  return applied;
}

Vec2 ScrollView::NormalizedPosition() const {
  Rect c, v;
  Vec2 result{0, 1};
  if (!Bounds(c, v)) return result;
  if (c.w > v.w + 0.001f) result.x = std::clamp((v.x - c.x) / (c.w - v.w), 0.0f, 1.0f);
  if (c.h > v.h + 0.001f) result.y = std::clamp((v.y - c.y) / (c.h - v.h), 0.0f, 1.0f);
  return result;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  Rect c, v;
  if (!Bounds(c, v)) return;
  position = {std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)};
  // The content's lower-left edge that shows this position.
  Vec2 wantedMin{v.x - position.x * (c.w - v.w), v.y - position.y * (c.h - v.h)};
  MoveContent(wantedMin - c.Min());
  velocity_ = {};
}

void ScrollView::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
void ScrollView::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }

void ScrollView::ScrollBy(Vec2 wheel) {
  // Wheel up shows what lies above: the content moves down.
  MoveContent({wheel.x * scrollSensitivity, -wheel.y * scrollSensitivity});
}

bool ScrollView::ToContentParent(Vec2 canvasPoint, Vec2& out) const {
  if (!content) return false;
  const Node* space = content->Parent();
  if (!space) {
    out = canvasPoint;
    return true;
  }
  Affine m = space->LocalToWorldMatrix();
  if (m.a * m.d - m.b * m.c == 0) return false;
  out = m.Inverse().Apply(canvasPoint);
  return true;
}

void ScrollView::OnPointerDown(PointerEventData&) { StopMovement(); }

void ScrollView::OnBeginDrag(PointerEventData& event) {
  // From the press, not from where the drag began, so the content stays under the finger.
  if (!ToContentParent(event.pressPosition, lastDragPoint_)) return;
  dragging_ = true;
  dragPointer_ = event.pointerId;
  velocity_ = {};
}

void ScrollView::OnDrag(PointerEventData& event) {
  if (!dragging_ || event.pointerId != dragPointer_) return;
  Vec2 point;
  if (!ToContentParent(event.position, point)) return;
  Vec2 delta = point - lastDragPoint_;
  lastDragPoint_ = point;
  MoveContent(delta);
}

void ScrollView::OnEndDrag(PointerEventData& event) {
  if (event.pointerId != dragPointer_) return;
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

void ScrollView::LateUpdate(float deltaTime) {
  if (!content) return;
  Node* vp = ViewportNode();
  if (!vp->GetComponent<RectMask>()) vp->AddComponent<RectMask>()->SetTypeName("RectMask");
  if (deltaTime <= 0) return;
  if (dragging_) {
    // The speed of the finger over the last frames, smoothed.
    Vec2 moved = content->anchoredPosition - lastFramePosition_;
    Vec2 frameVelocity = moved / deltaTime;
    velocity_ = Vec2::Lerp(velocity_, frameVelocity, std::min(1.0f, deltaTime * 10));
  } else if (velocity_.x != 0 || velocity_.y != 0) {
    float keep = std::pow(decelerationRate, deltaTime);
    velocity_ = velocity_ * keep;
    if (std::abs(velocity_.x) < 1) velocity_.x = 0;
    if (std::abs(velocity_.y) < 1) velocity_.y = 0;
    Vec2 wanted = velocity_ * deltaTime;
    Vec2 applied = MoveContent(wanted);
    // Gliding into an edge stops there.
    if (std::abs(applied.x - wanted.x) > 0.0001f) velocity_.x = 0;
    if (std::abs(applied.y - wanted.y) > 0.0001f) velocity_.y = 0;
  } else {
    MoveContent({});  // content that shrank is brought back into the view
  }
  lastFramePosition_ = content->anchoredPosition;
}

}  // namespace engine
