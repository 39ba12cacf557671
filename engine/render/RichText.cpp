/*
 * Turns tagged label text into styled spans, plain text or a shortened text that still carries
 * tags. The public functions work through a Scanner, which finds the tags, has ParseTag check them
 * and tracks the colours, bolds and sizes still open. It hands out the text between tags piece by
 * piece, and the state changes between pieces, so a callback that needs the style must ask
 * Current() while it is being called. A tag that fails a check stays in the text, so bad input
 * gives literal characters rather than an error.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/render/SdlColor.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

enum class TagKind { OpenColor, CloseColor, OpenBold, CloseBold, OpenSize, CloseSize };

struct Tag {
  TagKind kind;
  SDL_Color color{};
  int size = 0;
};

std::string Lower(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative values other than EOF, and UTF-8 bytes above 127 are
  // negative where char is signed, hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Unquote(std::string_view value) {
  // The size check keeps a lone quote, which is both front and back, from being taken as a pair. A
  // value whose quotes differ comes back unchanged and then fails to parse.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

std::optional<SDL_Color> ParseColorValue(std::string_view value) {
  value = Unquote(value);
  SDL_Color color;
  if (ParseHexColor(value, &color)) return color;
  struct Named { const char* name; SDL_Color color; };
  static const Named names[] = {
      {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},     {"red", {255, 0, 0, 255}},
      {"green", {0, 128, 0, 255}},     {"blue", {0, 0, 255, 255}},    {"yellow", {255, 255, 0, 255}},
      {"orange", {255, 165, 0, 255}},  {"grey", {128, 128, 128, 255}}, {"gray", {128, 128, 128, 255}},
  };
  const std::string lower = Lower(value);
  for (const auto& named : names)
    if (lower == named.name) return named.color;
  return std::nullopt;
}

std::optional<int> ParseSizeValue(std::string_view value) {
  value = Unquote(value);
  // Four characters at most keep the sum below within 9999, so it cannot overflow; the range check
  // then turns 401 away. Leading zeros count as characters: 0028 gives 28, but 00028 is refused.
  if (value.empty() || value.size() > 4) return std::nullopt;
  int size = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    size = size * 10 + (c - '0');
  }
  if (size < 1 || size > RichText::MaxSize) return std::nullopt;
  return size;
}

// The tag written between '<' and '>' (body excludes the brackets), if it is one of ours.
std::optional<Tag> ParseTag(std::string_view body) {
  if (body.empty()) return std::nullopt;
  const std::string lower = Lower(body);
  if (lower == "b") return Tag{TagKind::OpenBold};
  if (lower == "/b") return Tag{TagKind::CloseBold};
  if (lower == "/color") return Tag{TagKind::CloseColor};
  if (lower == "/size") return Tag{TagKind::CloseSize};
  const size_t equals = body.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  // Neither side of the equals sign is trimmed, so a space before it becomes part of the name and
  // the tag stays text.
  const std::string name = Lower(body.substr(0, equals));
  const std::string_view value = body.substr(equals + 1);
  if (name == "color") {
    if (auto color = ParseColorValue(value)) {
      Tag tag{TagKind::OpenColor};
      tag.color = *color;
      return tag;
    }
  } else if (name == "size") {
    if (auto size = ParseSizeValue(value)) {
      Tag tag{TagKind::OpenSize};
      tag.size = *size;
      return tag;
    }
  }
  return std::nullopt;
}

// Walks the text, calling onText(bytes) for drawn text and onTag(tag, source) for each
// accepted tag. The stacks decide whether a close tag is accepted.
class Scanner {
 public:
  explicit Scanner(const RichTextStyle& base) : base_(base) {}

  // literalStart marks the first byte not yet handed out, i the byte being looked at. A refused
  // '<' moves only i, so it goes out later with the text around it. Pieces are views into text, so
  // a callback that keeps one must copy it. Nothing resets the stacks: a second Run on the same
  // Scanner would start inside the tags the first left open.
  template <typename OnText, typename OnTag>
  void Run(std::string_view text, OnText onText, OnTag onTag) {
    size_t literalStart = 0;
    size_t i = 0;
    while (i < text.size()) {
      if (text[i] != '<') { ++i; continue; }
      const size_t close = text.find('>', i + 1);
      // Without a '>' from here on, no later '<' can be closed either, so the rest is literal.
      if (close == std::string_view::npos) break;
      const std::string_view body = text.substr(i + 1, close - i - 1);
      // A '<' inside the candidate means this '<' is text and the next one may open a tag.
      if (body.find('<') != std::string_view::npos) { ++i; continue; }
      auto tag = ParseTag(body);
      // Acceptable has to come before Apply, which pops without looking: pop_back on an empty
      // vector is undefined.
      if (!tag || !Acceptable(*tag)) { ++i; continue; }
      // The text before the tag is drawn in the style from before the tag.
      if (i > literalStart) onText(text.substr(literalStart, i - literalStart));
      Apply(*tag);
      onTag(text.substr(i, close - i + 1));
      i = close + 1;
      literalStart = i;
    }
    if (literalStart < text.size()) onText(text.substr(literalStart));
  }

  RichTextStyle Current() const {
    RichTextStyle style = base_;
    if (!colors_.empty()) style.color = colors_.back();
    // Tags can only add bold: with a bold base, closing a bold tag does not make the text regular.
    if (boldDepth_ > 0) style.bold = true;
    if (!sizes_.empty()) style.size = sizes_.back();
    return style;
  }

 private:
  // A close tag needs an open tag of its kind.
  bool Acceptable(const Tag& tag) const {
    switch (tag.kind) {
      case TagKind::CloseColor: return !colors_.empty();
      case TagKind::CloseBold: return boldDepth_ > 0;
      case TagKind::CloseSize: return !sizes_.empty();
      default: return true;
    }
  }

  void Apply(const Tag& tag) {
    switch (tag.kind) {
      case TagKind::OpenColor: colors_.push_back(tag.color); break;
      case TagKind::OpenBold: ++boldDepth_; break;
      case TagKind::OpenSize: sizes_.push_back(tag.size); break;
      case TagKind::CloseColor: colors_.pop_back(); break;
      case TagKind::CloseBold: --boldDepth_; break;
      case TagKind::CloseSize: sizes_.pop_back(); break;
    }
  }

  RichTextStyle base_;
  std::vector<SDL_Color> colors_;
  // A count rather than a flag, so after two nested open tags the first close leaves the text
  // bold.
  int boldDepth_ = 0;
  std::vector<int> sizes_;
};

bool SameStyle(const RichTextStyle& a, const RichTextStyle& b) {
  return a.color == b.color && a.bold == b.bold && a.size == b.size;
}

}  // namespace

std::vector<RichTextSpan> RichText::Parse(std::string_view text, const RichTextStyle& base) {
  std::vector<RichTextSpan> spans;
  Scanner scanner(base);
  scanner.Run(
      text,
      [&](std::string_view piece) {
        const RichTextStyle style = scanner.Current();
        // Joins pieces split by tags that changed nothing: "a", an empty bold pair and "c" give
        // one span, "ac".
        if (!spans.empty() && SameStyle(spans.back().style, style)) {
          spans.back().text.append(piece);
        } else {
          spans.push_back(RichTextSpan{std::string(piece), style});
        }
      },
      [](std::string_view) {});
  return spans;
}

std::string RichText::StripTags(std::string_view text) {
  std::string out;
  Scanner scanner(RichTextStyle{});
  scanner.Run(text, [&](std::string_view piece) { out.append(piece); }, [](std::string_view) {});
  return out;
}

size_t RichText::VisibleLength(std::string_view text) { return Utf8Length(StripTags(text)); }

std::string RichText::VisiblePrefix(std::string_view text, size_t n) {
  std::string out;
  size_t remaining = n;
  bool done = false;
  Scanner scanner(RichTextStyle{});
  scanner.Run(
      text,
      [&](std::string_view piece) {
        // Run has no early exit, so pieces after the cut still arrive here and are ignored.
        if (done) return;
        const size_t length = Utf8Length(piece);
        // With n = 3, a bold "Hi" fits and leaves 1; the " you" after it has 4 code points, so
        // only its space is kept.
        if (length <= remaining) {
          out.append(piece);
          remaining -= length;
        } else {
          out.append(Utf8Prefix(piece, remaining));
          remaining = 0;
          done = true;
        }
      },
      [&](std::string_view tag) {
        // Tags right after the cut are dropped: they would style nothing.
        if (!done && (remaining > 0 || (tag.size() > 1 && tag[1] == '/'))) out.append(tag);
      });
  return out;
}

}  // namespace engine

