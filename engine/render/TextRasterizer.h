#pragma once
// Lays out and rasterizes labels: rich-text spans split into text and emoji runs, wrapped
// inside a width (CJK between any two characters, other scripts at spaces, closing
// punctuation kept on its line), aligned, with an optional outline. The result is a
// straight-alpha ARGB8888 surface the caller uploads and caches.
#include <SDL.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/SurfacePtr.h"
#include "engine/render/TextRunSplitter.h"
#include "engine/render/TextStyle.h"

namespace engine {

class FontLibrary;

struct TextPiece {
  std::string text;  // for an emoji piece, one emoji cluster
  RunFace face = RunFace::Text;
  int x = 0;         // from the line's left edge
  int width = 0;
  int size = 0;
  bool bold = false;
  SDL_Color color{};
};

struct TextLine {
  std::vector<TextPiece> pieces;
  int x = 0;         // left edge after alignment
  int y = 0;         // top edge
  int width = 0;     // without trailing spaces
  int ascent = 0;
  int descent = 0;
  int Height() const { return ascent + descent; }
};

struct TextLayout {
  std::vector<TextLine> lines;
  int width = 0;     // widest line
  int height = 0;
};

struct RasterizedText {
  SurfacePtr surface;  // null when nothing is drawn (empty text or no face)
  int width = 0;       // surface size, outline margin included
  int height = 0;
  int padding = 0;     // outline margin on each side
  int textWidth = 0;   // measured size of the text itself
  int textHeight = 0;
  int lineCount = 0;
};

class TextRasterizer {
 public:
  explicit TextRasterizer(FontLibrary& fonts);

  TextLayout Layout(std::string_view text, const TextStyle& style);
  RasterizedText Rasterize(std::string_view text, const TextStyle& style);
  // The measured size of the text (no outline margin).
  SDL_Point Measure(std::string_view text, const TextStyle& style);

  // Where to draw a rasterized label so that its text sits in the box with the alignment
  // (the text may overflow the box; the rectangle then reaches outside it).
  static SDL_Rect PlaceInBox(const RasterizedText& text, const SDL_Rect& box, HorizontalAlign horizontal,
                             VerticalAlign vertical);
  static std::string CacheKey(std::string_view text, const TextStyle& style);
  // Emoji are drawn this many ems tall, centred on the ideographs.
  static constexpr float EmojiEm = 1.15f;
  // Longest side of a label surface (what textures can hold everywhere); beyond it the label
  // is cut.
  static constexpr int MaxSurfaceSide = 8192;

  FontLibrary& Fonts() { return fonts_; }

 private:
  struct Unit;
  int MeasureText(const std::string& text, int size, bool bold);
  int EmojiWidth(const std::string& cluster, int size);
  void LineMetrics(int size, bool bold, int* ascent, int* descent);
  TextLine BuildLine(const std::vector<Unit>& units, size_t begin, size_t end, int baseSize);

  FontLibrary& fonts_;
  TextRunSplitter splitter_;
  std::unordered_map<std::string, int> widthCache_;
};

}  // namespace engine
