/*
 * Lays out and rasterizes text, then checks line breaks, sizes, alignment, outlines and colours by
 * comparing measurements and probing pixels. Layout gives lines made of pieces, Rasterize turns
 * the same text and style into a surface, and several cases use positions from the first to find
 * pixels in the second. That works as long as the outline margin is zero or added by hand.
 * Expected widths are mostly measured in the test or kept loose, so they don't hang on exact glyph
 * sizes. The last cases build their own FontLibrary with absent or unreadable files to see what
 * still draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RenderTestSupport.h"
#include "engine/render/RichText.h"
#include "engine/render/TextRunSplitter.h"
#include "engine/render/Utf8.h"

using namespace engine;
using rendertest::Text;

namespace {

std::string LineText(const TextLine& line) {
  std::string out;
  for (const TextPiece& piece : line.pieces) out += piece.text;
  return out;
}

// Joins the lines with nothing between them, so newlines and spaces dropped at a break don't
// reappear. Comparing the result with the source works for text that has neither at its breaks.
std::string AllText(const TextLayout& layout) {
  std::string out;
  for (const TextLine& line : layout.lines) out += LineText(line);
  return out;
}

// Several tests measure with a default TextStyle and wrap with this helper, so they rely on 28
// being the size in both.
TextStyle Wrapped(int width, int size = 28) {
  TextStyle style;
  style.fontSize = size;
  style.wrapWidth = width;
  return style;
}

// Has no spaces, so the laid-out lines must join up to exactly this text. The commas and full
// stops give the rule for closing punctuation something to act on.
const char* Story = "很久很久以前，在一个美丽的小镇上，住着一位勤劳的年轻人。他每天都努力工作，梦想着有一天能买下海边的别墅。";

class CjkWrapWidths : public ::testing::TestWithParam<int> {};

TEST_P(CjkWrapWidths, LinesFitTheWidthAndLoseNoCharacter) {
  const int width = GetParam();
  const TextLayout layout = Text().Layout(Story, Wrapped(width));
  // With a single line the check for greedy filling below would have nothing to compare.
  ASSERT_GT(layout.lines.size(), 1u);
  for (const TextLine& line : layout.lines) EXPECT_LE(line.width, width) << LineText(line);
  EXPECT_EQ(AllText(layout), Story);
  EXPECT_LE(layout.width, width);
  // Filled greedily: adding the next line's first character would not have fitted (two
  // characters' slack allows for closing punctuation that is pushed along).
  for (size_t i = 0; i + 1 < layout.lines.size(); ++i)
    EXPECT_GT(layout.lines[i].width + 3 * 28, width) << "line " << i << " is short";
}

// The slack for a greedy line is 3 * 28 = 84 pixels: at width 300 a line other than the last must
// be wider than 216, at width 90 wider than 6. The narrow widths therefore mainly test the upper
// limit and the wide ones the filling.
INSTANTIATE_TEST_SUITE_P(Widths, CjkWrapWidths, ::testing::Values(90, 157, 300, 533));

TEST(TextLayout, ClosingPunctuationNeverStartsALine) {
  TextRunSplitter splitter(rendertest::Fonts());
  // 49 widths from 60 to 396 move the breaks through the story, so that punctuation marks land at
  // the edge of a line at some of them.
  for (int width = 60; width <= 400; width += 7) {
    const TextLayout layout = Text().Layout(Story, Wrapped(width));
    for (size_t i = 1; i < layout.lines.size(); ++i) {
      const auto clusters = splitter.Clusters(LineText(layout.lines[i]));
      ASSERT_FALSE(clusters.empty());
      EXPECT_FALSE(clusters.front().noBreakBefore) << "width " << width << ": " << LineText(layout.lines[i]);
    }
  }
}

TEST(TextLayout, LatinWrapsAtSpacesOnly) {
  // The width fits "alpha beta" with 4 pixels to spare, too few for another word, so the first
  // break is known without fixed glyph sizes.
  const int width = Text().Measure("alpha beta", TextStyle{}).x + 4;
  const TextLayout layout = Text().Layout("alpha beta gamma delta epsilon", Wrapped(width));
  ASSERT_GE(layout.lines.size(), 2u);
  EXPECT_EQ(LineText(layout.lines[0]), "alpha beta");
  std::string joined;
  for (const TextLine& line : layout.lines) {
    const std::string text = LineText(line);
    EXPECT_NE(text.front(), ' ');
    EXPECT_NE(text.back(), ' ');
    EXPECT_LE(line.width, width);
    // One space goes back in at each break. If a word had been cut, the extra space would land
    // inside it and the final comparison would fail.
    joined += (joined.empty() ? "" : " ") + text;
  }
  // Breaks only where the spaces were: no word was cut.
  EXPECT_EQ(joined, "alpha beta gamma delta epsilon");
}

TEST(TextLayout, AWordWiderThanTheWidthIsCutBetweenLetters) {
  // Room for about six letters against a word of twenty, so at least three lines are needed.
  const int width = Text().Measure("abcdef", TextStyle{}).x;
  const TextLayout layout = Text().Layout("supercalifragilistic", Wrapped(width));
  ASSERT_GE(layout.lines.size(), 3u);
  for (const TextLine& line : layout.lines) EXPECT_LE(line.width, width);
  // Exact equality also rules out a hyphen added at the cuts.
  EXPECT_EQ(AllText(layout), "supercalifragilistic");
}

TEST(TextLayout, MixedCjkAndLatinBreaksAtCjkButKeepsWords) {
  const TextLayout layout = Text().Layout("点击按钮 Upgrade 升级你的房子", Wrapped(5 * 28));
  for (const TextLine& line : layout.lines) {
    const std::string text = LineText(line);
    // A line that holds the start of the word must hold all of it. The word is Latin, so breaks
    // are allowed around it but not inside.
    if (text.find("Upg") != std::string::npos) {
      EXPECT_NE(text.find("Upgrade"), std::string::npos) << text;
    }
  }
  std::string all = AllText(layout);
  // Spaces at a break may be gone while others remain, so they are all removed before comparing.
  // This is sound on UTF-8 because the byte of a space doesn't occur inside a multi-byte
  // character.
  all.erase(std::remove(all.begin(), all.end(), ' '), all.end());
  EXPECT_EQ(all, "点击按钮Upgrade升级你的房子");
  EXPECT_GE(layout.lines.size(), 3u);
}

TEST(TextLayout, NewlinesMakeLinesAndSpacingSpreadsThem) {
  TextStyle style;
  const TextLayout one = Text().Layout("第一行\n第二行\n\n第四行", style);
  ASSERT_EQ(one.lines.size(), 4u);
  // An empty line keeps its place in the list but has no pieces, so code that walks the lines must
  // not assume a first piece.
  EXPECT_TRUE(one.lines[2].pieces.empty());
  EXPECT_EQ(LineText(one.lines[3]), "第四行");
  style.lineSpacing = 2.0f;
  const TextLayout two = Text().Layout("第一行\n第二行\n\n第四行", style);
  // Spacing scales the distance between lines: with factor 2 the second line starts twice as far
  // down.
  EXPECT_EQ(two.lines[1].y, 2 * one.lines[1].y);
  EXPECT_GT(two.height, one.height);
  // A newline at the very end opens one more, empty line.
  EXPECT_EQ(Text().Layout("末尾换行\n", TextStyle{}).lines.size(), 2u);
}

TEST(TextLayout, AlignmentPlacesShorterLines) {
  TextStyle style;
  style.fontSize = 30;
  const char* text = "一二三四五六\n一二";
  for (HorizontalAlign align : {HorizontalAlign::Left, HorizontalAlign::Center, HorizontalAlign::Right}) {
    style.horizontalAlign = align;
    // The line positions come from Layout and the pixels from Rasterize. With no outline set there
    // is no margin, so the two share coordinates.
    const TextLayout layout = Text().Layout(text, style);
    const RasterizedText out = Text().Rasterize(text, style);
    ASSERT_TRUE(out.surface);
    ASSERT_EQ(layout.lines.size(), 2u);
    // Ink extent of the short second line.
    int minX = out.surface->w, maxX = -1;
    const TextLine& second = layout.lines[1];
    for (int y = second.y; y < second.y + second.Height(); ++y)
      for (int x = 0; x < out.surface->w; ++x)
        if (SurfaceOps::PixelAt(out.surface.get(), x, y).a > 128) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
        }
    ASSERT_GE(maxX, 0);
    // Empty columns on each side of the ink: maxX is the last inked column, hence the extra 1.
    const int leftMargin = minX, rightMargin = out.surface->w - 1 - maxX;
    switch (align) {
      // At size 30 the long line is about 180 pixels wide and the short one 60, so some 120
      // columns stay free on one side, more than half of the surface.
      case HorizontalAlign::Left: EXPECT_GT(rightMargin, out.surface->w / 2); break;
      case HorizontalAlign::Right: EXPECT_GT(leftMargin, out.surface->w / 2); break;
      case HorizontalAlign::Center: EXPECT_NEAR(leftMargin, rightMargin, 4); break;
    }
  }
}

TEST(TextLayout, RichSizeRaisesTheLineAndBoldWidens) {
  const TextLayout plain = Text().Layout("金币", TextStyle{});
  const TextLayout big = Text().Layout("金<size=56>币</size>", TextStyle{});
  EXPECT_GT(big.height, plain.height);
  EXPECT_GT(big.width, plain.width);
  // The size tag ends one piece and begins another, since a piece has a single size.
  ASSERT_EQ(big.lines.at(0).pieces.size(), 2u);
  EXPECT_EQ(big.lines[0].pieces[1].size, 56);
  const SDL_Point regular = Text().Measure("Bold text", TextStyle{});
  const SDL_Point bold = Text().Measure("<b>Bold text</b>", TextStyle{});
  EXPECT_GT(bold.x, regular.x);
}

TEST(TextLayout, EmojiTakeAnEmojiPieceScaledToTheText) {
  TextStyle style;
  style.fontSize = 40;
  const TextLayout layout = Text().Layout("你好😀", style);
  ASSERT_EQ(layout.lines.size(), 1u);
  // The two Chinese characters share one piece, and the emoji gets its own because it comes from
  // another face.
  ASSERT_EQ(layout.lines[0].pieces.size(), 2u);
  const TextPiece& emoji = layout.lines[0].pieces[1];
  EXPECT_EQ(emoji.face, RunFace::Emoji);
  // About as wide as it is tall, and its height follows the font size.
  EXPECT_NEAR(emoji.width, 40 * TextRasterizer::EmojiEm, 6);
  EXPECT_LE(layout.height, Text().Measure("你好", style).y);  // emoji do not make the line taller
}

TEST(TextLayout, RichTextCanBeTurnedOff) {
  TextStyle style;
  style.richText = false;
  EXPECT_EQ(AllText(Text().Layout("<b>x</b>", style)), "<b>x</b>");
}

TEST(TextRasterize, EmptyTextDrawsNothing) {
  // Nothing, only spaces, only tags and only a newline all leave nothing to draw. The surface is
  // then null, so callers have to check it before use.
  for (const char* text : {"", "   ", "<b></b>", "\n"}) {
    const RasterizedText out = Text().Rasterize(text, TextStyle{});
    EXPECT_EQ(out.surface, nullptr) << text;
    EXPECT_EQ(out.textWidth, 0) << text;
  }
}

TEST(TextRasterize, SurfaceHoldsTheTextAndTheOutlineMargin) {
  TextStyle style;
  style.fontSize = 32;
  const RasterizedText plain = Text().Rasterize("一", style);
  ASSERT_TRUE(plain.surface);
  EXPECT_EQ(plain.surface->w, plain.textWidth);
  style.outline = 3;
  const RasterizedText outlined = Text().Rasterize("一", style);
  ASSERT_TRUE(outlined.surface);
  EXPECT_EQ(outlined.padding, 3);
  // The outline margin is added on both sides, 3 + 3 = 6, while textWidth and textHeight keep
  // describing the text without it.
  EXPECT_EQ(outlined.surface->w, plain.textWidth + 6);
  EXPECT_EQ(outlined.surface->h, plain.textHeight + 6);
  // The horizontal stroke of 一: find its topmost opaque row in the plain label; two pixels
  // above it the outlined label is dark and visible, the plain one empty.
  const int column = plain.textWidth / 2;
  int strokeTop = -1;
  for (int y = 0; y < plain.surface->h && strokeTop < 0; ++y)
    if (SurfaceOps::PixelAt(plain.surface.get(), column, y).a > 200) strokeTop = y;
  // Ensures that row strokeTop - 2 exists above the stroke. It also stops the test if no opaque
  // row was found and the value is still -1.
  ASSERT_GT(strokeTop, 3);
  EXPECT_EQ(SurfaceOps::PixelAt(plain.surface.get(), column, strokeTop - 2).a, 0);
  // The outlined surface is shifted by its padding, so pixel (x, y) of the plain label is found at
  // (x + 3, y + 3) here.
  const SDL_Color rim = SurfaceOps::PixelAt(outlined.surface.get(), column + 3, strokeTop - 2 + 3);
  EXPECT_GT(rim.a, 150);
  EXPECT_LT(rendertest::Brightness(rim), 200);
  const SDL_Color body = SurfaceOps::PixelAt(outlined.surface.get(), column + 3, strokeTop + 1 + 3);
  EXPECT_GT(rendertest::Brightness(body), 600);  // the white text stays on top
}

TEST(TextRasterize, EmojiAreInColourAndTextTakesItsColour) {
  TextStyle style;
  style.fontSize = 48;
  style.color = SDL_Color{20, 200, 40, 255};
  const RasterizedText out = Text().Rasterize("口😀", style);
  ASSERT_TRUE(out.surface);
  const TextLayout layout = Text().Layout("口😀", style);
  const TextPiece& emoji = layout.lines[0].pieces[1];
  // The smiley's face is yellow: strong red and green, little blue.
  const SDL_Color face = SurfaceOps::PixelAt(out.surface.get(), emoji.x + emoji.width / 2, out.surface->h / 2 - 6);
  EXPECT_GT(face.a, 200);
  EXPECT_GT(face.r, 180);
  EXPECT_LT(face.b, 120);
  // Somewhere in 口 the green of the style shows.
  bool green = false;
  for (int x = 0; x < emoji.x && !green; ++x)
    for (int y = 0; y < out.surface->h && !green; ++y) {
      const SDL_Color c = SurfaceOps::PixelAt(out.surface.get(), x, y);
      green = c.a > 200 && c.g > 150 && c.r < 60;
    }
  EXPECT_TRUE(green);
}

TEST(TextRasterize, AnEndlessLineIsCutToATextureSize) {
  std::string text;
  // 800 wide characters with no break between them and no wrap width, far more than a surface may
  // hold in one line.
  for (int i = 0; i < 400; ++i) text += "很长";
  Log::ClearRecent();
  const RasterizedText out = Text().Rasterize(text, TextStyle{});
  ASSERT_TRUE(out.surface);
  EXPECT_EQ(out.surface->w, TextRasterizer::MaxSurfaceSide);
  // Only the surface is cut. textWidth still reports the full line, so it can exceed the width of
  // the surface.
  EXPECT_GT(out.textWidth, TextRasterizer::MaxSurfaceSide);
  EXPECT_TRUE(Log::Contains("is cut to"));
}

TEST(TextRasterize, PlaceInBoxAlignsTheTextNotTheOutline) {
  RasterizedText text;
  // The sizes fit together as Rasterize would report them: 50 + 2 * 3 = 56 and 30 + 2 * 3 = 36.
  text.width = 56;
  text.height = 36;
  text.padding = 3;
  text.textWidth = 50;
  text.textHeight = 30;
  const SDL_Rect box{100, 200, 150, 90};
  struct Case {
    HorizontalAlign h;
    VerticalAlign v;
    int x, y;
  } cases[] = {{HorizontalAlign::Left, VerticalAlign::Top, 97, 197},
               {HorizontalAlign::Center, VerticalAlign::Middle, 147, 227},
               {HorizontalAlign::Right, VerticalAlign::Bottom, 197, 257}};
  // Text is aligned first and the padding then taken off. For x that gives 100 - 3 = 97 on the
  // left, 100 + (150 - 50) / 2 - 3 = 147 in the centre and 100 + 150 - 50 - 3 = 197 on the right.
  // The outline may thus stick out of the box.
  for (const Case& c : cases) {
    const SDL_Rect place = TextRasterizer::PlaceInBox(text, box, c.h, c.v);
    EXPECT_EQ(place.x, c.x);
    EXPECT_EQ(place.y, c.y);
    EXPECT_EQ(place.w, 56);
    EXPECT_EQ(place.h, 36);
  }
}

TEST(TextRasterize, CacheKeyChangesWithWhatChangesPixels) {
  TextStyle a;
  TextStyle b = a;
  b.verticalAlign = VerticalAlign::Bottom;  // moves the label, same pixels
  EXPECT_EQ(TextRasterizer::CacheKey("x", a), TextRasterizer::CacheKey("x", b));
  // Each function changes one field that alters the pixels. Horizontal alignment is among them
  // because it shifts lines against each other within the surface. A new style field that affects
  // drawing belongs in the key and in this list, or two different labels would share one cached
  // texture.
  for (auto change : std::initializer_list<void (*)(TextStyle&)>{
           [](TextStyle& s) { s.fontSize = 30; }, [](TextStyle& s) { s.color.g = 1; },
           [](TextStyle& s) { s.bold = true; }, [](TextStyle& s) { s.wrapWidth = 100; },
           [](TextStyle& s) { s.outline = 1; }, [](TextStyle& s) { s.lineSpacing = 1.5f; },
           [](TextStyle& s) { s.horizontalAlign = HorizontalAlign::Right; }}) {
    // Starts from the unchanged style each time, so a differing key is due to that single field.
    TextStyle c = a;
    change(c);
    EXPECT_NE(TextRasterizer::CacheKey("x", a), TextRasterizer::CacheKey("x", c));
  }
  EXPECT_NE(TextRasterizer::CacheKey("x", a), TextRasterizer::CacheKey("y", a));
}

TEST(FontLibrary, MissingFilesAreLoggedOnceAndTextDrawsWithWhatExists) {
  Log::ClearRecent();
  FontFiles files;
  files.regular = {{"/no/such/dir/NotoSansCJK-Regular.ttc", 2}};
  files.emoji = FontLibrary::DefaultFiles().emoji;
  FontLibrary fonts(files);
  TextRasterizer text(fonts);
  EXPECT_FALSE(fonts.HasTextFace());
  EXPECT_TRUE(fonts.HasEmojiFace());
  for (int i = 0; i < 3; ++i) {
    const RasterizedText out = text.Rasterize("你好😀", TextStyle{});
    ASSERT_TRUE(out.surface);  // the emoji still draws
    // The width is that of the emoji alone: characters without a face take up no room.
    EXPECT_NEAR(out.textWidth, 28 * TextRasterizer::EmojiEm, 5);
  }
  EXPECT_EQ(rendertest::CountLogLines("/no/such/dir/NotoSansCJK-Regular.ttc"), 1);
}

TEST(FontLibrary, NoFontsAtAllDrawsNothingAndDoesNotCrash) {
  FontLibrary fonts(FontFiles{{{"/nope/a.ttc", 2}}, {}, {{"/nope/e.ttf", 0}}});
  TextRasterizer text(fonts);
  const RasterizedText out = text.Rasterize("<b>你好</b> world 😀", TextStyle{});
  EXPECT_EQ(out.surface, nullptr);
  // A narrow wrap width with no usable glyphs must still finish and give zero width.
  const TextLayout layout = text.Layout("一二三\n四五六", Wrapped(10));
  EXPECT_EQ(layout.width, 0);
}

TEST(FontLibrary, AnUnreadableFontFileIsReportedAndSkipped) {
  const std::string path = ::testing::TempDir() + "broken-font.ttc";
  {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    std::fputs("not a font", file);
    std::fclose(file);
  }
  Log::ClearRecent();
  FontFiles files = FontLibrary::DefaultFiles();
  // Replaces just the regular face; the other default files stay in place for the fallback checked
  // below.
  files.regular = {{path, 2}};
  FontLibrary fonts(files);
  TextRasterizer text(fonts);
  EXPECT_TRUE(Log::Contains(path));
  // The bold file stands in for the unreadable regular one.
  EXPECT_TRUE(text.Rasterize("你好", TextStyle{}).surface);
  std::remove(path.c_str());
}

}  // namespace
