/*
 * Looks a name up in the manifest, picks a drawing routine by the entry's kind and hands back a
 * new surface. Rasterize is the entry point: it settles the size first, then goes to the decoded
 * PNG, to DrawCard, DrawShape or DrawPicture, or to Placeholder when nothing usable is found.
 * Decoded PNGs stay in a map at their native size, next to a set of names that failed to decode,
 * so both outcomes are remembered between calls. The drawn kinds are described in native pixels
 * and scaled on a copy of the style, which leaves the manifest entry unchanged for the next size.
 */
#include "engine/render/SpriteLibrary.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SdlColor.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SurfaceOps.h"
#include "engine/render/TextRasterizer.h"

namespace engine {
namespace {

// Pixel sizes of the drawn pieces relative to the native size, so a sprite drawn twice as
// large has every part twice as large.
float ScaleFromNative(SDL_Point native, int width, int height) {
  // Compares short sides, so stretching along one axis does not thicken the parts: native 128x64
  // drawn at 256x128 gives 128 / 64 = 2, but at 256x64 it gives 1. The inner max keeps a zero
  // native side from dividing by zero.
  const int nativeMin = std::max(1, std::min(native.x, native.y));
  return static_cast<float>(std::min(width, height)) / nativeMin;
}

// A label that fits the width: the text at the size, or smaller until it fits (not below
// a legible minimum, where it is left to overflow).
RasterizedText FitLabel(TextRasterizer& text, const std::string& label, int size, int width, SDL_Color color,
                        int outline) {
  TextStyle style;
  style.color = color;
  style.bold = true;
  style.horizontalAlign = HorizontalAlign::Center;
  style.richText = false;
  style.outline = outline;
  style.outlineColor = SDL_Color{30, 30, 30, 220};
  // Each pass renders the text again about a tenth smaller: 20, 18, 16, 14, 12, 10, 9, 8. Integer
  // division lowers any size above 8, so the loop is sure to reach the exit at 8.
  for (int s = size;; s = std::max(8, s * 9 / 10)) {
    style.fontSize = s;
    RasterizedText out = text.Rasterize(label, style);
    if (out.textWidth <= width || s <= 8) return out;
  }
}

}  // namespace

// Only a reference is kept, so the rasterizer must outlive this library; its fonts are also
// reached through it for emoji.
SpriteLibrary::SpriteLibrary(TextRasterizer& text) : text_(text) {}

std::string SpriteLibrary::DefaultFolder() { return std::string(GAME_SOURCE_DIR) + "/assets/sprites"; }

bool SpriteLibrary::LooksTheSameTurned(const std::string& name) const {
  const SpriteEntry* entry = manifest_.Find(name);
  // A vertical or horizontal gradient has a direction that a turn would show, so those circles do
  // not qualify.
  return entry && entry->kind == SpriteKind::Shape && entry->shape.kind == ShapeKind::Circle &&
         (entry->shape.gradient == GradientKind::None || entry->shape.gradient == GradientKind::Radial);
}

bool SpriteLibrary::Has(const std::string& name) const {
  const SpriteEntry* entry = manifest_.Find(name);
  // Faulty entries stay in the manifest as Broken, so finding the name is not enough. The PNG
  // itself is not opened here: an entry with an unreadable image still counts as present.
  return entry && entry->kind != SpriteKind::Broken;
}

std::string SpriteLibrary::CacheKey(const std::string& name, int width, int height) {
  // The free-form name comes last, after a size made of numbers, so a "|" inside a name cannot
  // make two keys equal. The size is used as given: 0x0 and the equal native size have different
  // keys.
  return "sprite|" + std::to_string(width) + "x" + std::to_string(height) + "|" + name;
}

void SpriteLibrary::ReportOnce(const std::string& name, const std::string& message) {
  // The insert succeeds only the first time a key is seen, and that result decides whether to log.
  // The key can be narrower than a sprite name: DrawPicture adds the emoji to it, so each missing
  // emoji of a picture gets its own message.
  if (reported_.insert(name).second) Log::Warning(message);
}

SDL_Surface* SpriteLibrary::SourceImage(const SpriteEntry& entry) {
  // The returned pointer is borrowed from images_, so callers must not free it.
  if (auto it = images_.find(entry.name); it != images_.end()) return it->second.get();
  if (unreadable_.count(entry.name)) return nullptr;
  SDL_Surface* loaded = IMG_Load(entry.pngPath.c_str());
  SurfacePtr image = SurfaceOps::ToArgb(loaded);
  // The converted image is a surface of its own, so the loaded one is released on both paths; SDL
  // accepts null here when the load failed.
  SDL_FreeSurface(loaded);
  if (!image) {
    // Remembering the failure stops later draws from going back to the disk for the same file.
    unreadable_.insert(entry.name);
    ReportOnce(entry.name, "sprite '" + entry.name + "' (declared in '" + entry.manifestFile + "'): cannot read '" +
                               entry.pngPath + "': " + IMG_GetError() + "; drawing the placeholder");
    return nullptr;
  }
  // Taken before the move, which leaves image empty.
  SDL_Surface* raw = image.get();
  images_[entry.name] = std::move(image);
  return raw;
}

SDL_Point SpriteLibrary::NativeSize(const std::string& name) {
  const SpriteEntry* entry = manifest_.Find(name);
  if (entry && entry->kind == SpriteKind::Png) {
    // Asking for the size may decode the PNG. If that fails, control drops to the default card
    // size at the end, which then sizes the placeholder.
    if (SDL_Surface* image = SourceImage(*entry)) return SDL_Point{image->w, image->h};
  } else if (entry && entry->kind != SpriteKind::Broken) {
    return entry->nativeSize;
  }
  return SDL_Point{SpriteManifest::DefaultCardSize, SpriteManifest::DefaultCardSize};
}

SurfacePtr SpriteLibrary::Rasterize(const std::string& name, int width, int height) {
  // One non-positive side replaces both: 64x0 becomes the full native size, not 64 wide in
  // proportion.
  if (width <= 0 || height <= 0) {
    const SDL_Point native = NativeSize(name);
    width = native.x;
    height = native.y;
  }
  const SpriteEntry* entry = manifest_.Find(name);
  if (!entry) {
    ReportOnce(name, "sprite '" + name + "' is not in the sprites manifest; drawing the placeholder");
    return Placeholder(width, height);
  }
  switch (entry->kind) {
    case SpriteKind::Png: {
      SDL_Surface* image = SourceImage(*entry);
      if (!image) return Placeholder(width, height);
      // At the decoded size no resampling is needed, so the pixels keep their sharpness.
      if (image->w == width && image->h == height) return SurfaceOps::ToArgb(image);
      return SurfaceOps::Resize(image, width, height);
    }
    case SpriteKind::Card: return DrawCard(*entry, width, height);
    case SpriteKind::Shape: return DrawShape(*entry, width, height);
    case SpriteKind::Picture: return DrawPicture(*entry, width, height);
    case SpriteKind::Broken: break;  // reported when the manifest was read
  }
  return Placeholder(width, height);
}

SurfacePtr SpriteLibrary::DrawShape(const SpriteEntry& entry, int width, int height) {
  SurfacePtr out = MakeArgbSurface(width, height);
  if (!out) return out;
  ShapeStyle style = entry.shape;
  const float scale = ScaleFromNative(entry.nativeSize, width, height);
  // A negative radius is the manifest's mark for "not given", not a length. It passes through
  // unscaled so the painter can still recognise it.
  if (style.radius >= 0) style.radius *= scale;
  style.border *= scale;
  style.softness *= scale;
  ShapePainter::Paint(out.get(), SDL_Rect{0, 0, width, height}, style);
  return out;
}

SurfacePtr SpriteLibrary::DrawPicture(const SpriteEntry& entry, int width, int height) {
  SurfacePtr out = MakeArgbSurface(width, height);
  if (!out) return out;
  const float sx = static_cast<float>(width) / std::max(1, entry.nativeSize.x);
  const float sy = static_cast<float>(height) / std::max(1, entry.nativeSize.y);
  // Positions stretch per axis, but radii, borders and softness need one factor. A 100x100 picture
  // drawn at 200x150 has sx 2 and sy 1.5, so lengths grow by 1.5.
  const float lengthScale = std::min(sx, sy);
  FontLibrary& fonts = text_.Fonts();
  for (const PictureLayer& layer : entry.layers) {
    // The edges are rounded, not the widths, so touching layers still touch. At sx 1.5, layers
    // 0..5 and 5..10 become 0..8 and 8..15; rounding each width of 7.5 to 8 would push the second
    // one to 16. The minimum of 1 below keeps a thin layer from vanishing.
    const int left = static_cast<int>(std::lround(layer.rect.x * sx));
    const int top = static_cast<int>(std::lround(layer.rect.y * sy));
    const int right = static_cast<int>(std::lround((layer.rect.x + layer.rect.w) * sx));
    const int bottom = static_cast<int>(std::lround((layer.rect.y + layer.rect.h) * sy));
    const SDL_Rect area{left, top, std::max(1, right - left), std::max(1, bottom - top)};
    if (layer.isShape) {
      ShapeStyle style = layer.shape;
      if (style.radius >= 0) style.radius *= lengthScale;
      style.border *= lengthScale;
      style.softness *= lengthScale;
      // The painter takes no opacity, so it is multiplied into the alpha of the three colours:
      // alpha 200 at opacity 0.5 becomes 100.
      if (layer.opacity < 1) {
        for (SDL_Color* c : {&style.color, &style.color2, &style.borderColor})
          c->a = static_cast<Uint8>(std::lround(c->a * layer.opacity));
      }
      ShapePainter::Paint(out.get(), area, style);
      continue;
    }
    SDL_Surface* bitmap = fonts.EmojiBitmap(layer.emoji);
    // The size test also protects the divisions below, which use the bitmap's width and height.
    if (!bitmap || bitmap->w <= 0 || bitmap->h <= 0) {
      ReportOnce(entry.name + "|" + layer.emoji, "sprite '" + entry.name + "' (declared in '" + entry.manifestFile +
                                                     "'): no emoji for '" + layer.emoji + "'; the layer is left out");
      continue;
    }
    // Fitted inside the layer's rectangle, in proportion, centred.
    int emojiHeight = area.h;
    // Compares the proportions by cross-multiplying, in 64 bits so large sizes do not overflow.
    // For a 40x60 area and a 100x100 bitmap, 6000 > 4000, so the height drops from 60 to 40 and
    // the width fits.
    if (static_cast<long long>(emojiHeight) * bitmap->w > static_cast<long long>(area.w) * bitmap->h)
      emojiHeight = std::max(1, static_cast<int>(static_cast<long long>(area.w) * bitmap->h / bitmap->w));
    SDL_Surface* emoji = fonts.EmojiAtHeight(layer.emoji, emojiHeight);
    if (!emoji) continue;
    // Declared outside the branch because emoji may point into it until the compositing below. If
    // mirroring fails, the unflipped emoji is drawn.
    SurfacePtr mirrored;
    if (layer.flip) {
      mirrored = SurfaceOps::MirrorHorizontally(emoji);
      if (mirrored) emoji = mirrored.get();
    }
    const Uint8 opacity = static_cast<Uint8>(std::lround(255 * std::clamp(layer.opacity, 0.0f, 1.0f)));
    SurfaceOps::CompositeOver(out.get(), emoji, area.x + (area.w - emoji->w) / 2, area.y + (area.h - emoji->h) / 2,
                              opacity);
  }
  return out;
}

SurfacePtr SpriteLibrary::DrawCard(const SpriteEntry& entry, int width, int height) {
  SurfacePtr out = MakeArgbSurface(width, height);
  if (!out) return out;
  const CardLook& card = entry.card;
  const float scale = ScaleFromNative(entry.nativeSize, width, height);
  const int shortSide = std::min(width, height);
  if (card.shape != ShapeKind::None) {
    ShapeStyle body;
    body.kind = card.shape;
    // -1 stays unscaled, as in DrawShape, and is tested again when the sheen's radius is chosen.
    body.radius = card.radius >= 0 ? card.radius * scale : -1;
    // Lit from above: lighter top, darker bottom, and a darker rim that reads as an edge.
    body.gradient = GradientKind::Vertical;
    body.color = ShadeColor(card.color, 0.16f);
    body.color2 = ShadeColor(card.color, -0.12f);
    body.border = std::max(1.0f, shortSide * 0.035f);
    body.borderColor = ShadeColor(card.color, -0.38f);
    body.borderColor.a = static_cast<Uint8>(card.color.a * 0.9f);
    ShapePainter::Paint(out.get(), SDL_Rect{0, 0, width, height}, body);
    // A faint sheen on the upper half.
    ShapeStyle sheen;
    sheen.kind = card.shape;
    // Clears the rim and a small gap. A 128 pixel card has a border of 4.48 and a gap of 5.12, so
    // the inset is 10 and the sheen covers 108x54.
    const int inset = static_cast<int>(std::ceil(body.border + shortSide * 0.04f));
    SDL_Rect sheenArea{inset, inset, width - 2 * inset, (height - 2 * inset) / 2};
    // Taking the inset off the radius keeps the inner corners parallel to the outer ones: a body
    // radius of 12 with inset 10 leaves 2.
    sheen.radius = body.radius >= 0 ? std::max(0.0f, body.radius - inset) : ShapePainter::DefaultRadius(width, height) - inset;
    sheen.gradient = GradientKind::Vertical;
    // The sheen fades with the card: 56 when it is opaque, 28 at alpha 128.
    sheen.color = SDL_Color{255, 255, 255, static_cast<Uint8>(56 * card.color.a / 255)};
    sheen.color2 = SDL_Color{255, 255, 255, 0};
    sheen.softness = 1.5f;
    if (card.shape == ShapeKind::Circle) {
      // The top of a circle is narrower than its box, so the sheen takes the middle three fifths
      // of the width instead.
      sheenArea = SDL_Rect{width / 5, inset, width * 3 / 5, height * 2 / 5};
    }
    // On very small cards the insets use up the area, even below zero, so the sheen is skipped.
    if (sheenArea.w > 4 && sheenArea.h > 4) ShapePainter::Paint(out.get(), sheenArea, sheen);
  }
  // Layout: the emoji centred in the area above the label.
  int labelTop = height;
  RasterizedText label;
  if (!card.label.empty()) {
    // Sizes follow the height: at 128 the label starts at 22 with an outline of 2, and has 117
    // pixels of width to fit.
    const int labelSize = std::max(8, static_cast<int>(std::lround(height * 0.17f)));
    const int outline = std::clamp(static_cast<int>(std::lround(labelSize / 12.0f)), 1, TextStyle::MaxOutline);
    label = FitLabel(text_, card.label, labelSize, static_cast<int>(width * 0.92f), SDL_Color{255, 255, 255, 255}, outline);
    if (label.surface) {
      labelTop = height - label.textHeight - static_cast<int>(height * 0.06f);
      const SDL_Rect place = TextRasterizer::PlaceInBox(label, SDL_Rect{0, labelTop, width, label.textHeight},
                                                        HorizontalAlign::Center, VerticalAlign::Top);
      SurfaceOps::CompositeOver(out.get(), label.surface.get(), place.x, place.y);
    }
  }
  const float fill = card.shape == ShapeKind::None ? 0.92f : 0.62f;
  const int areaHeight = label.surface ? labelTop : height;
  // Without a label a 128 pixel card with a body gives 79. With labelTop at 95, the smaller of
  // 79.36 and 77.9 wins, giving 77.
  int emojiHeight = static_cast<int>(std::min(shortSide * fill, areaHeight * (label.surface ? 0.82f : fill)));
  // The text face draws a symbol, or an emoji when there is no emoji face for it.
  auto drawSymbol = [&](const std::string& symbol) {
    TextStyle style;
    style.fontSize = std::max(8, emojiHeight * 5 / 4);
    style.bold = true;
    style.horizontalAlign = HorizontalAlign::Center;
    style.richText = false;
    style.outline = std::clamp(emojiHeight / 24, 1, TextStyle::MaxOutline);
    style.outlineColor = SDL_Color{30, 30, 30, 200};
    RasterizedText mark = text_.Rasterize(symbol, style);
    if (!mark.surface) return;
    const SDL_Rect place = TextRasterizer::PlaceInBox(mark, SDL_Rect{0, 0, width, areaHeight}, HorizontalAlign::Center,
                                                      VerticalAlign::Middle);
    SurfaceOps::CompositeOver(out.get(), mark.surface.get(), place.x, place.y);
  };
  if (!card.emoji.empty() && emojiHeight > 0) {
    FontLibrary& fonts = text_.Fonts();
    SDL_Surface* bitmap = fonts.EmojiBitmap(card.emoji);
    if (bitmap) {
      // Keep the emoji inside the width as well.
      const int maxWidth = static_cast<int>(width * fill);
      // Wide emoji are limited by width: with maxWidth 79, a 200x100 bitmap at height 79 would be
      // 158 wide, so the height becomes 39.
      if (emojiHeight * bitmap->w / bitmap->h > maxWidth) emojiHeight = maxWidth * bitmap->h / bitmap->w;
      if (SDL_Surface* emoji = fonts.EmojiAtHeight(card.emoji, std::max(1, emojiHeight))) {
        const int top = label.surface ? (areaHeight - emoji->h) / 2 + static_cast<int>(height * 0.03f)
                                      : (height - emoji->h) / 2;
        SurfaceOps::CompositeOver(out.get(), emoji, (width - emoji->w) / 2, top);
      }
    } else {
      drawSymbol(card.emoji);
    }
  } else if (!card.symbol.empty() && emojiHeight > 0) {
    drawSymbol(card.symbol);
  }
  return out;
}

SurfacePtr SpriteLibrary::Placeholder(int width, int height) {
  // Sizes below 1 are raised so there is something to draw; the real size is then read back for
  // the code below.
  SurfacePtr out = MakeArgbSurface(std::max(1, width), std::max(1, height));
  if (!out) return out;
  width = out->w;
  height = out->h;
  const int shortSide = std::min(width, height);
  const int cell = std::max(2, shortSide / 4);
  const float radius = shortSide * 0.12f;
  SDL_LockSurface(out.get());
  for (int y = 0; y < height; ++y) {
    // Rows are pitch bytes apart, which can be more than width * 4, so the row start is found in
    // bytes.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + static_cast<size_t>(y) * out->pitch);
    for (int x = 0; x < width; ++x) {
      // Measured at the pixel's centre, negative inside the box. The next line turns it into edge
      // smoothing: -0.5 or less is full coverage, 0 is half, 0.5 or more is none.
      const float distance =
          ShapePainter::RoundedBoxDistance(x + 0.5f - width / 2.0f, y + 0.5f - height / 2.0f, width / 2.0f, height / 2.0f, radius);
      const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
      if (coverage <= 0) continue;
      const bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
      const Uint32 color = magenta ? 0xFF00FF : 0x8C8C8C;
      // Coverage goes into the top byte as alpha, with the colour left at full strength: half
      // coverage gives alpha 128.
      row[x] = (static_cast<Uint32>(std::lround(255 * coverage)) << 24) | color;
    }
  }
  SDL_UnlockSurface(out.get());
  TextStyle style;
  style.fontSize = std::max(6, shortSide * 3 / 5);
  style.bold = true;
  style.richText = false;
  style.outline = shortSide >= 24 ? 2 : 1;
  style.outlineColor = SDL_Color{20, 20, 20, 255};
  RasterizedText mark = text_.Rasterize("?", style);
  // If the "?" cannot be rendered, the checker alone is still returned.
  if (mark.surface) {
    const SDL_Rect place = TextRasterizer::PlaceInBox(mark, SDL_Rect{0, 0, width, height}, HorizontalAlign::Center,
                                                      VerticalAlign::Middle);
    SurfaceOps::CompositeOver(out.get(), mark.surface.get(), place.x, place.y);
  }
  return out;
}

}  // namespace engine
