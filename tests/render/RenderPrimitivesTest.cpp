/*
 * Checks the drawing helpers by their pixels: rounded rectangles, images drawn only in part, and
 * the blend of one surface onto an opaque one. The first two draw through a software renderer onto
 * black, so a pixel's brightness tells directly how much of it was covered. The image tests share
 * a fixture that holds a white texture, and the radial ones run once for each entry in a table of
 * amounts and directions. The blend test uses no renderer; it works out the expected colour of
 * each pixel in floating point and compares.
 */
#include "engine/render/RenderPrimitives.h"

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/TextureCache.h"

using namespace engine;
using rendertest::Brightness;
using rendertest::SoftwareTarget;

namespace {

const SDL_Color Black{0, 0, 0, 255};
const SDL_Color Fill{250, 200, 20, 255};

TEST(FillRoundedRect, FillsTheBodyAndCutsTheCornersSymmetrically) {
  SoftwareTarget target(120, 100, Black);
  RenderPrimitives::FillRoundedRect(target.Renderer(), SDL_FRect{10, 10, 100, 80}, 20, Fill);
  EXPECT_EQ(Brightness(target.Pixel(60, 50)), Brightness(Fill));  // centre
  EXPECT_EQ(Brightness(target.Pixel(10, 50)), Brightness(Fill));  // middle of the left edge
  EXPECT_EQ(Brightness(target.Pixel(60, 10)), Brightness(Fill));  // middle of the top edge
  EXPECT_EQ(Brightness(target.Pixel(9, 50)), 0);                  // just outside
  // The rectangle covers x 10 to 109 and y 10 to 89, so these are its four outermost corner
  // pixels.
  for (auto [x, y] : {std::pair{10, 10}, {109, 10}, {10, 89}, {109, 89}})
    EXPECT_EQ(Brightness(target.Pixel(x, y)), 0) << x << "," << y;  // corners cut
  // Anti-aliased rim: the same partial coverage at all four corners.
  const int rim = Brightness(target.Pixel(14, 17));
  // The mirror of x is 119 - x and of y is 99 - y, which turns (14, 17) into (105, 17), (14, 82)
  // and (105, 82).
  EXPECT_EQ(Brightness(target.Pixel(105, 17)), rim);
  EXPECT_EQ(Brightness(target.Pixel(14, 82)), rim);
  EXPECT_EQ(Brightness(target.Pixel(105, 82)), rim);
  // Four equal rim pixels could also be all black or all full, so this looks through the 20 x 20
  // corner square for at least one value in between.
  bool partial = false;
  for (int x = 10; x < 30 && !partial; ++x)
    for (int y = 10; y < 30 && !partial; ++y) {
      const int b = Brightness(target.Pixel(x, y));
      partial = b > 0 && b < Brightness(Fill);
    }
  EXPECT_TRUE(partial);
}

TEST(FillRoundedRect, ClampsTheRadiusAndIgnoresEmptyRects) {
  SoftwareTarget target(60, 40, Black);
  // A radius of 500 cannot fit a height of 20. Held to half the height, 10, it gives round ends:
  // (0, 0) is cut away while (1, 10), at mid-height, is filled.
  RenderPrimitives::FillRoundedRect(target.Renderer(), SDL_FRect{0, 0, 60, 20}, 500, Fill);  // a pill
  EXPECT_EQ(Brightness(target.Pixel(30, 10)), Brightness(Fill));
  EXPECT_EQ(Brightness(target.Pixel(0, 0)), 0);
  EXPECT_EQ(Brightness(target.Pixel(1, 10)), Brightness(Fill));
  // With zero width nothing may be drawn, not even a one-pixel column at x = 0.
  RenderPrimitives::FillRoundedRect(target.Renderer(), SDL_FRect{0, 25, 0, 10}, 4, Fill);
  EXPECT_EQ(Brightness(target.Pixel(0, 30)), 0);
}

TEST(FillRoundedRect, BlendsTranslucentColoursOnce) {
  SoftwareTarget target(50, 50, Black);
  RenderPrimitives::FillRoundedRect(target.Renderer(), SDL_FRect{0, 0, 50, 50}, 10, SDL_Color{255, 255, 255, 128});
  // Row 1 lies in the band of the rounded corners and row 25 in the plain body, so the two samples
  // cover both parts of the shape. White at alpha 128 over black gives about 128; a row drawn
  // twice would reach about 192.
  const SDL_Color centre = target.Pixel(25, 25), edgeRow = target.Pixel(25, 1);
  EXPECT_NEAR(centre.r, 128, 2);
  EXPECT_EQ(centre.r, edgeRow.r);  // no row is drawn twice
}

// A white texture drawn with a fill into a black 100 x 100 target.
class ImageFillTest : public ::testing::Test {
 protected:
  // The cache is built from the target's renderer, so target_ must stay declared before cache_.
  // Members are destroyed in reverse order, which also lets the cache go while the renderer still
  // exists.
  ImageFillTest() : target_(100, 100, Black), cache_(target_.Renderer()) {
    texture_ = cache_.GetOrCreate("white", [] {
      SurfacePtr white = MakeArgbSurface(50, 50);
      SDL_FillRect(white.get(), nullptr, 0xFFFFFFFF);
      return white;
    });
  }
  void Draw(const ImageFill& fill) {
    RenderPrimitives::DrawImageFilled(target_.Renderer(), texture_, nullptr, SDL_FRect{0, 0, 100, 100}, fill);
  }
  // White sums to 765 and black to 0, so a pixel must be nearly full white to count; one that is
  // half covered, at about 382, counts as dark.
  bool Lit(int x, int y) { return Brightness(target_.Pixel(x, y)) > 600; }
  SoftwareTarget target_;
  TextureCache cache_;
  SDL_Texture* texture_;
};

// A fill of 0.3 lights 30 of the 100 columns: x 0 to 29 from the left by default, x 70 to 99 from
// the right. The target is not cleared between the two draws, so the middle must stay dark through
// both.
TEST_F(ImageFillTest, HorizontalFromLeftAndFromRight) {
  Draw(ImageFill{FillMethod::Horizontal, 0.3f});
  EXPECT_TRUE(Lit(10, 50));
  EXPECT_FALSE(Lit(50, 50));
  Draw(ImageFill{FillMethod::Horizontal, 0.3f, FillOrigin::Right});
  EXPECT_TRUE(Lit(90, 50));
  EXPECT_FALSE(Lit(50, 50));
}

// Vertical fills start at the bottom by default. In SDL y grows downwards, so 0.3 lights y 70 to
// 99, and y 0 to 29 with the origin at the top.
TEST_F(ImageFillTest, VerticalFromBottomAndFromTop) {
  Draw(ImageFill{FillMethod::Vertical, 0.3f});
  EXPECT_TRUE(Lit(50, 90));
  EXPECT_FALSE(Lit(50, 50));
  Draw(ImageFill{FillMethod::Vertical, 0.3f, FillOrigin::Top});
  EXPECT_TRUE(Lit(50, 10));
  EXPECT_FALSE(Lit(50, 50));
}

// One sweep to try: the share of a full turn, its direction, and points that must be lit or dark
// afterwards.
struct RadialCase {
  float amount;
  bool clockwise;
  std::vector<std::pair<int, int>> lit, dark;
};

// GoogleTest prints the parameter through this operator when a case fails.
std::ostream& operator<<(std::ostream& out, const RadialCase& c) {
  return out << c.amount << (c.clockwise ? " clockwise" : " counter-clockwise");
}

class RadialFillTest : public ImageFillTest, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(RadialFillTest, SweepsFromTheTop) {
  const RadialCase& c = GetParam();
  // The sweep starts at twelve o'clock around (50, 50). Clockwise, 0.6 reaches 216 degrees: (40,
  // 90) lies at about 194 and is lit, (10, 60) at about 256 and stays dark. Likewise 0.9 reaches
  // 324 degrees, between (10, 40) at about 284 and (40, 10) at about 346.
  Draw(ImageFill{FillMethod::Radial360, c.amount, FillOrigin::Default, c.clockwise});
  for (auto [x, y] : c.lit) EXPECT_TRUE(Lit(x, y)) << x << "," << y;
  for (auto [x, y] : c.dark) EXPECT_FALSE(Lit(x, y)) << x << "," << y;
}

// Quadrants: top-right (75,25), bottom-right (75,75), bottom-left (25,75), top-left (25,25).
INSTANTIATE_TEST_SUITE_P(
    Cases, RadialFillTest,
    ::testing::Values(RadialCase{0.25f, true, {{75, 25}, {95, 5}}, {{25, 25}, {75, 75}, {25, 75}}},
                      RadialCase{0.6f, true, {{75, 25}, {75, 75}, {40, 90}}, {{25, 25}, {10, 60}}},
                      RadialCase{0.25f, false, {{25, 25}, {5, 5}}, {{75, 25}, {75, 75}, {25, 75}}},
                      RadialCase{0.9f, true, {{75, 25}, {75, 75}, {25, 75}, {10, 40}}, {{40, 10}}},
                      RadialCase{0.0f, true, {}, {{75, 25}, {25, 75}}},
                      RadialCase{1.0f, true, {{75, 25}, {75, 75}, {25, 75}, {25, 25}}, {}}));

TEST_F(ImageFillTest, TintModulatesTheImage) {
  RenderPrimitives::DrawImageFilled(target_.Renderer(), texture_, nullptr, SDL_FRect{0, 0, 100, 100},
                                    ImageFill{FillMethod::Radial360, 0.5f}, SDL_Color{255, 0, 0, 255});
  // This point is a quarter turn clockwise from the top, well inside the half that is drawn. White
  // times the red tint leaves only the red channel.
  const SDL_Color c = target_.Pixel(75, 50);
  EXPECT_GT(c.r, 240);
  EXPECT_LT(c.g, 10);
}

}  // namespace

namespace {

// The four-at-a-time blend and the one for the rest of a row both give source over target:
// each channel source * m * a + target * (1 - a), with the source's alpha and colour multiplied
// by the modulation, to within one step of rounding; the target stays opaque and the clip holds.
TEST(BlendOntoOpaque, EveryPixelIsSourceOverTargetWithinTheClip) {
  struct Case {
    const char* what;
    SDL_Color modulate;
  };
  const Case cases[] = {{"plain", {255, 255, 255, 255}}, {"tinted and faded", {255, 212, 90, 112}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The clip leaves 10 of the 11 columns, two groups of four and two pixels over, so a row needs
    // both the grouped blend and the one for the rest.
    constexpr int W = 11, H = 3;
    engine::SurfacePtr source = engine::MakeArgbSurface(W, H);
    engine::SurfacePtr target = engine::MakeArgbSurface(W + 4, H + 2);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        engine::SurfaceOps::SetPixel(source.get(), x, y,
                                     {static_cast<Uint8>(23 * x + 7 * y), static_cast<Uint8>(250 - 19 * x),
                                      static_cast<Uint8>(40 + 60 * y), static_cast<Uint8>((x * 37 + y * 91) % 256)});
    for (int y = 0; y < H + 2; ++y)
      for (int x = 0; x < W + 4; ++x)
        engine::SurfaceOps::SetPixel(target.get(), x, y,
                                     {static_cast<Uint8>(200 - 9 * x), static_cast<Uint8>(30 * y), 128, 255});
    // The blend writes into the target in place, so the old colours have to be kept for the
    // comparison.
    engine::SurfacePtr before = engine::MakeArgbSurface(W + 4, H + 2);
    SDL_BlitSurface(target.get(), nullptr, before.get(), nullptr);
    const SDL_Rect clip{0, 0, W + 1, H + 2};  // cuts the source's last column
    engine::SurfaceOps::BlendOntoOpaque(target.get(), clip, source.get(), 2, 1, c.modulate);
    for (int y = 0; y < H + 2; ++y)
      for (int x = 0; x < W + 4; ++x) {
        const SDL_Color was = engine::SurfaceOps::PixelAt(before.get(), x, y);
        const SDL_Color now = engine::SurfaceOps::PixelAt(target.get(), x, y);
        // The source sits at (2, 1) and would cover x 2 to 12; the clip is 12 wide and ends at x =
        // 11. The margins around it catch writes beyond the source.
        const bool inside = x >= 2 && x < 2 + W && y >= 1 && y < 1 + H && x < clip.w;
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_EQ(now.a, 255);
        if (!inside) {
          EXPECT_TRUE(now.r == was.r && now.g == was.g && now.b == was.b) << "outside the source or the clip";
          continue;
        }
        const SDL_Color in = engine::SurfaceOps::PixelAt(source.get(), x - 2, y - 1);
        // For the tinted case at target (3, 1), the source alpha is 37, so a = 37/255 * 112/255,
        // about 0.064. Red is then 23 * 0.064 + 173 * 0.936, about 163.4.
        const double a = in.a / 255.0 * c.modulate.a / 255.0;
        auto expected = [&](Uint8 s, Uint8 m, Uint8 t) { return s * (m / 255.0) * a + t * (1 - a); };
        EXPECT_NEAR(now.r, expected(in.r, c.modulate.r, was.r), 1.5);
        EXPECT_NEAR(now.g, expected(in.g, c.modulate.g, was.g), 1.5);
        EXPECT_NEAR(now.b, expected(in.b, c.modulate.b, was.b), 1.5);
      }
  }
}

}  // namespace
