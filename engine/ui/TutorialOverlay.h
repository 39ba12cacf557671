#pragma once
// The tutorial's full-screen dimming image with holes cut around the nodes it points at. The
// holes follow their nodes' world rects (grown by padding) every frame. Pointer hits are taken
// everywhere on the overlay except inside a hole, where they pass through to what lies below.
// Holes come from nodes given here and from every enabled HighlightMarker in the scene, in that
// order, at most MaxHoles of them; hidden nodes cut no hole.
//
// It draws as a dim of its colour (alpha included) with the holes of the last late update and
// the softness (0..1: how far the dim fades in around a hole's edge, as a share of the hole's
// smaller side).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace engine {

class Node;

class TutorialOverlay : public Image {
 public:
  static constexpr size_t MaxHoles = 5;

  TutorialOverlay() { color = {0, 0, 0, 0.7f}; }

  float padding = 10;
  float softness = 0.02f;

  void SetHoles(std::vector<Ref<Node>> nodes);
  void AddHole(Node* node);
  void ClearHoles() { holes_.clear(); }

  // The current holes in world (canvas) space, padding included.
  std::vector<Rect> HoleRects() const;
  // Holes of the last late update, for the renderer.
  const std::vector<Rect>& CachedHoleRects() const { return cached_; }

  bool IsRaycastLocationValid(Vec2 world) const override;
  void LateUpdate(float) override { cached_ = HoleRects(); }
  void AddToDrawList(DrawList& list) const override;

 private:
  std::vector<Ref<Node>> holes_;
  std::vector<Rect> cached_;
};

}  // namespace engine
