#pragma once
// The sprites manifest: every *.json file of the sprites folder merged, each an object of
// sprite name -> entry. An entry is a PNG ({"png": "path relative to the folder"}), a drawn
// card ({"card": {"emoji" or "symbol", "color", "label", "shape", "radius",
// "size"}}), a drawn shape
// ({"shape": {"type", "color", "color2", "gradient", "radius", "border", "borderColor",
// "softness", "size"}}) or a picture composed of layers drawn in order
// ({"picture": {"size": [w, h], "layers": [{"rect": [x, y, w, h], "shape": {...}},
// {"rect": [...], "emoji": "🐱", "flip": true, "opacity": 0.5}, ...]}}; a layer's rect is in
// the picture's native pixels from its upper-left corner and may reach outside it). Every fault gets one message naming the file, the entry and the
// field; a faulty entry stays known as broken, so drawing it shows the placeholder without a
// second message.
#include <SDL.h>

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/render/ShapePainter.h"

namespace engine {

enum class SpriteKind { Png, Card, Shape, Picture, Broken };

// How a drawn card looks: its emoji or symbol, colour, label and shape.
struct CardLook {
  std::string emoji;
  std::string symbol;  // text drawn big in place of an emoji (white, outlined), e.g. "✕"
  SDL_Color color{255, 255, 255, 255};
  std::string label;
  ShapeKind shape = ShapeKind::Rounded;  // None: the emoji and label alone
  float radius = -1;                     // pixels at the native size; negative: a default
};

// One layer of a picture: a shape filling its rectangle, or an emoji fitted inside it (kept
// in proportion, centred), optionally mirrored and see-through.
struct PictureLayer {
  SDL_FRect rect{0, 0, 0, 0};  // native pixels of the picture, from its upper-left corner
  bool isShape = false;
  ShapeStyle shape;            // radius, border and softness in native pixels
  std::string emoji;
  bool flip = false;           // mirrored left to right
  float opacity = 1;
};

struct SpriteEntry {
  std::string name;
  SpriteKind kind = SpriteKind::Broken;
  std::string manifestFile;  // where it was declared
  std::string pngPath;       // resolved against the manifest's folder
  CardLook card;
  ShapeStyle shape;           // radius, border and softness in pixels at the native size
  std::vector<PictureLayer> layers;  // a picture's, bottom first
  SDL_Point nativeSize{0, 0};  // 0 x 0 for a PNG until it is loaded
};

class SpriteManifest {
 public:
  static constexpr int DefaultCardSize = 128;
  static constexpr int DefaultShapeSize = 64;

  // Loads every *.json file of the folder in file-name order. False when anything was wrong.
  bool LoadFolder(const std::string& folder);
  bool LoadFile(const std::string& path);
  // The same from text; fileName names it in messages, folder resolves PNG paths.
  bool LoadText(const std::string& text, const std::string& fileName, const std::string& folder);

  const SpriteEntry* Find(const std::string& name) const;
  std::vector<std::string> Names() const;
  size_t Size() const { return entries_.size(); }
  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  void Report(const std::string& message);
  // Takes the entries of one parsed file (or reports why the file gave none).
  bool Take(const nlohmann::json& root, const std::string& problem, const std::string& fileName,
            const std::string& folder);

  std::map<std::string, SpriteEntry> entries_;
  std::vector<std::string> errors_;
};

}  // namespace engine
