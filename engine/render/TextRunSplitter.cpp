/*
 * Turns UTF-8 text into clusters, each tagged with the face that draws it and with line-break
 * flags, and merges clusters into runs. The text is decoded once and walked with a single index:
 * newlines and spaces are settled first, then a base code point gathers its modifiers, and what it
 * gathered together with the face lookups decides between text, emoji and none. Runs are built
 * from the clusters, so both follow the same rules. Nothing is kept between calls except the two
 * lookup functions.
 */
#include "engine/render/TextRunSplitter.h"

#include <algorithm>
#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

constexpr char32_t ZeroWidthJoiner = 0x200D;
constexpr char32_t TextSelector = 0xFE0E;
constexpr char32_t EmojiSelector = 0xFE0F;
constexpr char32_t Keycap = 0x20E3;

bool InRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

bool IsRegionalIndicator(char32_t c) { return InRange(c, 0x1F1E6, 0x1F1FF); }
bool IsSkinTone(char32_t c) { return InRange(c, 0x1F3FB, 0x1F3FF); }
bool IsTag(char32_t c) { return InRange(c, 0xE0020, 0xE007F); }
bool IsCombiningMark(char32_t c) {
  // The keycap lies inside 20D0-20FF but is left out, so it is never appended to a text-face
  // cluster: "1" with a keycap that falls back to the text face draws a plain "1".
  return InRange(c, 0x0300, 0x036F) || InRange(c, 0x1AB0, 0x1AFF) || InRange(c, 0x1DC0, 0x1DFF) ||
         (InRange(c, 0x20D0, 0x20FF) && c != Keycap) || InRange(c, 0xFE20, 0xFE2F);
}
// Format characters that draw nothing by themselves.
bool IsInvisible(char32_t c) {
  // The carriage return counts as invisible, so "\r\n" gives one newline cluster.
  return c == ZeroWidthJoiner || c == 0x200C || c == TextSelector || c == EmojiSelector || c == 0xFEFF ||
         c == 0x2060 || c == 0x200E || c == 0x200F || c == '\r' || (c < 0x20 && c != '\n' && c != '\t') ||
         InRange(c, 0xFE00, 0xFE0D) || IsTag(c) || c == 0xE007F;
}

bool IsNoBreakBefore(char32_t c) {
  static const std::u32string set = U"，。、！？；：）」』》〉】〕〗〙〛｝］＞…‥・ー々〜～％,.!?;:)]}%”’";
  return set.find(c) != std::u32string::npos;
}
bool IsNoBreakAfter(char32_t c) {
  static const std::u32string set = U"（「『《〈【〔〖〘〚｛［＜([{“‘";
  return set.find(c) != std::u32string::npos;
}

}  // namespace

bool TextRunSplitter::IsBreakAnywhere(char32_t c) {
  // Closing marks such as 。 (U+3002) fall in the first range too, so a line breaker has to read
  // noBreakBefore and noBreakAfter along with this result.
  return InRange(c, 0x2E80, 0x9FFF) ||    // radicals, CJK punctuation, kana, bopomofo, ideographs
         InRange(c, 0xA960, 0xA97F) ||    // hangul jamo extended
         InRange(c, 0xAC00, 0xD7AF) ||    // hangul syllables
         InRange(c, 0xF900, 0xFAFF) ||    // compatibility ideographs
         InRange(c, 0xFE30, 0xFE4F) ||    // compatibility forms
         InRange(c, 0xFF00, 0xFFEF) ||    // full-width forms
         InRange(c, 0x20000, 0x3FFFF);    // supplementary ideographs
}

bool TextRunSplitter::PrefersEmoji(char32_t c) {
  // Code points below the emoji planes whose default presentation is emoji; the text face may
  // have a plain glyph for some of them, but a game text with "⭐" means the coloured star.
  static const char32_t ranges[][2] = {
      {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE},
      {0x2614, 0x2615}, {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1},
      {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4},
      {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5}, {0x26FA, 0x26FA}, {0x26FD, 0x26FD},
      {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C}, {0x274E, 0x274E},
      {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
      {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55}, {0x1F000, 0x1FAFF},
  };
  // U+2764 (❤) falls between the ranges 2757 and 2795-2797, so it is false here and becomes emoji
  // only through a selector or when the text face lacks it.
  for (const auto& range : ranges)
    if (InRange(c, range[0], range[1])) return true;
  return false;
}

// Both functions must hold a callable, because Clusters calls them without checking and an empty
// std::function throws.
TextRunSplitter::TextRunSplitter(Provides textFace, Provides emojiFace)
    : textFace_(std::move(textFace)), emojiFace_(std::move(emojiFace)) {}

// The lambdas hold a reference to the library, so it must outlive this splitter and its copies.
TextRunSplitter::TextRunSplitter(FontLibrary& fonts)
    : textFace_([&fonts](char32_t c) { return fonts.TextFaceProvides(c); }),
      emojiFace_([&fonts](char32_t c) { return fonts.EmojiFaceProvides(c); }) {}

std::vector<TextCluster> TextRunSplitter::Clusters(std::string_view text) const {
  const std::vector<CodePoint> points = DecodeUtf8(text);
  std::vector<TextCluster> out;
  size_t i = 0;
  while (i < points.size()) {
    const char32_t base = points[i].value;
    const size_t start = i;
    ++i;
    if (base == '\n') {
      TextCluster cluster;
      cluster.text = "\n";
      cluster.base = base;
      cluster.isNewline = true;
      out.push_back(cluster);
      continue;
    }
    // A zero-width space gets empty text: it still offers a break, while Runs skips it as nothing
    // to draw. The face stays at its default, Text.
    if (base == ' ' || base == '\t' || base == 0x200B) {
      TextCluster cluster;
      cluster.text = base == 0x200B ? "" : " ";
      cluster.base = base;
      cluster.isSpace = true;
      out.push_back(cluster);
      continue;
    }
    // Gather what belongs to the base.
    bool asksEmoji = false;   // selectors, skin tones, keycaps, joins and flags mean emoji
    bool asksText = false;
    // Only an emoji base joins with what follows a zero-width joiner.
    const bool emojiBase = emojiFace_(base);
    // Flags pair up from the left: of three regional indicators in a row, the first two form one
    // cluster and the third starts its own.
    if (IsRegionalIndicator(base) && i < points.size() && IsRegionalIndicator(points[i].value)) {
      ++i;
      asksEmoji = true;
    }
    while (i < points.size()) {
      const char32_t next = points[i].value;
      // These are checked before the combining marks, because they also switch the cluster to
      // emoji presentation.
      if (next == EmojiSelector || next == Keycap || IsSkinTone(next) || IsTag(next)) {
        asksEmoji = true;
        ++i;
      } else if (next == TextSelector) {
        asksText = true;
        ++i;
      } else if (IsCombiningMark(next) || InRange(next, 0xFE00, 0xFE0D)) {
        // Marks and the other variation selectors join the cluster without influencing the choice
        // of face.
        ++i;
      } else if (emojiBase && next == ZeroWidthJoiner && i + 1 < points.size() && !IsInvisible(points[i + 1].value) &&
                 points[i + 1].value != '\n' && points[i + 1].value != ' ') {
        asksEmoji = true;
        // Skips the joiner and the part after it, then keeps looping so that the new part can
        // bring its own skin tone, selector or further joiner. For woman, joiner, laptop, the
        // index goes from the joiner to just after the laptop. A joiner with nothing usable behind
        // it ends the loop and is dropped later as a stray base.
        i += 2;
      } else {
        break;
      }
    }
    if (IsInvisible(base) || IsCombiningMark(base)) continue;  // stray selector, joiner or mark
    TextCluster cluster;
    cluster.base = base;
    // A text selector outweighs every emoji request in the cluster, but it is only a preference:
    // the emoji face is still used below when the text face has no glyph.
    const bool wantsEmoji = !asksText && (asksEmoji || PrefersEmoji(base));
    if (wantsEmoji && emojiFace_(base)) {
      cluster.face = RunFace::Emoji;
    } else if (textFace_(base)) {
      cluster.face = RunFace::Text;
    } else if (emojiFace_(base)) {
      cluster.face = RunFace::Emoji;
    } else {
      // The cluster is still returned, so callers of Clusters must check for None themselves.
      cluster.face = RunFace::None;
    }
    if (cluster.face == RunFace::Emoji) {
      // The emoji face gets the source bytes unchanged, selectors and joiners included. A heart
      // with its emoji selector is two code points of 3 bytes at offsets 0 and 3, so the copy
      // covers bytes 0 to 6.
      const size_t begin = points[start].offset;
      const size_t end = points[i - 1].offset + points[i - 1].length;
      cluster.text = std::string(text.substr(begin, end - begin));
      cluster.breakAnywhere = true;
    } else {
      // The text face gets the base and its combining marks, never selectors or joined parts.
      AppendUtf8(cluster.text, base);
      for (size_t k = start + 1; k < i; ++k) {
        const char32_t part = points[k].value;
        // Marks after a joiner belong to the joined part, which is not drawn here, so they must
        // not land on the base.
        if (part == ZeroWidthJoiner) break;
        if (IsCombiningMark(part)) AppendUtf8(cluster.text, part);
      }
      cluster.breakAnywhere = IsBreakAnywhere(base);
    }
    // Only the base is looked up, so gathered marks never change the wrapping flags.
    cluster.noBreakBefore = IsNoBreakBefore(base);
    cluster.noBreakAfter = IsNoBreakAfter(base);
    out.push_back(std::move(cluster));
  }
  return out;
}

std::vector<FaceRun> TextRunSplitter::Runs(std::string_view text) const {
  std::vector<FaceRun> runs;
  for (const TextCluster& cluster : Clusters(text)) {
    if (cluster.face == RunFace::None || cluster.text.empty()) continue;
    // Spaces and newlines carry the Text face, so they split emoji: "⭐⭐" is one run, while "⭐ ⭐"
    // is three.
    if (!runs.empty() && runs.back().face == cluster.face)
      runs.back().text += cluster.text;
    else
      runs.push_back(FaceRun{cluster.face, cluster.text});
  }
  return runs;
}

}  // namespace engine
