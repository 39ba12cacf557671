// Colour emoji come out of the font premultiplied; drawn as straight alpha their soft edges
// would darken into a grey fringe around every card and label emoji.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"

namespace {

TEST(EmojiEdges, BitmapsAreStraightAlpha) {
  engine::FontLibrary& fonts = rendertest::Fonts();
  ASSERT_TRUE(fonts.HasEmojiFace());
  for (const char* emoji : {"⭐", "🪙", "🏠"}) {
    SDL_Surface* bitmap = fonts.EmojiBitmap(emoji);
    ASSERT_NE(bitmap, nullptr) << emoji;
    // In premultiplied pixels no channel exceeds alpha. A bright emoji's soft edge in straight
    // alpha keeps its full colour at low alpha.
    int edges = 0, brightEdges = 0;
    for (int y = 0; y < bitmap->h; ++y)
      for (int x = 0; x < bitmap->w; ++x) {
        const SDL_Color c = engine::SurfaceOps::PixelAt(bitmap, x, y);
        if (c.a == 0 || c.a > 96) continue;
        ++edges;
        if (std::max({c.r, c.g, c.b}) > c.a + 64) ++brightEdges;
      }
    ASSERT_GT(edges, 0) << emoji;
    EXPECT_GT(brightEdges * 2, edges) << emoji << ": most soft edge pixels keep their colour";
  }
}

}  // namespace
