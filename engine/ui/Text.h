#pragma once
// A text label over the node's rectangle. The renderer reads text (or Runs() when richText is
// on), fontSize, EffectiveColor(), alignment, wrap (break lines at the rect's width; off = one
// line per '\n', overflowing), lineSpacing (a multiple of the font's line height), bold,
// outline / outlineColor / outlineWidth, bestFit / minFontSize (shrink the size until the
// text fits the rect) and balanceLines (wrapped lines of even lengths). Labels take no pointer hits unless raycastTarget is set.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// A stretch of text with one style. size 0 = the component's fontSize; hasColor false = the
// component's colour.
struct TextRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  bool hasColor = false;
  Color color;
  int size = 0;
  bool operator==(const TextRun&) const = default;
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  int fontSize = 32;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool richText = true;
  bool wrap = true;
  float lineSpacing = 1;
  bool bold = false;
  bool outline = false;
  Color outlineColor = Color::Black();
  float outlineWidth = 2;
  bool bestFit = false;
  int minFontSize = 10;
  // With wrap: lines broken as evenly as the same number of lines allows, so no line is left
  // with a word or two while the one above it is full.
  bool balanceLines = false;

  // The text split into styled runs. With richText on, the tags <b>, <i>, <color=#RRGGBB[AA]>
  // or <color=name>, <size=N> and their closing tags are understood; anything else, and a
  // closing tag that closes nothing, stays as written.
  std::vector<TextRun> Runs() const;
  // The text without the understood tags.
  std::string PlainText() const;

  static std::vector<TextRun> ParseRichText(const std::string& text);

  void AddToDrawList(DrawList& list) const override;
};

}  // namespace engine
