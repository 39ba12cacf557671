/*
 * Breaks styled text into lines, measures them and draws them with emoji onto one transparent
 * surface. Layout does the main work: it turns the text into units, measures these, picks the line
 * ends and has BuildLine join units into positioned pieces. Measure returns just the size of that
 * layout, while Rasterize draws its pieces and adds the outline, and PlaceInBox later positions
 * the result. Text widths are remembered in a cache shared by all calls on the same object.
 */
#include "engine/render/TextRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RichText.h"
#include "engine/render/SurfaceOps.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {
constexpr size_t MaxCachedWidths = 8192;

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Where the emoji sits: centred on the ideograph box, which spans from 0.12 em below the
// baseline to 0.88 em above it.
int EmojiHeightFor(int size) { return std::max(1, static_cast<int>(std::lround(size * TextRasterizer::EmojiEm))); }
// The box's middle lies (0.88 - 0.12) / 2 = 0.38 em above the baseline, and half the emoji's
// height goes on top. Size 50 with an emoji 60 high gives 19 + 30 = 49.
int EmojiAscentFor(int size) {
  return static_cast<int>(std::lround(0.38 * size + EmojiHeightFor(size) / 2.0));
}
}  // namespace

// One thing the line breaker places: a word, a CJK character, an emoji, a run of spaces, or
// a newline, in one style.
struct TextRasterizer::Unit {
  std::string text;
  RunFace face = RunFace::Text;
  int size = 0;
  bool bold = false;
  SDL_Color color{};
  // Filled in by Layout's measuring pass; a newline keeps 0.
  int width = 0;
  bool isSpace = false;
  bool isNewline = false;
  bool breakAnywhere = false;
  bool noBreakBefore = false;
  bool noBreakAfter = false;
  bool forcedBreakBefore = false;  // a piece of a word too long for the width
};

TextRasterizer::TextRasterizer(FontLibrary& fonts) : fonts_(fonts), splitter_(fonts) {}

int TextRasterizer::MeasureText(const std::string& text, int size, bool bold) {
  if (text.empty()) return 0;
  // The letter ends the number, so size 2 with text "4" ("2r4") cannot be confused with size 24
  // ("24r").
  std::string key = std::to_string(size) + (bold ? "b" : "r") + text;
  if (auto it = widthCache_.find(key); it != widthCache_.end()) return it->second;
  TTF_Font* font = fonts_.TextFont(size, bold);
  int width = 0, height = 0;
  // A missing font or a failed measurement counts as width 0, and that 0 is cached like any other
  // result.
  if (!font || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) width = 0;
  // A full cache is emptied as a whole; later calls simply measure again.
  if (widthCache_.size() >= MaxCachedWidths) widthCache_.clear();
  widthCache_.emplace(std::move(key), width);
  return width;
}

// Scales the bitmap's width to the emoji height for this size, keeping proportions: a 136 x 128
// bitmap at height 60 is 64 wide. Without a bitmap the emoji takes no room.
int TextRasterizer::EmojiWidth(const std::string& cluster, int size) {
  SDL_Surface* bitmap = fonts_.EmojiBitmap(cluster);
  if (!bitmap) return 0;
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(bitmap->w) * EmojiHeightFor(size) / bitmap->h)));
}

// Both results are distances from the baseline; SDL_ttf reports the descent as a negative number,
// so its sign is turned.
void TextRasterizer::LineMetrics(int size, bool bold, int* ascent, int* descent) {
  if (TTF_Font* font = fonts_.TextFont(size, bold)) {
    *ascent = TTF_FontAscent(font);
    *descent = -TTF_FontDescent(font);
    return;
  }
  // Without a text face keep the proportions of the CJK face so emoji-only lines still fit.
  *ascent = static_cast<int>(std::lround(size * 1.16));
  *descent = static_cast<int>(std::lround(size * 0.29));
}

// Builds the line from units begin up to but not including end. An empty range gives a line
// without pieces that still has the height of the base size, which is how blank lines keep their
// room.
TextLine TextRasterizer::BuildLine(const std::vector<Unit>& units, size_t begin, size_t end, int baseSize) {
  TextLine line;
  // Trailing spaces take no room at the end of a line.
  while (end > begin && (units[end - 1].isSpace || units[end - 1].isNewline)) --end;
  for (size_t i = begin; i < end; ++i) {
    const Unit& unit = units[i];
    if (unit.isNewline) continue;
    // Neighbouring text of one style becomes a single string, so it is measured and drawn as a
    // whole, kerning included. Its width can therefore differ from the sum of the unit widths.
    const bool joins = !line.pieces.empty() && unit.face == RunFace::Text && line.pieces.back().face == RunFace::Text &&
                       line.pieces.back().size == unit.size && line.pieces.back().bold == unit.bold &&
                       SameColor(line.pieces.back().color, unit.color);
    if (joins) {
      line.pieces.back().text += unit.text;
    } else {
      TextPiece piece;
      piece.text = unit.text;
      piece.face = unit.face;
      piece.size = unit.size;
      piece.bold = unit.bold;
      piece.color = unit.color;
      line.pieces.push_back(std::move(piece));
    }
  }
  int x = 0;
  int ascent = 0, descent = 0;
  if (line.pieces.empty()) LineMetrics(baseSize, false, &ascent, &descent);
  for (TextPiece& piece : line.pieces) {
    piece.x = x;
    piece.width = piece.face == RunFace::Emoji ? EmojiWidth(piece.text, piece.size)
                                               : MeasureText(piece.text, piece.size, piece.bold);
    x += piece.width;
    int a, d;
    LineMetrics(piece.size, piece.bold, &a, &d);
    ascent = std::max(ascent, a);
    descent = std::max(descent, d);
  }
  line.width = x;
  line.ascent = ascent;
  line.descent = descent;
  return line;
}

// Runs in stages that build on each other: spans, units, unit widths, line breaks, then positions.
// The font size is clamped for the base style and again for each span, as markup can change it.
TextLayout TextRasterizer::Layout(std::string_view text, const TextStyle& style) {
  const int baseSize = std::clamp(style.fontSize, FontLibrary::MinSize, FontLibrary::MaxSize);
  RichTextStyle base{style.color, style.bold, baseSize};
  std::vector<RichTextSpan> spans;
  if (style.richText)
    spans = RichText::Parse(text, base);
  else
    spans.push_back(RichTextSpan{std::string(text), base});

  // Units, in order.
  std::vector<Unit> units;
  for (const RichTextSpan& span : spans) {
    const int size = std::clamp(span.style.size, FontLibrary::MinSize, FontLibrary::MaxSize);
    // Starting each span closed keeps differently styled text in separate units. A word that
    // changes style halfway still stays on one line, because canBreakBefore finds no break between
    // two plain word units.
    bool wordOpen = false;  // the last unit is a word of this span still taking letters
    for (TextCluster& cluster : splitter_.Clusters(span.text)) {
      if (cluster.face == RunFace::None) continue;
      const bool isWordPart = cluster.face == RunFace::Text && !cluster.isSpace && !cluster.isNewline &&
                              !cluster.breakAnywhere && !cluster.noBreakBefore && !cluster.noBreakAfter;
      // Spaces also leave wordOpen set, so that a run of them becomes one unit: "ab  cd" gives
      // "ab", two spaces and "cd". An open word or run implies that units is not empty.
      const bool spaceRun = cluster.isSpace && !units.empty() && units.back().isSpace && wordOpen;
      if ((isWordPart && wordOpen && !units.back().isSpace) || spaceRun) {
        units.back().text += cluster.text;
        continue;
      }
      Unit unit;
      unit.text = std::move(cluster.text);
      unit.face = cluster.face;
      unit.size = size;
      unit.bold = span.style.bold;
      unit.color = span.style.color;
      unit.isSpace = cluster.isSpace;
      unit.isNewline = cluster.isNewline;
      unit.breakAnywhere = cluster.breakAnywhere;
      unit.noBreakBefore = cluster.noBreakBefore;
      unit.noBreakAfter = cluster.noBreakAfter;
      units.push_back(std::move(unit));
      wordOpen = isWordPart || cluster.isSpace;
    }
  }
  // Zero, or a negative width taken as zero, turns wrapping off.
  const int wrap = std::max(0, style.wrapWidth);
  // Widths; a word wider than the whole width is cut into characters.
  std::vector<Unit> measured;
  measured.reserve(units.size());
  for (Unit& unit : units) {
    if (unit.isNewline) {
      measured.push_back(std::move(unit));
      continue;
    }
    unit.width = unit.face == RunFace::Emoji ? EmojiWidth(unit.text, unit.size) : MeasureText(unit.text, unit.size, unit.bold);
    if (wrap > 0 && unit.width > wrap && !unit.isSpace && unit.face == RunFace::Text) {
      bool first = true;
      for (const TextCluster& part : splitter_.Clusters(unit.text)) {
        Unit piece = unit;
        piece.text = part.text;
        piece.width = MeasureText(piece.text, piece.size, piece.bold);
        // The first piece keeps the word's normal rules, so the cut does not by itself separate
        // the word from what precedes it; the later ones may start a line.
        piece.forcedBreakBefore = !first;
        if (!first) piece.noBreakBefore = false;
        first = false;
        measured.push_back(std::move(piece));
      }
      continue;
    }
    measured.push_back(std::move(unit));
  }
  units = std::move(measured);

  // Needs k of at least 1. The order of tests matters: a line never starts at a space, a break
  // after a space always wins, and the two prohibitions outrank breakAnywhere.
  auto canBreakBefore = [&](size_t k) {
    const Unit& previous = units[k - 1];
    const Unit& current = units[k];
    if (current.isSpace || current.isNewline) return false;
    if (previous.isSpace) return true;
    if (current.forcedBreakBefore) return true;
    if (current.noBreakBefore || previous.noBreakAfter) return false;
    return previous.breakAnywhere || current.breakAnywhere;
  };

  TextLayout layout;
  size_t start = 0;
  const size_t count = units.size();
  bool afterSoftBreak = false;
  // The second condition lets empty text through once, so the layout has at least one line.
  while (start < count || (start == count && layout.lines.empty())) {
    // Spaces are dropped at the start of a wrapped line but kept after a newline, where they serve
    // as indentation. If nothing else is left, no further line is made.
    if (afterSoftBreak)
      while (start < count && units[start].isSpace) ++start;
    if (start >= count && afterSoftBreak) break;
    // Greedy estimate from unit widths.
    size_t end = start;
    int width = 0;         // up to end, trailing spaces included
    size_t lastBreak = 0;  // 0: none yet on this line
    bool hardBreak = false;
    while (end < count) {
      const Unit& unit = units[end];
      if (unit.isNewline) {
        hardBreak = true;
        break;
      }
      if (end > start && canBreakBefore(end)) lastBreak = end;
      // Spaces may run past the width, since BuildLine trims them. With wrap 100 and units of 60,
      // a 10 wide space and 50, the total of 120 overflows at the third unit, and the line ends
      // before it at lastBreak.
      if (wrap > 0 && !unit.isSpace && end > start && width + unit.width > wrap) {
        if (lastBreak > start) end = lastBreak;
        break;
      }
      width += unit.width;
      ++end;
    }
    if (end == start && end < count && !units[end].isNewline) ++end;  // one unit wider than the width
    // Exact check: the joined pieces may measure a little wider than their parts.
    TextLine line = BuildLine(units, start, end, baseSize);
    // Moves the end back one break at a time until the joined line fits. With no earlier break the
    // line stays too wide. Once the end has moved, the newline no longer follows it, so hardBreak
    // is cleared.
    while (wrap > 0 && line.width > wrap) {
      size_t earlier = 0;
      for (size_t k = end - 1; k > start; --k)
        if (canBreakBefore(k)) {
          earlier = k;
          break;
        }
      if (earlier == 0) break;
      end = earlier;
      hardBreak = false;
      line = BuildLine(units, start, end, baseSize);
    }
    layout.lines.push_back(std::move(line));
    if (end < count && units[end].isNewline && hardBreak) {
      start = end + 1;
      afterSoftBreak = false;
      if (start == count) layout.lines.push_back(BuildLine(units, start, start, baseSize));  // text ends in "\n"
    } else {
      start = end;
      afterSoftBreak = true;
    }
  }
  // Vertical placement and alignment.
  int y = 0;
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    TextLine& line = layout.lines[i];
    line.y = y;
    layout.width = std::max(layout.width, line.width);
    layout.height = y + line.Height();
    y += static_cast<int>(std::lround(line.Height() * std::max(0.0f, style.lineSpacing)));
  }
  // Needs a pass of its own, because the widest line is known only after the loop above.
  for (TextLine& line : layout.lines) {
    switch (style.horizontalAlign) {
      case HorizontalAlign::Left: line.x = 0; break;
      case HorizontalAlign::Center: line.x = (layout.width - line.width) / 2; break;
      case HorizontalAlign::Right: line.x = layout.width - line.width; break;
    }
  }
  if (layout.width == 0) layout.height = 0;  // nothing drawn: an empty label takes no room
  return layout;
}

SDL_Point TextRasterizer::Measure(std::string_view text, const TextStyle& style) {
  const TextLayout layout = Layout(text, style);
  return SDL_Point{layout.width, layout.height};
}

// When there is nothing to draw or no surface can be made, the result has a null surface, but the
// text size and line count are still filled in.
RasterizedText TextRasterizer::Rasterize(std::string_view text, const TextStyle& style) {
  RasterizedText out;
  const TextLayout layout = Layout(text, style);
  out.textWidth = layout.width;
  out.textHeight = layout.height;
  out.lineCount = static_cast<int>(layout.lines.size());
  if (layout.width <= 0 || layout.height <= 0) return out;
  const int padding = std::clamp(style.outline, 0, TextStyle::MaxOutline);
  out.padding = padding;
  out.width = layout.width + 2 * padding;
  out.height = layout.height + 2 * padding;
  if (out.width > MaxSurfaceSide || out.height > MaxSurfaceSide) {
    // No texture could hold it; the part that fits is drawn.
    Log::Warning("text: a label of " + std::to_string(out.width) + " x " + std::to_string(out.height) +
                 " pixels is cut to " + std::to_string(MaxSurfaceSide) + " (text starts \"" +
                 Utf8Prefix(text, 16) + "\")");
    out.width = std::min(out.width, MaxSurfaceSide);
    out.height = std::min(out.height, MaxSurfaceSide);
  }
  out.surface = MakeArgbSurface(out.width, out.height);
  if (!out.surface) return out;
  SDL_Surface* target = out.surface.get();
  for (const TextLine& line : layout.lines) {
    // All pieces of a line share this baseline and each subtracts its own ascent, so mixed sizes
    // stand on one level.
    const int baseline = padding + line.y + line.ascent;
    for (const TextPiece& piece : line.pieces) {
      const int x = padding + line.x + piece.x;
      if (piece.face == RunFace::Emoji) {
        // This surface is not freed here, unlike the one rendered by SDL_ttf below.
        SDL_Surface* emoji = fonts_.EmojiAtHeight(piece.text, EmojiHeightFor(piece.size));
        if (emoji) SurfaceOps::CompositeOver(target, emoji, x, baseline - EmojiAscentFor(piece.size), piece.color.a);
        continue;
      }
      if (piece.text.find_first_not_of(' ') == std::string::npos) continue;
      TTF_Font* font = fonts_.TextFont(piece.size, piece.bold);
      if (!font) continue;
      // Glyphs are rendered opaque and the colour's alpha is applied while compositing, so it
      // counts once and in the same way as for emoji.
      const SDL_Color opaque{piece.color.r, piece.color.g, piece.color.b, 255};
      SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, piece.text.c_str(), opaque);
      if (!rendered) continue;
      SurfaceOps::CompositeOver(target, rendered, x, baseline - TTF_FontAscent(font), piece.color.a);
      SDL_FreeSurface(rendered);
    }
  }
  // Comes last because the ring is made from the alpha of everything drawn; the padding is the
  // free border it needs.
  if (padding > 0) SurfaceOps::AddOutline(target, padding, style.outlineColor);
  return out;
}

// Aligns the bare text, then shifts by the padding, so an outline does not move the letters. Text
// 100 wide with padding 4, centred in a box 200 wide at x 0, gives x = 50 - 4 = 46. Text larger
// than the box sticks out.
SDL_Rect TextRasterizer::PlaceInBox(const RasterizedText& text, const SDL_Rect& box, HorizontalAlign horizontal,
                                    VerticalAlign vertical) {
  int x = box.x, y = box.y;
  switch (horizontal) {
    case HorizontalAlign::Left: break;
    case HorizontalAlign::Center: x += (box.w - text.textWidth) / 2; break;
    case HorizontalAlign::Right: x += box.w - text.textWidth; break;
  }
  switch (vertical) {
    case VerticalAlign::Top: break;
    case VerticalAlign::Middle: y += (box.h - text.textHeight) / 2; break;
    case VerticalAlign::Bottom: y += box.h - text.textHeight; break;
  }
  return SDL_Rect{x - text.padding, y - text.padding, text.width, text.height};
}

std::string TextRasterizer::CacheKey(std::string_view text, const TextStyle& style) {
  std::string key = "text|" + style.CacheKey() + "|";
  key.append(text);
  return key;
}

}  // namespace engine
