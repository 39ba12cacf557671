#pragma once
// Switches the look and interactivity of a whole subtree at once: its alpha multiplies into
// every graphic below it, interactable = false makes every button, toggle and slider below it
// ignore the pointer, blocksRaycasts = false hides the subtree from pointer hits. A group with
// ignoreParentGroups stops the effect of the groups above it.
#include "engine/core/Component.h"

namespace engine {

class Node;

class FaderGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The product of the alphas of the enabled groups from the node upwards (clamped to 0..1).
  static float EffectiveAlpha(const Node* node);
  // False when some enabled group from the node upwards is not interactable.
  static bool IsInteractable(const Node* node);
  // False when some enabled group from the node upwards does not block raycasts.
  static bool BlocksRaycasts(const Node* node);

  void AddToDrawList(DrawList& list) const override;
};

}  // namespace engine
