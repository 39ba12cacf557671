/*
 * Combines the fader groups on a node and its ancestors into one alpha, one interactable flag and
 * one raycast flag. The three static queries share a single upward walk, ForEachGroup, and differ
 * in what their visitor gathers and whether it stops early. Drawing takes a separate path, in
 * which a group hands just its own alpha to the draw list.
 */
#include "engine/ui/FaderGroup.h"

#include <algorithm>

#include "engine/core/DrawList.h"
#include "engine/core/Node.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

namespace {
// Calls visit(group) for the enabled groups that affect the node, nearest first; visit returns
// false to stop early.
template <typename Visit>
void ForEachGroup(const Node* node, Visit visit) {
  for (const Node* n = node; n; n = n->Parent()) {
    bool stop = false;
    for (FaderGroup* g : n->GetComponents<FaderGroup>()) {
      // A disabled group is skipped entirely, so its ignoreParentGroups does not cut off the
      // groups above either.
      if (!g->Enabled()) continue;
      if (!visit(*g)) return;
      if (g->ignoreParentGroups) stop = true;
    }
    // Checked after the whole node, so other groups on the same node still count.
    if (stop) return;
  }
}

const bool registered = ComponentRegistry::Register<FaderGroup>("FaderGroup", [](FaderGroup& g, FieldBinder& f) {
  f.Field("alpha", g.alpha);
  f.Field("interactable", g.interactable);
  f.Field("blocksRaycasts", g.blocksRaycasts);
  f.Field("ignoreParentGroups", g.ignoreParentGroups);
});
}  // namespace

float FaderGroup::EffectiveAlpha(const Node* node) {
  float alpha = 1;
  ForEachGroup(node, [&](const FaderGroup& g) {
    alpha *= std::clamp(g.alpha, 0.0f, 1.0f);
    return true;
  });
  return alpha;
}

bool FaderGroup::IsInteractable(const Node* node) {
  bool result = true;
  ForEachGroup(node, [&](const FaderGroup& g) {
    if (!g.interactable) result = false;
    // A false result ends the walk, since no group further up can turn it back to true.
    return result;
  });
  return result;
}

bool FaderGroup::BlocksRaycasts(const Node* node) {
  bool result = true;
  ForEachGroup(node, [&](const FaderGroup& g) {
    if (!g.blocksRaycasts) result = false;
    return result;
  });
  return result;
}


void FaderGroup::AddToDrawList(DrawList& list) const { list.MultiplyAlpha(std::clamp(alpha, 0.0f, 1.0f), ignoreParentGroups); }

}  // namespace engine
