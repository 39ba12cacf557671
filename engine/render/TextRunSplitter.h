#pragma once
// Splits text into clusters and runs by the face that draws them. SDL_ttf has no font
// fallback, so each cluster is given to the CJK text face when it has the glyph (or to the
// emoji face when the cluster asks for emoji presentation) and to the emoji face otherwise.
// A cluster is what is drawn as one thing: a code point with its combining marks, or an emoji
// with its variation selector, skin tone, keycap, tags and zero-width-joined parts, or a flag
// (two regional indicators). Joiners and selectors never reach the text face, so they never
// draw boxes; a code point that no face has is dropped.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FontLibrary;

enum class RunFace { Text, Emoji, None };

struct TextCluster {
  std::string text;  // what the face draws (for the text face without selectors and joiners)
  char32_t base = 0;
  RunFace face = RunFace::Text;
  bool isSpace = false;        // a collapsible break opportunity (spaces, tabs, zero-width space)
  bool isNewline = false;
  bool breakAnywhere = false;  // CJK and emoji: a line may break before and after it
  bool noBreakBefore = false;  // closing punctuation stays on the line of what it closes
  bool noBreakAfter = false;   // opening punctuation stays with what it opens
};

// A stretch of text drawn with one face (named apart from the label component's styled runs).
struct FaceRun {
  RunFace face;
  std::string text;
};

class TextRunSplitter {
 public:
  using Provides = std::function<bool(char32_t)>;

  TextRunSplitter(Provides textFace, Provides emojiFace);
  explicit TextRunSplitter(FontLibrary& fonts);

  std::vector<TextCluster> Clusters(std::string_view text) const;
  // Neighbouring clusters of the same face joined; dropped clusters left out.
  std::vector<FaceRun> Runs(std::string_view text) const;

  static bool IsBreakAnywhere(char32_t codePoint);
  static bool PrefersEmoji(char32_t codePoint);

 private:
  Provides textFace_, emojiFace_;
};

}  // namespace engine
