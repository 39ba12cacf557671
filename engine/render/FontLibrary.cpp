/*
 * Finds the text and emoji font files, opens them on demand and keeps the fonts and emoji pictures
 * it makes. The constructor settles which files are usable by opening a trial font, and later
 * calls rely on the paths it leaves set. Text fonts are cached by size and boldness. Emoji pass
 * through two caches, first the bitmap at strike size, then copies scaled from it, and callers
 * receive bare pointers into those caches.
 */
#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/SurfaceOps.h"

namespace engine {
namespace {
// Bounds for the glyph caches: an emoji bitmap is about 70 KB at the strike size.
constexpr size_t MaxEmojiBitmaps = 256;
constexpr size_t MaxScaledEmoji = 1024;
}  // namespace

FontFiles FontLibrary::DefaultFiles() {
  FontFiles files;
  const char* cjkDirectories[] = {"/usr/share/fonts/opentype/noto", "/usr/share/fonts/noto-cjk",
                                  "/usr/share/fonts/google-noto-cjk", "/usr/share/fonts/opentype/noto-cjk",
                                  "/system/fonts"};
  // Regular and bold are separate lists searched on their own, so the two may come from different
  // directories.
  for (const char* directory : cjkDirectories) {
    files.regular.push_back({std::string(directory) + "/NotoSansCJK-Regular.ttc", 2});
    files.bold.push_back({std::string(directory) + "/NotoSansCJK-Bold.ttc", 2});
  }
  // Single-face Simplified Chinese builds, as some systems ship them.
  files.regular.push_back({"/usr/share/fonts/opentype/noto/NotoSansSC-Regular.otf", 0});
  files.bold.push_back({"/usr/share/fonts/opentype/noto/NotoSansSC-Bold.otf", 0});
  const char* emojiPaths[] = {"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
                              "/usr/share/fonts/noto/NotoColorEmoji.ttf",
                              "/usr/share/fonts/google-noto-emoji/NotoColorEmoji.ttf",
                              "/usr/share/fonts/noto-emoji/NotoColorEmoji.ttf", "/system/fonts/NotoColorEmoji.ttf"};
  for (const char* path : emojiPaths) files.emoji.push_back({path, 0});
  return files;
}

FontLibrary::FontLibrary(FontFiles files) {
  // If this fails the paths and fonts stay empty, so later queries find no face, and the
  // destructor skips TTF_Quit.
  if (TTF_Init() != 0) {
    Log::Error(std::string("fonts: SDL_ttf could not start: ") + TTF_GetError());
    return;
  }
  ttfReady_ = true;
  FindFile(files.regular, "text", true, &regularPath_, &regularIndex_);
  FindFile(files.bold, "bold text", false, &boldPath_, &boldIndex_);
  std::string emojiPath;
  long emojiIndex = 0;
  if (FindFile(files.emoji, "colour emoji", true, &emojiPath, &emojiIndex))
    emojiFont_ = Open(emojiPath, emojiIndex, EmojiStrikeSize);
  // A file that exists but does not open is dropped, so the other face can stand in.
  if (!regularPath_.empty()) {
    // The trial font is an ordinary entry of textFonts_, which owns it; probeFont_ merely points
    // at it.
    probeFont_ = TextFont(32, false);
    if (!probeFont_) {
      regularPath_.clear();
      // Drops the null just remembered for this size. Left in place, it would be returned for
      // regular text at 32 even when the bold file can stand in.
      textFonts_.clear();
    }
  }
  // The bold face answers coverage queries only when no regular face opened.
  if (!probeFont_ && !boldPath_.empty()) {
    probeFont_ = TextFont(32, true);
    if (!probeFont_) {
      boldPath_.clear();
      textFonts_.clear();
    }
  }
}

FontLibrary::~FontLibrary() {
  scaledEmoji_.clear();
  emojiBitmaps_.clear();
  // This closes probeFont_ as well, so it must not be closed separately. All fonts have to be
  // closed before TTF_Quit.
  for (auto& [key, font] : textFonts_)
    if (font) TTF_CloseFont(font);
  if (emojiFont_) TTF_CloseFont(emojiFont_);
  if (ttfReady_) TTF_Quit();
}

bool FontLibrary::FindFile(const std::vector<FontFile>& candidates, const char* role, bool required,
                           std::string* path, long* faceIndex) {
  std::string tried;
  for (const FontFile& candidate : candidates) {
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate.path, error)) {
      *path = candidate.path;
      *faceIndex = candidate.faceIndex;
      // Existence is all that is checked; whether the font opens is found out later. The outputs
      // are written on success only.
      return true;
    }
    if (!tried.empty()) tried += ", ";
    tried += candidate.path;
  }
  if (candidates.empty()) tried = "(no paths given)";
  if (required)
    Log::Error(std::string("fonts: no ") + role + " font file found (tried " + tried + "); labels draw without it");
  else
    Log::Info(std::string("fonts: no ") + role + " font file found (tried " + tried + "); using a synthesised style");
  return false;
}

TTF_Font* FontLibrary::Open(const std::string& path, long faceIndex, int size) {
  TTF_Font* font = TTF_OpenFontIndex(path.c_str(), size, faceIndex);
  // A collection may lack the wanted face, so face 0 is tried before giving up, and only the
  // second failure is logged.
  if (!font && faceIndex != 0) font = TTF_OpenFontIndex(path.c_str(), size, 0);
  if (!font) Log::Error("fonts: cannot open " + path + ": " + TTF_GetError());
  return font;
}

TTF_Font* FontLibrary::TextFont(int size, bool bold) {
  if (!ttfReady_) return nullptr;
  // Clamped before the key is made, so sizes 400 and 1000 share one font.
  size = std::clamp(size, MinSize, MaxSize);
  const auto key = std::make_pair(size, bold);
  if (auto it = textFonts_.find(key); it != textFonts_.end()) return it->second;
  TTF_Font* font = nullptr;
  // A bold file serves bold text, the regular file serves the rest with bold synthesised, and a
  // lone bold file also serves regular text.
  if (bold && !boldPath_.empty()) {
    font = Open(boldPath_, boldIndex_, size);
  } else if (!regularPath_.empty()) {
    font = Open(regularPath_, regularIndex_, size);
    // Size and boldness together pick a separate font object, so this style does not leak into
    // regular text of the same size.
    if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  } else if (!boldPath_.empty()) {
    font = Open(boldPath_, boldIndex_, size);
  }
  if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // A failure is remembered as null so a broken file is reported once, not per label.
  textFonts_[key] = font;
  return font;
}

// Coverage belongs to the face and not to the size, so one open font can answer for all sizes.
bool FontLibrary::TextFaceProvides(char32_t codePoint) {
  return probeFont_ && TTF_GlyphIsProvided32(probeFont_, codePoint) != 0;
}

bool FontLibrary::EmojiFaceProvides(char32_t codePoint) {
  return emojiFont_ && TTF_GlyphIsProvided32(emojiFont_, codePoint) != 0;
}

namespace {
// SDL_ttf hands colour glyphs over as FreeType draws them, with premultiplied alpha; everything
// here is straight alpha, and premultiplied edges would show as a dark fringe.
void Unpremultiply(SDL_Surface* surface) {
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const Uint32 pixel = row[x];
      const Uint32 alpha = pixel >> 24;
      // Zero alpha would divide by zero below, and full alpha leaves the colour unchanged.
      if (alpha == 0 || alpha == 255) continue;
      // Adding half of alpha rounds to nearest: a channel of 64 at alpha 128 becomes (16320 + 64)
      // / 128 = 128. The cap handles channels larger than their alpha.
      auto channel = [&](int shift) { return std::min<Uint32>(255, (((pixel >> shift) & 0xFF) * 255 + alpha / 2) / alpha); };
      row[x] = (alpha << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}
}  // namespace

SDL_Surface* FontLibrary::EmojiBitmap(const std::string& cluster) {
  if (!emojiFont_ || cluster.empty()) return nullptr;
  if (auto it = emojiBitmaps_.find(cluster); it != emojiBitmaps_.end()) return it->second.get();
  // Failures live in their own set, which survives the emptying of the bitmap cache, so a cluster
  // that cannot be drawn is tried and logged once.
  if (failedEmoji_.count(cluster)) return nullptr;
  // A full cache is emptied whole, which frees every bitmap handed out before. A returned pointer
  // is therefore good only until a later call adds another emoji; the same holds for the scaled
  // cache.
  if (emojiBitmaps_.size() >= MaxEmojiBitmaps) emojiBitmaps_.clear();
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(emojiFont_, cluster.c_str(), SDL_Color{255, 255, 255, 255});
  SurfacePtr bitmap = SurfaceOps::ToArgb(rendered);
  SDL_FreeSurface(rendered);
  if (!bitmap) {
    failedEmoji_.insert(cluster);
    Log::Warning("fonts: cannot draw emoji '" + cluster + "': " + TTF_GetError());
    return nullptr;
  }
  // Done once, before the bitmap is stored; a second pass over the same pixels would brighten the
  // edges.
  Unpremultiply(bitmap.get());
  // Taken before the move, which leaves bitmap empty.
  SDL_Surface* raw = bitmap.get();
  emojiBitmaps_[cluster] = std::move(bitmap);
  return raw;
}

SDL_Surface* FontLibrary::EmojiAtHeight(const std::string& cluster, int height) {
  if (height <= 0) return nullptr;
  const auto key = std::make_pair(cluster, height);
  if (auto it = scaledEmoji_.find(key); it != scaledEmoji_.end()) return it->second.get();
  SDL_Surface* bitmap = EmojiBitmap(cluster);
  if (!bitmap) return nullptr;
  // Emptying this cache leaves the strike-size bitmap alone, so the pointer just fetched can still
  // be scaled below.
  if (scaledEmoji_.size() >= MaxScaledEmoji) scaledEmoji_.clear();
  // Keeps the proportions: a 136 x 128 bitmap at height 32 becomes 34 wide. The minimum of 1 keeps
  // very narrow results from vanishing.
  const int width = std::max(1, static_cast<int>(std::lround(static_cast<double>(bitmap->w) * height / bitmap->h)));
  SurfacePtr scaled = SurfaceOps::Resize(bitmap, width, height);
  SDL_Surface* raw = scaled.get();
  // The result is stored even when it is null, so a failed resize is not tried again until the
  // cache is emptied.
  scaledEmoji_[key] = std::move(scaled);
  return raw;
}

}  // namespace engine
