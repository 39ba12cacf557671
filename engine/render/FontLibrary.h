#pragma once
// The faces labels are drawn with: a CJK text face (regular and bold) and a colour emoji face.
// Font files are looked for at known paths; a face whose file is missing is logged once with
// the paths tried, and text then renders with whatever face exists (or as nothing).
// Fonts are opened per pixel size on first use and kept. Single-threaded (the render thread).
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/SurfacePtr.h"

namespace engine {

struct FontFile {
  std::string path;
  long faceIndex = 0;  // face inside a collection (.ttc)
};

struct FontFiles {
  std::vector<FontFile> regular;  // first existing file wins
  std::vector<FontFile> bold;     // optional: without it bold is synthesised
  std::vector<FontFile> emoji;
};

class FontLibrary {
 public:
  // The colour emoji face is a bitmap font with a single strike of this size: drawn there
  // once per emoji and scaled.
  static constexpr int EmojiStrikeSize = 109;
  static constexpr int MinSize = 1;
  static constexpr int MaxSize = 400;

  // Noto Sans CJK SC (face 2 of the collections) and Noto Color Emoji at the Debian, other
  // Linux and Android paths.
  static FontFiles DefaultFiles();

  explicit FontLibrary(FontFiles files = DefaultFiles());
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool HasTextFace() const { return !regularPath_.empty() || !boldPath_.empty(); }
  bool HasEmojiFace() const { return emojiFont_ != nullptr; }
  // Whether bold comes from a bold file (false: synthesised from the regular face).
  bool HasBoldFile() const { return !boldPath_.empty(); }

  // The text face at a pixel size (clamped to MinSize..MaxSize); null without a text face.
  TTF_Font* TextFont(int size, bool bold);
  // The emoji face at its strike size; null without one.
  TTF_Font* EmojiFont() { return emojiFont_; }

  bool TextFaceProvides(char32_t codePoint);
  bool EmojiFaceProvides(char32_t codePoint);

  // An emoji (a whole cluster: base, modifiers, joined parts) drawn at the strike size;
  // owned by the library. Null when it cannot be drawn.
  SDL_Surface* EmojiBitmap(const std::string& cluster);
  // The same scaled to a height in pixels; owned by the library.
  SDL_Surface* EmojiAtHeight(const std::string& cluster, int height);

 private:
  TTF_Font* Open(const std::string& path, long faceIndex, int size);
  bool FindFile(const std::vector<FontFile>& candidates, const char* role, bool required, std::string* path,
                long* faceIndex);

  std::string regularPath_, boldPath_;
  long regularIndex_ = 0, boldIndex_ = 0;
  TTF_Font* emojiFont_ = nullptr;
  TTF_Font* probeFont_ = nullptr;  // text face used for coverage queries
  std::map<std::pair<int, bool>, TTF_Font*> textFonts_;
  std::map<std::string, SurfacePtr> emojiBitmaps_;
  std::map<std::pair<std::string, int>, SurfacePtr> scaledEmoji_;
  std::set<std::string> failedEmoji_;
  bool ttfReady_ = false;
};

}  // namespace engine
