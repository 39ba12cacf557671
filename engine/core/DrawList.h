#pragma once
// The frame's draw list. Walking the active node tree, the renderer asks every enabled
// component of each node to add itself (Component::AddToDrawList): graphics add what they draw,
// other components change how their node and its subtree are drawn. The list knows the node it
// is on, so every graphic fills its node's rectangle; a new kind of drawable adds these pieces
// and needs no change to the renderer.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class SpriteFillMethod { Horizontal, Vertical, Radial360 };

// A sprite of the sprites manifest (an empty name: a plain rectangle of the colour).
struct SpriteDraw {
  const std::string* sprite = nullptr;  // the component's own, read while this frame is drawn
  Color color = Color::White();
  bool preserveAspect = false;          // fit inside the rectangle without stretching
  // Only the filled part is drawn. Origins: Horizontal 0 = left, 1 = right; Vertical 0 =
  // bottom, 1 = top; Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.
  float fill = 1;  // 0..1
  SpriteFillMethod fillMethod = SpriteFillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
};

// A text label.
struct LabelDraw {
  const void* owner = nullptr;        // keeps its rasterised label from frame to frame
  const std::string* text = nullptr;  // read while this frame is drawn
  Color color = Color::White();
  int fontSize = 32;
  int alignment = 4;  // 0..8: upper left, upper centre, upper right, middle left, ... lower right
  bool wrap = true;   // break lines at the rectangle's width
  float lineSpacing = 1;
  bool richText = true;
  bool bold = false;
  bool outline = false;
  Color outlineColor = Color::Black();
  float outlineWidth = 2;
  bool bestFit = false;  // shrink down to minFontSize until the text fits
  int minFontSize = 10;
  bool balanceLines = false;  // wrapped lines as even as their number allows
};

// A dim with soft-edged holes.
struct DimDraw {
  Color color = Color::White();
  const std::vector<Rect>* holes = nullptr;  // world (canvas) rectangles, read this frame
  float softness = 0;  // how far the dim fades in around a hole, a share of its smaller side
};

class DrawList {
 public:
  virtual ~DrawList() = default;

  // Graphics, drawn in the order they are added, a node's before its children's.
  virtual void AddSprite(const SpriteDraw& sprite) = 0;
  virtual void AddLabel(const LabelDraw& label) = 0;
  virtual void AddDim(const DimDraw& dim) = 0;

  // How the node's graphics and its subtree are drawn, whatever the order of its components.
  // Alphas multiply (ignoreAbove drops the ones from above the node).
  virtual void MultiplyAlpha(float alpha, bool ignoreAbove) = 0;
  // The subtree scaled about the node's pivot and tinted; the first one of a node counts.
  virtual void ScaleAndTint(float scale, Color tint) = 0;
  // The children drawn only inside the node's rectangle.
  virtual void ClipChildren() = 0;
};

}  // namespace engine
