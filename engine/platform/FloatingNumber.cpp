#include "engine/platform/FloatingNumber.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
const bool registered = ComponentRegistry::Register<FloatingNumber>("FloatingNumber", [](FloatingNumber& n, FieldBinder& f) {
  f.ComponentRef("label", n.label);
  f.Field("rise", n.rise);
  f.Field("duration", n.duration);
  f.Field("fadeDelay", n.fadeDelay);
  f.Field("popScale", n.popScale);
});
// A number's rectangle in its parent's space, at its full size.
Rect Footprint(const Node& node, Vec2 at) {
  const Vec2 size = node.Size();
  return {at.x - node.pivot.x * size.x, at.y - node.pivot.y * size.y, size.x, size.y};
}

float Overlap(const Rect& a, const Rect& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

// Numbers still rising push a new one aside: it takes the nearest free place of a grid around
// the point (its own width apart, half its height apart) and inside the parent's area, that no live number covers (or, with
// every place taken, the least covered one). Twenty taps a second then make a readable cloud
// rather than one smeared block.
Vec2 FloatingNumber::FreePlace(const Node& parent, const Node& number, Vec2 point) {
  std::vector<Rect> taken;
  for (const Node* sibling : parent.Children()) {
    if (sibling == &number || sibling->IsDestroying() || !sibling->ActiveSelf()) continue;
    if (!sibling->GetComponent<FloatingNumber>()) continue;
    taken.push_back(Footprint(*sibling, sibling->LocalPosition()));
  }
  if (taken.empty()) return point;
  const Vec2 size = number.Size();
  if (size.x <= 0 || size.y <= 0) return point;
  const Rect area = parent.LocalRect();
  struct Candidate {
    Vec2 at;
    float distance;  // squared, from the point
    int tie;         // equal distances: above before below, right before left
  };
  std::vector<Candidate> candidates;
  // Rows half a number apart: the rising numbers are seldom on a whole row.
  for (int row = -2 * MaxRowsAside; row <= 2 * MaxRowsAside; ++row)
    for (int column = -MaxColumnsAside; column <= MaxColumnsAside; ++column) {
      const Vec2 offset{static_cast<float>(column) * size.x, static_cast<float>(row) * size.y * 0.5f};
      const Vec2 at{point.x + offset.x, point.y + offset.y};
      const bool inside = at.x >= area.x && at.x <= area.x + area.w && at.y >= area.y && at.y <= area.y + area.h;
      if (!inside && (row != 0 || column != 0)) continue;
      candidates.push_back({at, offset.x * offset.x + offset.y * offset.y, (row < 0 ? 2 : 0) + (column < 0 ? 1 : 0)});
    }
  std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.tie < b.tie;
  });
  Vec2 best = point;
  float bestCover = -1;
  for (const Candidate& candidate : candidates) {
    const Rect mine = Footprint(number, candidate.at);
    float cover = 0;
    for (const Rect& other : taken) cover += Overlap(mine, other);
    if (cover <= 0) return candidate.at;
    if (bestCover < 0 || cover < bestCover) {
      bestCover = cover;
      best = candidate.at;
    }
  }
  return best;
}

FloatingNumber* FloatingNumber::Spawn(TemplateLibrary& library, const std::string& templatePath, Node* parent,
                                      Vec2 localPoint, const std::string& text) {
  if (!parent) return nullptr;
  Node* node = library.Instantiate(templatePath, parent);
  if (!node) return nullptr;
  auto* number = node->GetComponent<FloatingNumber>();
  if (!number) {
    Log::Error("floating number " + TemplateLibrary::DisplayPath(templatePath) + ": its root has no FloatingNumber");
    node->Destroy();
    return nullptr;
  }
  // An automatic tap may come while the pointer is anywhere: keep the number inside the area.
  const Rect area = parent->LocalRect();
  localPoint.x = std::clamp(localPoint.x, area.x, area.x + area.w);
  localPoint.y = std::clamp(localPoint.y, area.y, area.y + area.h);
  node->SetLocalPosition(FreePlace(*parent, *node, localPoint));
  if (!node->ActiveSelf()) node->SetActive(true);
  number->Play(text);
  return number;
}

void FloatingNumber::Play(const std::string& text) {
  if (!label) label = node().GetComponentInChildren<Text>(true);
  if (label) label->text = text;
  Node& self = node();
  KillTweensOf(&self);
  self.localScale = {popScale, popScale};
  DOScale(self, 1.0f, PopSeconds);
  Ref<Node> nodeRef(&self);
  auto destroy = [nodeRef] {
    if (Node* n = nodeRef.Get()) n->Destroy();
  };
  // At one speed for every number, so that numbers placed apart stay apart while they rise.
  Tween& riseTween = DOAnchorPosY(self, self.anchoredPosition.y + rise, duration).SetEase(Ease::Linear);
  if (!label) {
    riseTween.OnComplete(destroy);
    return;
  }
  KillTweensOf(label);
  DOFade(*label, 0.0f, std::max(0.0f, duration - fadeDelay)).SetDelay(fadeDelay).SetEase(Ease::Linear).OnComplete(destroy);
}

}  // namespace engine
