#pragma once
// Marks the root of a user-interface tree. The logical canvas is 720 x 1280 canvas units (the
// scene root has that size); the platform layer scales it to the window. A canvas normally
// stretches over its parent.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Node;
class Scene;

class Canvas : public Component {
 public:
  static constexpr Vec2 ReferenceSize{720, 1280};

  bool stretchToParent = true;

  void Awake() override;

  // The scene's first canvas in tree order (inactive ones included), or nullptr.
  static Canvas* First(const Scene& scene);
  // The canvas a node belongs to (the nearest one above it, the node included).
  static Canvas* Of(const Node* node);
};

}  // namespace engine
