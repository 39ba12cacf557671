/*
 * Collects the rects of the nodes to leave undimmed, for both hit tests and drawing. HoleRects
 * works them out afresh, and each hit test calls it, while drawing uses the copy stored by the
 * last late update.
 */
#include "engine/ui/TutorialOverlay.h"

#include <algorithm>

#include "engine/core/DrawList.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/HighlightMarker.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

namespace {
const bool registered =
    ComponentRegistry::Register<TutorialOverlay>("TutorialOverlay", [](TutorialOverlay& o, FieldBinder& f) {
      f.Field("sprite", o.sprite);
      f.Field("color", o.color);
      f.Field("raycastTarget", o.raycastTarget);
      f.Field("padding", o.padding);
      f.Field("softness", o.softness);
    });

bool Shown(const Node* n) {
  if (!n || !n->ActiveInHierarchy()) return false;
  // A node below one that is being destroyed counts as hidden, even while it is still active.
  for (const Node* p = n; p; p = p->Parent())
    if (p->IsDestroying()) return false;
  return true;
}
}  // namespace

void TutorialOverlay::SetHoles(std::vector<Ref<Node>> nodes) { holes_ = std::move(nodes); }

void TutorialOverlay::AddHole(Node* node) {
  if (node) holes_.emplace_back(node);
}

std::vector<Rect> TutorialOverlay::HoleRects() const {
  std::vector<const Node*> nodes;
  auto add = [&](const Node* n) {
    // Hidden and repeated nodes are dropped before they take up one of the MaxHoles places.
    if (nodes.size() < MaxHoles && Shown(n) && std::find(nodes.begin(), nodes.end(), n) == nodes.end())
      nodes.push_back(n);
  };
  for (const Ref<Node>& ref : holes_) add(ref.Get());
  if (Scene* scene = GetScene())
    for (HighlightMarker* marker : scene->FindObjectsOfType<HighlightMarker>()) add(marker->GetNode());
  std::vector<Rect> rects;
  for (const Node* n : nodes) {
    Rect r = n->WorldRect();
    // With padding 10, a 100 by 40 rect at (20, 30) becomes 120 by 60 at (10, 20).
    rects.push_back({r.x - padding, r.y - padding, r.w + 2 * padding, r.h + 2 * padding});
  }
  return rects;
}

bool TutorialOverlay::IsRaycastLocationValid(Vec2 world) const {
  for (const Rect& hole : HoleRects())
    if (hole.Contains(world)) return false;
  return true;
}

void TutorialOverlay::AddToDrawList(DrawList& list) const {
  DimDraw dim;
  dim.color = color;
  // Points at the member, so the overlay must outlive the use of the draw.
  dim.holes = &cached_;
  dim.softness = softness;
  list.AddDim(dim);
}

}  // namespace engine
