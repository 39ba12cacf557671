#pragma once
// How a label is drawn: size, colour, alignment, wrapping, spacing, rich text and outline.
#include <SDL.h>

#include <string>

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  int fontSize = 28;                      // pixels per em
  SDL_Color color{255, 255, 255, 255};
  bool bold = false;
  HorizontalAlign horizontalAlign = HorizontalAlign::Left;
  VerticalAlign verticalAlign = VerticalAlign::Top;
  int wrapWidth = 0;                      // pixels; 0 keeps each paragraph on one line
  float lineSpacing = 1.0f;               // times the natural line height
  bool richText = true;
  int outline = 0;                        // pixels, 0 to 3
  SDL_Color outlineColor{24, 24, 24, 230};

  static constexpr int MaxOutline = 3;

  // Everything that changes the rasterized pixels (not the vertical alignment, which only
  // moves the label inside its box).
  std::string CacheKey() const;
};

}  // namespace engine
