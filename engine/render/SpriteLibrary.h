#pragma once
// Turns sprite names into pixels at the size asked: PNGs from the sprites folder (decoded
// once, resampled per size) and drawn cards and shapes (drawn at each size, so they stay
// sharp). A name the manifest does not have, a broken entry or an unreadable PNG draws a
// visible placeholder (a magenta and grey checker card with a "?"), logged once per name.
// Results are not cached here: the texture cache keeps them per name and size.
#include <SDL.h>

#include <map>
#include <set>
#include <string>

#include "engine/render/SpriteManifest.h"
#include "engine/render/SurfacePtr.h"

namespace engine {

class TextRasterizer;

class SpriteLibrary {
 public:
  explicit SpriteLibrary(TextRasterizer& text);

  // The sprites folder of the source tree.
  static std::string DefaultFolder();
  bool LoadFolder(const std::string& folder) { return manifest_.LoadFolder(folder); }
  SpriteManifest& Manifest() { return manifest_; }

  // A usable entry (not missing, not broken).
  bool Has(const std::string& name) const;
  // Whether the sprite, drawn square, looks the same at any turn about its centre (a circle of
  // one colour or with a radial gradient), so a turning one can be drawn without turning it.
  bool LooksTheSameTurned(const std::string& name) const;
  // The size a sprite is drawn at when no size is asked: the PNG's pixels, or the entry's
  // "size" (default 128 x 128 for cards).
  SDL_Point NativeSize(const std::string& name);
  // The sprite at the pixel size (a non-positive size means the native one).
  SurfacePtr Rasterize(const std::string& name, int width, int height);
  static std::string CacheKey(const std::string& name, int width, int height);

  // The placeholder drawing, alone.
  SurfacePtr Placeholder(int width, int height);

 private:
  SDL_Surface* SourceImage(const SpriteEntry& entry);  // decoded PNG, null when unreadable
  SurfacePtr DrawCard(const SpriteEntry& entry, int width, int height);
  SurfacePtr DrawShape(const SpriteEntry& entry, int width, int height);
  SurfacePtr DrawPicture(const SpriteEntry& entry, int width, int height);
  void ReportOnce(const std::string& name, const std::string& message);

  TextRasterizer& text_;
  SpriteManifest manifest_;
  std::map<std::string, SurfacePtr> images_;
  std::set<std::string> unreadable_;
  std::set<std::string> reported_;
};

}  // namespace engine
