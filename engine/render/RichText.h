#pragma once
// The rich-text subset of labels: <color=#RRGGBB>, <color=#RRGGBBAA> (or a few colour
// names), <b>, <size=N>, each closed by its </tag>. Tags nest; each kind keeps its own stack,
// so a close tag ends the latest open tag of its kind. Anything that is not a well-formed tag
// of the subset (an unknown tag, a bad value, a close tag with nothing open, a '<' with no '>')
// is text and drawn as it stands. Tags still open at the end apply to the end.
#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RichTextStyle {
  SDL_Color color{255, 255, 255, 255};
  bool bold = false;
  int size = 28;
};

struct RichTextSpan {
  std::string text;
  RichTextStyle style;
};

class RichText {
 public:
  static constexpr int MaxSize = 400;

  // Spans in order; neighbours with the same style are merged; empty spans are dropped.
  static std::vector<RichTextSpan> Parse(std::string_view text, const RichTextStyle& base);
  // The text without its tags (what is drawn).
  static std::string StripTags(std::string_view text);
  // Code points drawn by the text, tags not counted.
  static size_t VisibleLength(std::string_view text);
  // The text cut after n drawn code points, keeping the tags met before the cut, so a typed
  // rich text shows its colours while it is typed and never shows half a tag.
  static std::string VisiblePrefix(std::string_view text, size_t n);
};

}  // namespace engine
