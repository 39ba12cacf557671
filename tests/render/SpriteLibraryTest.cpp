/*
 * Draws named sprites into SDL surfaces and checks chosen pixels, sizes and log lines instead of
 * comparing whole stored images. Most cases pass JSON text through the fixture's Load into the
 * library's manifest, call Rasterize with a size and probe the result with SurfaceOps::PixelAt. A
 * name that can't be drawn is recognised by the magenta of the placeholder, so the magenta helpers
 * separate a real sprite from the fallback. Log lines outlive a single test, so cases that count
 * them clear the log first. Cases that need a readable PNG write it to the temp folder before
 * loading.
 */
#include "engine/render/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "RenderTestSupport.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlColor.h"
#include "engine/render/TextureCache.h"

using namespace engine;
using rendertest::Brightness;

namespace {

// The bounds leave room for slightly blended pixels: (255, 0, 255) passes, while a red (255, 0, 0)
// fails on blue and white fails on green.
bool IsPlaceholderMagenta(SDL_Color c) { return c.a > 200 && c.r > 230 && c.b > 230 && c.g < 40; }

// Looks at every second pixel in both directions, about a quarter of the surface, so a magenta
// patch of 2x2 or more can't slip between the samples. The surface must not be null; one with no
// pixels gives false.
bool HasMagenta(SDL_Surface* surface) {
  for (int y = 0; y < surface->h; y += 2)
    for (int x = 0; x < surface->w; x += 2)
      if (IsPlaceholderMagenta(SurfaceOps::PixelAt(surface, x, y))) return true;
  return false;
}

// GoogleTest builds a new fixture object for each test, so entries loaded by one test are not in
// the library of the next.
class SpriteLibraryTest : public ::testing::Test {
 protected:
  SpriteLibraryTest() : sprites_(rendertest::Text()) {}
  // The result of LoadText is dropped on purpose of the broken-entry cases, which go on to draw
  // after a failed load. The temp folder is the base for relative "png" paths, so pictures saved
  // there are found by bare file name.
  void Load(const std::string& json) { sprites_.Manifest().LoadText(json, "test.json", ::testing::TempDir()); }
  SpriteLibrary sprites_;
};

TEST_F(SpriteLibraryTest, AMissingNameDrawsThePlaceholderAndIsLoggedOnce) {
  Log::ClearRecent();
  // 64 comes twice so that both a new size and a repeated one are covered: three calls, one log
  // line in total, which makes the once-only rule hold per name and not per size.
  for (int size : {32, 64, 64}) {
    SurfacePtr surface = sprites_.Rasterize("shop/flying_car", size, size);
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->w, size);
    EXPECT_TRUE(HasMagenta(surface.get()));
  }
  EXPECT_EQ(rendertest::CountLogLines("'shop/flying_car'"), 1);
  // Drawing the placeholder must not register the name; Has still answers for real entries.
  EXPECT_FALSE(sprites_.Has("shop/flying_car"));
}

TEST_F(SpriteLibraryTest, ABrokenEntryDrawsThePlaceholderWithoutASecondMessage) {
  Log::ClearRecent();
  Load(R"({"shop/bad": {"card": {"color": "not a colour"}}})");
  // The load itself has to write the one message. The same count after Rasterize shows that
  // drawing a broken entry adds none.
  EXPECT_EQ(rendertest::CountLogLines("'shop/bad'"), 1);
  SurfacePtr surface = sprites_.Rasterize("shop/bad", 48, 48);
  ASSERT_TRUE(surface);
  EXPECT_TRUE(HasMagenta(surface.get()));
  EXPECT_EQ(rendertest::CountLogLines("'shop/bad'"), 1);
}

TEST_F(SpriteLibraryTest, CardsAreDrawnAtTheAskedSize) {
  // The three entries differ in shape: the first leaves "shape" out and gets rounded corners, the
  // others ask for a circle and a plain rectangle.
  Load(R"({"shop/car": {"card": {"emoji": "🚗", "color": "#3D8BFD", "label": "小汽车"}},
           "round": {"card": {"emoji": "🌳", "color": "#55C26B", "shape": "circle"}},
           "square": {"card": {"color": "#E25C8C", "shape": "plain"}}})");
  for (int size : {48, 128, 300}) {
    SurfacePtr car = sprites_.Rasterize("shop/car", size, size);
    ASSERT_TRUE(car);
    EXPECT_EQ(car->w, size);
    EXPECT_EQ(car->h, size);
    EXPECT_EQ(SurfaceOps::PixelAt(car.get(), 0, 0).a, 0) << "rounded corner is cut";
    // The sample point moves with the size, at rows 4, 12 and 30 for 48, 128 and 300, so it stays
    // in the upper part of the card at every size.
    EXPECT_EQ(SurfaceOps::PixelAt(car.get(), size / 2, size / 10).a, 255) << "the body is opaque";
    EXPECT_FALSE(HasMagenta(car.get()));
  }
  SurfacePtr round = sprites_.Rasterize("round", 100, 100);
  // In a 100 pixel circle the centre is near (50, 50), so (8, 8) is about 59 pixels away and
  // outside the radius of 50, while (50, 8) is 42 away and inside.
  EXPECT_EQ(SurfaceOps::PixelAt(round.get(), 8, 8).a, 0);
  EXPECT_EQ(SurfaceOps::PixelAt(round.get(), 50, 8).a, 255);
  EXPECT_GT(SurfaceOps::PixelAt(round.get(), 50, 1).a, 200);  // the rim is there, slightly see-through
  SurfacePtr square = sprites_.Rasterize("square", 100, 100);
  EXPECT_GT(SurfaceOps::PixelAt(square.get(), 0, 0).a, 200);  // square corner: not cut
  // The body is lighter at the top than at the bottom, with a darker rim.
  const SDL_Color top = SurfaceOps::PixelAt(square.get(), 50, 12);
  const SDL_Color bottom = SurfaceOps::PixelAt(square.get(), 50, 88);
  const SDL_Color rim = SurfaceOps::PixelAt(square.get(), 50, 1);
  EXPECT_GT(Brightness(top), Brightness(bottom));
  EXPECT_LT(Brightness(rim), Brightness(bottom));
}

TEST_F(SpriteLibraryTest, ACardShowsItsEmojiInColourAndItsLabel) {
  // The cards share colour and shape; the second adds just an emoji and the third just a label, so
  // a difference from the plain card comes from that one field.
  Load(R"({"plain": {"card": {"color": "#808080", "shape": "plain"}},
           "tree": {"card": {"emoji": "🍎", "color": "#808080", "shape": "plain"}},
           "named": {"card": {"color": "#808080", "shape": "plain", "label": "标签"}}})");
  SurfacePtr plain = sprites_.Rasterize("plain", 128, 128);
  SurfacePtr tree = sprites_.Rasterize("tree", 128, 128);
  SurfacePtr named = sprites_.Rasterize("named", 128, 128);
  // The apple is red where the plain card is grey.
  const SDL_Color apple = SurfaceOps::PixelAt(tree.get(), 64, 70);
  // The 8-bit channels are promoted to int, so adding 80 can't wrap round. The same pixel of the
  // plain card is checked next, which shows that the red comes from the emoji and not from the
  // card.
  EXPECT_GT(apple.r, apple.g + 80);
  const SDL_Color grey = SurfaceOps::PixelAt(plain.get(), 64, 70);
  EXPECT_LT(std::abs(grey.r - grey.g), 10);
  // The label is drawn in the lower part of the card: white and dark outline pixels appear.
  int changed = 0;
  // Rows 80 to 127 hold 48 * 128 = 6144 pixels, and more than 100 of them must change strongly.
  // The 120 threshold keeps small shading differences out of the count.
  for (int y = 80; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const SDL_Color a = SurfaceOps::PixelAt(plain.get(), x, y), b = SurfaceOps::PixelAt(named.get(), x, y);
      if (std::abs(Brightness(a) - Brightness(b)) > 120) ++changed;
    }
  EXPECT_GT(changed, 100);
}

TEST_F(SpriteLibraryTest, NativeSizesComeFromTheEntryOrThePng) {
  // Width and height differ so that a swap of the two would show in NativeSize.
  SurfacePtr image = MakeArgbSurface(6, 3);
  SDL_FillRect(image.get(), nullptr, 0xFFFF0000);
  const std::string path = ::testing::TempDir() + "sprite-native.png";
  // The picture has to be on disk before its size is asked for, under the same folder that Load
  // passes as base.
  ASSERT_TRUE(SavePng(image.get(), path));
  Load(R"({"photo": {"png": "sprite-native.png"}, "card": {"card": {"color": "#FFFFFF", "size": [90, 40]}}})");
  EXPECT_EQ(sprites_.NativeSize("photo").x, 6);
  EXPECT_EQ(sprites_.NativeSize("photo").y, 3);
  EXPECT_EQ(sprites_.NativeSize("card").x, 90);
  EXPECT_EQ(sprites_.NativeSize("card").y, 40);
  // A request of 0 by 0 means the native size, here the 90 by 40 given in the entry.
  SurfacePtr native = sprites_.Rasterize("card", 0, 0);
  EXPECT_EQ(native->w, 90);
  std::filesystem::remove(path);
}

TEST_F(SpriteLibraryTest, PngsAreResampledToTheAskedSize) {
  // Left half red, right half blue.
  SurfacePtr image = MakeArgbSurface(8, 4);
  // Columns 4 to 7 become blue. The red fill covers the whole surface, so it has to come before
  // the blue one.
  SDL_Rect right{4, 0, 4, 4};
  SDL_FillRect(image.get(), nullptr, 0xFFFF0000);
  SDL_FillRect(image.get(), &right, 0xFF0000FF);
  const std::string path = ::testing::TempDir() + "sprite-halves.png";
  ASSERT_TRUE(SavePng(image.get(), path));
  Load(R"({"halves": {"png": "sprite-halves.png"}})");
  // One picture is drawn unscaled, ten times larger and at half size, so copying, enlarging and
  // shrinking are all covered.
  SurfacePtr same = sprites_.Rasterize("halves", 8, 4);
  SurfacePtr big = sprites_.Rasterize("halves", 80, 40);
  SurfacePtr small = sprites_.Rasterize("halves", 4, 2);
  ASSERT_TRUE(same && big && small);
  EXPECT_EQ(SurfaceOps::PixelAt(same.get(), 0, 0).r, 255);
  EXPECT_EQ(big->w, 80);
  // The probes at x = 5 and x = 75 map to source columns 0 and 7, far from the colour change at x
  // = 40, where smoothing may mix red and blue.
  EXPECT_EQ(SurfaceOps::PixelAt(big.get(), 5, 20).r, 255);
  EXPECT_EQ(SurfaceOps::PixelAt(big.get(), 75, 20).b, 255);
  EXPECT_EQ(SurfaceOps::PixelAt(small.get(), 0, 0).r, 255);
  EXPECT_EQ(SurfaceOps::PixelAt(small.get(), 3, 1).b, 255);
  std::filesystem::remove(path);
}

TEST_F(SpriteLibraryTest, AnUnreadablePngIsLoggedOnceWithItsPath) {
  Log::ClearRecent();
  Load(R"({"gone": {"png": "no-such-picture.png"}})");
  // The temporary SurfacePtr lives until the end of the full expression, so the raw pointer stays
  // valid while HasMagenta reads it.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(HasMagenta(sprites_.Rasterize("gone", 32, 32).get()));
  EXPECT_EQ(rendertest::CountLogLines("no-such-picture.png"), 1);
}

TEST_F(SpriteLibraryTest, APictureDrawsItsLayersInOrderScaledToTheAskedSize) {
  // List order is paint order. The second layer spans x from -50 to 150 and y from 100 to 200, so
  // it leaves the 100 by 150 canvas on three sides and must be clipped there.
  Load(R"({"art/scene": {"picture": {"size": [100, 150], "layers": [
      {"rect": [0, 0, 100, 150], "shape": {"type": "plain", "color": "#2060C0"}},
      {"rect": [-50, 100, 200, 100], "shape": {"type": "plain", "color": "#30A040"}},
      {"rect": [25, 25, 50, 50], "emoji": "🍎"},
      {"rect": [0, 0, 20, 20], "shape": {"type": "plain", "color": "#FFFFFF"}, "opacity": 0.5}]}}})");
  for (int scale : {1, 3}) {
    SurfacePtr picture = sprites_.Rasterize("art/scene", 100 * scale, 150 * scale);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->w, 100 * scale);
    ASSERT_EQ(picture->h, 150 * scale);
    // Takes layout coordinates and multiplies them by the scale, so the same checks serve both
    // sizes: (90, 50) reads pixel (270, 150) at scale 3.
    auto at = [&](int x, int y) { return SurfaceOps::PixelAt(picture.get(), x * scale, y * scale); };
    // The sky, then the ground layer over its lower third (reaching past both sides, clipped).
    EXPECT_EQ(ColorToHex(at(90, 50)), "#2060C0FF") << scale;
    EXPECT_EQ(ColorToHex(at(2, 140)), "#30A040FF") << scale;
    EXPECT_EQ(ColorToHex(at(97, 140)), "#30A040FF") << scale;
    // The apple in its square: red in the middle, the sky around it.
    const SDL_Color apple = at(50, 52);
    EXPECT_GT(apple.r, apple.b + 80) << scale;
    // Row 85 lies between the apple's lower edge at 75 and the ground's upper edge at 100, so
    // plain sky must show.
    EXPECT_EQ(ColorToHex(at(50, 85)), "#2060C0FF") << scale;
    // The half-transparent white square over the sky's corner: between the two.
    const SDL_Color corner = at(5, 5);
    EXPECT_EQ(corner.a, 255);
    // White at opacity 0.5 over a red channel of 0x20 gives about (255 + 32) / 2 = 143, or 0x8F,
    // well inside the two bounds.
    EXPECT_GT(corner.r, 0x60);
    EXPECT_LT(corner.r, 0xD0);
  }
}

TEST_F(SpriteLibraryTest, AFlippedEmojiLayerIsTheMirrorOfTheUnflippedOne) {
  Load(R"({"art/left": {"picture": {"size": [64, 64], "layers": [{"rect": [0, 0, 64, 64], "emoji": "🐌"}]}},
           "art/right": {"picture": {"size": [64, 64], "layers": [{"rect": [0, 0, 64, 64], "emoji": "🐌", "flip": true}]}}})");
  SurfacePtr left = sprites_.Rasterize("art/left", 0, 0);
  SurfacePtr right = sprites_.Rasterize("art/right", 0, 0);
  ASSERT_TRUE(left && right);
  // Guards the mirror check: with a symmetric picture a flip that did nothing would pass too.
  int differentFromItsMirror = 0;
  for (int y = 0; y < 64; y += 3)
    for (int x = 0; x < 64; x += 3) {
      // Column x mirrors to 63 - x. The comparison is exact, alpha included, so a flip that
      // shifted or resampled the picture would fail.
      EXPECT_EQ(ColorToHex(SurfaceOps::PixelAt(left.get(), x, y)), ColorToHex(SurfaceOps::PixelAt(right.get(), 63 - x, y)));
      if (ColorToHex(SurfaceOps::PixelAt(left.get(), x, y)) != ColorToHex(SurfaceOps::PixelAt(left.get(), 63 - x, y)))
        ++differentFromItsMirror;
    }
  EXPECT_GT(differentFromItsMirror, 20) << "the snail is not symmetric, so the flip shows";
}

TEST_F(SpriteLibraryTest, EveryShippedSpriteDrawsSomethingOtherThanThePlaceholder) {
  sprites_.LoadFolder(SpriteLibrary::DefaultFolder());
  for (const std::string& name : sprites_.Manifest().Names()) {
    SurfacePtr surface = sprites_.Rasterize(name, 0, 0);
    ASSERT_TRUE(surface) << name;
    bool visible = false;
    // Both loop conditions test the flag, so the scan ends at the first pixel that is not fully
    // transparent.
    for (int y = 0; y < surface->h && !visible; ++y)
      for (int x = 0; x < surface->w && !visible; ++x) visible = SurfaceOps::PixelAt(surface.get(), x, y).a > 0;
    EXPECT_TRUE(visible) << name;
    // This also binds the artwork: a shipped sprite with its own near-pure magenta would be taken
    // for the placeholder here.
    EXPECT_FALSE(HasMagenta(surface.get())) << name;
  }
}

TEST_F(SpriteLibraryTest, ACardAndALabelDrawnThroughASoftwareRenderer) {
  Load(R"({"shop/car": {"card": {"emoji": "🚗", "color": "#3D8BFD"}}})");
  const SDL_Color background{250, 250, 250, 255};
  rendertest::SoftwareTarget target(200, 200, background);
  // Locals are destroyed in reverse order, so the cache goes before the target whose renderer it
  // was given.
  TextureCache cache(target.Renderer());
  // The key carries name and size, and the lambda supplies the surface for it when the cache asks.
  SDL_Texture* card = cache.GetOrCreate(SpriteLibrary::CacheKey("shop/car", 100, 100),
                                        [&] { return sprites_.Rasterize("shop/car", 100, 100); });
  ASSERT_TRUE(card);
  const SDL_Rect cardRect{10, 10, 100, 100};
  SDL_RenderCopy(target.Renderer(), card, nullptr, &cardRect);
  TextStyle style;
  style.fontSize = 30;
  style.color = SDL_Color{200, 0, 0, 255};
  RasterizedText label = rendertest::Text().Rasterize("一", style);
  SDL_Texture* text = cache.Put(TextRasterizer::CacheKey("一", style), label.surface.get());
  const SDL_Rect textRect = TextRasterizer::PlaceInBox(label, SDL_Rect{0, 150, 200, 50}, HorizontalAlign::Center,
                                                       VerticalAlign::Middle);
  SDL_RenderCopy(target.Renderer(), text, nullptr, &textRect);
  // Corner of the rounded card shows the background; the card's top band is blue.
  EXPECT_EQ(Brightness(target.Pixel(10, 10)), Brightness(background));
  // The card starts at (10, 10), so this is its own pixel (50, 8), near the top edge.
  const SDL_Color band = target.Pixel(60, 18);
  EXPECT_GT(band.b, band.r + 60);
  // The centre is not the background (the car covers it).
  EXPECT_NE(Brightness(target.Pixel(60, 60)), Brightness(background));
  // Somewhere along the middle row of the label the red stroke of 一 shows.
  bool red = false;
  for (int x = textRect.x; x < textRect.x + textRect.w && !red; ++x)
    for (int y = textRect.y; y < textRect.y + textRect.h && !red; ++y) {
      const SDL_Color c = target.Pixel(x, y);
      red = c.r > 180 && c.g < 60;
    }
  EXPECT_TRUE(red);
}

TEST(SpritePlaceholder, IsACheckerWithAQuestionMark) {
  SpriteLibrary sprites(rendertest::Text());
  SurfacePtr placeholder = sprites.Placeholder(96, 96);
  ASSERT_TRUE(placeholder);
  // The conditions exclude each other, since magenta needs green below 40 and grey needs equal
  // channels between 101 and 159. Of 9216 pixels, the bounds ask for a fair share of both checker
  // colours without fixing the size of the squares.
  int magenta = 0, grey = 0, light = 0;
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) {
      const SDL_Color c = SurfaceOps::PixelAt(placeholder.get(), x, y);
      if (IsPlaceholderMagenta(c)) ++magenta;
      if (c.a == 255 && c.r == c.g && c.g == c.b && c.r > 100 && c.r < 160) ++grey;
      if (c.a == 255 && Brightness(c) > 720) ++light;
    }
  EXPECT_GT(magenta, 1000);
  EXPECT_GT(grey, 1000);
  EXPECT_GT(light, 100);  // the white "?"
}

}  // namespace
