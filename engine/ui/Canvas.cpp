/*
 * Registers the canvas component, stretches its node over the parent on waking, and finds canvases
 * by searching down from a scene's root or up from a node.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

namespace {
const bool registered = ComponentRegistry::Register<Canvas>("Canvas", [](Canvas& c, FieldBinder& f) {
  f.Field("stretchToParent", c.stretchToParent);
});

// Depth-first, a node before its children, so the first match in tree order wins; null when the
// subtree has none.
Canvas* FirstIn(const Node* node) {
  if (Canvas* c = node->GetComponent<Canvas>()) return c;
  for (size_t i = 0; i < node->ChildCount(); ++i)
    if (Canvas* c = FirstIn(node->Child(i))) return c;
  return nullptr;
}
}  // namespace

void Canvas::Awake() {
  if (!stretchToParent) return;
  Node& n = node();
  n.anchorMin = {0, 0};
  n.anchorMax = {1, 1};
  n.sizeDelta = {0, 0};
  n.anchoredPosition = {0, 0};
}

Canvas* Canvas::First(const Scene& scene) { return FirstIn(scene.Root()); }

Canvas* Canvas::Of(const Node* node) { return node ? node->GetComponentInParent<Canvas>() : nullptr; }

}  // namespace engine
