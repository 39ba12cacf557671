/*
 * Splits rich text into styled runs and hands the label to the draw list. ParseRichText scans the
 * string once and keeps a stack of open tags. Pending characters are flushed as a run just before
 * that stack changes, so a run has the style that was in force while its characters were read.
 * Runs and PlainText build on this, while AddToDrawList passes on the raw string with the
 * settings.
 */
#include "engine/ui/Text.h"

#include <charconv>
#include <string_view>

#include "engine/core/DrawList.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/BindHelpers.h"

namespace engine {

namespace {
const bool registered = ComponentRegistry::Register<Text>("Text", [](Text& t, FieldBinder& f) {
  f.Field("text", t.text);
  f.Field("fontSize", t.fontSize);
  f.Field("color", t.color);
  f.Field("raycastTarget", t.raycastTarget);
  BindEnum(f, "alignment", t.alignment,
           {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
            "LowerCenter", "LowerRight"});
  f.Field("richText", t.richText);
  f.Field("wrap", t.wrap);
  f.Field("lineSpacing", t.lineSpacing);
  f.Field("bold", t.bold);
  f.Field("outline", t.outline);
  f.Field("outlineColor", t.outlineColor);
  f.Field("outlineWidth", t.outlineWidth);
  f.Field("bestFit", t.bestFit);
  f.Field("minFontSize", t.minFontSize);
  f.Field("balanceLines", t.balanceLines);
});

// The match is exact and case-sensitive; out is left alone when no name fits.
bool NamedColor(std::string_view name, Color& out) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static const Named table[] = {
      {"white", {1, 1, 1, 1}},       {"black", {0, 0, 0, 1}},      {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},    {"blue", {0, 0, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.65f, 0, 1}},  {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
  };
  for (const auto& n : table)
    if (n.name == name) {
      out = n.color;
      return true;
    }
  return false;
}

enum class TagKind { Bold, Italic, Color, Size };

struct OpenTag {
  TagKind kind;
  Color color;
  int size = 0;
};

// Reads a tag body ("b", "/color", "size=40"); false when it is not one we understand.
bool ParseTag(std::string_view body, bool& closing, OpenTag& tag) {
  closing = !body.empty() && body[0] == '/';
  if (closing) body.remove_prefix(1);
  std::string_view name = body, value;
  if (size_t eq = body.find('='); eq != std::string_view::npos) {
    name = body.substr(0, eq);
    value = body.substr(eq + 1);
    // A closing tag takes no value, so "/size=40" is refused and stays in the text.
    if (closing) return false;
  }
  if (name == "b" && value.empty()) {
    tag.kind = TagKind::Bold;
    return true;
  }
  if (name == "i" && value.empty()) {
    tag.kind = TagKind::Italic;
    return true;
  }
  if (name == "color") {
    tag.kind = TagKind::Color;
    if (closing) return true;
    // Strips one pair of matching quotes. The size check keeps a lone quote from counting as both
    // the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    return (value.starts_with('#') && Color::FromHex(value, tag.color)) || NamedColor(value, tag.color);
  }
  if (name == "size") {
    tag.kind = TagKind::Size;
    if (closing) return true;
    int size = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The whole value must be a positive number that fits an int: "40px" stops before its end, an
    // empty value or an overflow sets error, and 0 is refused.
    if (error != std::errc() || end != value.data() + value.size() || size <= 0) return false;
    tag.size = size;
    return true;
  }
  return false;
}
}  // namespace

std::vector<TextRun> Text::ParseRichText(const std::string& text) {
  std::vector<TextRun> runs;
  std::vector<OpenTag> open;
  std::string current;

  auto style = [&] {
    TextRun run;
    // Tags are applied from the outermost to the innermost, so the last opened colour or size
    // wins, while bold and italic add up.
    for (const OpenTag& t : open) {
      switch (t.kind) {
        case TagKind::Bold: run.bold = true; break;
        case TagKind::Italic: run.italic = true; break;
        case TagKind::Color: run.hasColor = true; run.color = t.color; break;
        case TagKind::Size: run.size = t.size; break;
      }
    }
    return run;
  };
  auto flush = [&] {
    if (current.empty()) return;
    TextRun run = style();
    run.text = std::move(current);
    // A moved-from string has unspecified content, so it is emptied explicitly before new
    // characters are added.
    current.clear();
    if (!runs.empty()) {
      TextRun& last = runs.back();
      // Run equality includes the text, so the probe borrows the last run's text to compare the
      // style alone. Neighbours of equal style merge: an empty bold pair between "a" and "c"
      // yields the single run "ac".
      TextRun probe = run;
      probe.text = last.text;
      if (probe == last) {
        last.text += run.text;
        return;
      }
    }
    runs.push_back(std::move(run));
  };

  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i + 1);
      // Without a closing bracket the '<' is an ordinary character.
      if (close != std::string::npos) {
        std::string_view body(text.data() + i + 1, close - i - 1);
        bool closing = false;
        OpenTag tag{};
        bool consumed = false;
        if (ParseTag(body, closing, tag)) {
          if (!closing) {
            flush();
            open.push_back(tag);
            consumed = true;
          } else {
            // A closing tag ends the innermost open tag of its kind; one that closes nothing
            // is text.
            for (size_t k = open.size(); k-- > 0 && !consumed;)
              if (open[k].kind == tag.kind) {
                // Flushed before the erase, so the text ahead of the closing tag keeps its style.
                // The erased tag need not be the last one: bold, italic, then a closing bold
                // leaves italic open.
                flush();
                open.erase(open.begin() + static_cast<long>(k));
                consumed = true;
              }
          }
        }
        if (consumed) {
          i = close + 1;
          continue;
        }
      }
    }
    // A tag that is not understood gives up just its '<' here. The scan resumes right behind it,
    // so a real tag that starts before the same '>' is still found.
    current += text[i++];
  }
  // Writes out the text after the last tag; tags never closed apply up to the end.
  flush();
  return runs;
}

std::vector<TextRun> Text::Runs() const {
  if (!richText) {
    if (text.empty()) return {};
    TextRun run;
    run.text = text;
    return {run};
  }
  return ParseRichText(text);
}

std::string Text::PlainText() const {
  std::string out;
  for (const TextRun& r : Runs()) out += r.text;
  return out;
}

void Text::AddToDrawList(DrawList& list) const {
  LabelDraw draw;
  draw.owner = this;
  // Passes the address of the string, not a copy, so this component must outlive the use of the
  // draw.
  draw.text = &text;
  draw.color = color;
  draw.fontSize = fontSize;
  // Passed as a number, from 0 for UpperLeft to 8 for LowerRight, so the order of the enum
  // matters.
  draw.alignment = static_cast<int>(alignment);
  draw.wrap = wrap;
  draw.lineSpacing = lineSpacing;
  draw.richText = richText;
  draw.bold = bold;
  draw.outline = outline;
  draw.outlineColor = outlineColor;
  draw.outlineWidth = outlineWidth;
  draw.bestFit = bestFit;
  draw.minFontSize = minFontSize;
  draw.balanceLines = balanceLines;
  list.AddLabel(draw);
}

}  // namespace engine
