/*
 * Checks a texture cache that draws a surface on the first request for a key and hands back the
 * same texture afterwards. The fixture supplies a software renderer and a counter, so a test can
 * tell a cache hit from a new drawing. Each test builds its own cache with the bounds it needs.
 */
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include "RenderTestSupport.h"

using namespace engine;

namespace {

class TextureCacheTest : public ::testing::Test {
 protected:
  // A rasteriser that counts its calls and draws a surface of the given size.
  std::function<SurfacePtr()> Counting(int size) {
    return [this, size] {
      ++calls_;
      return MakeArgbSurface(size, size);
    };
  }
  rendertest::SoftwareTarget target_{64, 64};
  int calls_ = 0;
};

TEST_F(TextureCacheTest, RasterisesOncePerKey) {
  TextureCache cache(target_.Renderer());
  SDL_Texture* first = cache.GetOrCreate("a", Counting(8));
  SDL_Texture* again = cache.GetOrCreate("a", Counting(8));
  EXPECT_TRUE(first);
  EXPECT_EQ(first, again);
  EXPECT_EQ(calls_, 1);
  cache.GetOrCreate("b", Counting(8));
  EXPECT_EQ(calls_, 2);
  EXPECT_EQ(cache.Statistics().hits, 1u);
  EXPECT_EQ(cache.Statistics().misses, 2u);
  int w = 0, h = 0;
  SDL_QueryTexture(first, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 8);
}

TEST_F(TextureCacheTest, EvictsTheLeastRecentlyUsedByCount) {
  TextureCache cache(target_.Renderer(), 2);
  cache.GetOrCreate("a", Counting(4));
  cache.GetOrCreate("b", Counting(4));
  cache.GetOrCreate("a", Counting(4));  // a is now the most recent
  // The order of use is now b, a, so adding c passes the bound of 2 and pushes out b, although a
  // was inserted first.
  cache.GetOrCreate("c", Counting(4));
  EXPECT_TRUE(cache.Contains("a"));
  EXPECT_FALSE(cache.Contains("b"));
  EXPECT_TRUE(cache.Contains("c"));
  EXPECT_EQ(cache.Count(), 2u);
  EXPECT_EQ(cache.Statistics().evictions, 1u);
  cache.GetOrCreate("b", Counting(4));  // rasterised again after eviction
  EXPECT_EQ(calls_, 4);
}

TEST_F(TextureCacheTest, EvictsByBytesButKeepsTheNewest) {
  // Room for three 16 by 16 textures at 4 bytes a pixel: 3 * 1024 = 3072 bytes. The count bound of
  // 100 is never reached.
  TextureCache cache(target_.Renderer(), 100, 3 * 16 * 16 * 4);
  for (const char* key : {"a", "b", "c"}) cache.GetOrCreate(key, Counting(16));
  EXPECT_EQ(cache.Count(), 3u);
  cache.GetOrCreate("d", Counting(16));
  EXPECT_EQ(cache.Count(), 3u);
  EXPECT_FALSE(cache.Contains("a"));
  EXPECT_LE(cache.Bytes(), 3u * 16 * 16 * 4);
  // 64 * 64 * 4 = 16384 bytes: the other entries go, but the one just added stays.
  cache.GetOrCreate("huge", Counting(64));  // larger than the bound alone
  EXPECT_TRUE(cache.Contains("huge"));
  EXPECT_EQ(cache.Count(), 1u);
}

// A null surface is stored as an answer too; otherwise a label with nothing to draw would be drawn
// again on each request.
TEST_F(TextureCacheTest, RemembersThatNothingWasDrawn) {
  TextureCache cache(target_.Renderer());
  int calls = 0;
  auto empty = [&] {
    ++calls;
    return SurfacePtr();
  };
  EXPECT_EQ(cache.GetOrCreate("empty label", empty), nullptr);
  EXPECT_EQ(cache.GetOrCreate("empty label", empty), nullptr);
  EXPECT_EQ(calls, 1);
}

TEST_F(TextureCacheTest, PutReplacesAndEraseAndClearDrop) {
  TextureCache cache(target_.Renderer());
  SurfacePtr small = MakeArgbSurface(2, 2), large = MakeArgbSurface(6, 6);
  cache.Put("k", small.get());
  SDL_Texture* replaced = cache.Put("k", large.get());
  EXPECT_EQ(cache.Count(), 1u);
  // The 16 bytes of the old 2 by 2 texture must be taken off again, leaving 144.
  EXPECT_EQ(cache.Bytes(), 6u * 6 * 4);
  EXPECT_EQ(cache.Find("k"), replaced);
  cache.Erase("k");
  EXPECT_EQ(cache.Find("k"), nullptr);
  cache.Put("x", small.get());
  cache.Clear();
  EXPECT_EQ(cache.Count(), 0u);
  EXPECT_EQ(cache.Bytes(), 0u);
}

}  // namespace
