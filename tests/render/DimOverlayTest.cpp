/*
 * Checks the dimming layer and its cut-out holes by drawing with a software renderer and reading
 * pixels back. The drawing tests fill a target with one grey, put a texture cache on its renderer
 * and compare brightness, the sum of red, green and blue, inside and outside the holes. The
 * cache's hit and miss counts show when a mask is built again. The point-in-hole test needs no
 * renderer and is checked by itself.
 */
#include "engine/render/DimOverlay.h"

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/TextureCache.h"

using namespace engine;
using rendertest::Brightness;
using rendertest::SoftwareTarget;

namespace {

const SDL_Color Background{200, 200, 200, 255};
const SDL_Color Dim{0, 0, 0, 160};

TEST(DimOverlay, DarkerOutsideTheHoleThanInside) {
  SoftwareTarget target(300, 300, Background);
  TextureCache cache(target.Renderer());
  DimOverlay::Draw(target.Renderer(), cache, SDL_Rect{0, 0, 300, 300}, {DimHole{SDL_FRect{100, 100, 100, 60}, 12}}, 10,
                   Dim);
  const int inside = Brightness(target.Pixel(150, 130));
  const int outside = Brightness(target.Pixel(20, 20));
  // Five pixels above the hole's top edge at y = 100, half-way through the softness of 10.
  const int rim = Brightness(target.Pixel(150, 95));  // within the soft edge
  EXPECT_EQ(inside, Brightness(Background));
  // The background sums to 600. Black at alpha 160 leaves 95/255 of that, about 224, which is
  // under the half of 300.
  EXPECT_LT(outside, inside / 2);
  EXPECT_GT(rim, outside);
  EXPECT_LT(rim, inside);
  // The hole's corner is rounded: its very corner is partly dimmed.
  EXPECT_LT(Brightness(target.Pixel(100, 100)), inside);
}

TEST(DimOverlay, SeveralHolesAndAHardEdge) {
  SoftwareTarget target(400, 200, Background);
  TextureCache cache(target.Renderer());
  std::vector<DimHole> holes;
  // The holes start at x = 10, 75, 140 and so on and are 50 wide, so hole i has its centre at x =
  // 35 + i * 65.
  for (int i = 0; i < 6; ++i) holes.push_back(DimHole{SDL_FRect{10.0f + i * 65, 50, 50, 50}, 0});
  DimOverlay::Draw(target.Renderer(), cache, SDL_Rect{0, 0, 400, 200}, holes, 0, Dim);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Brightness(target.Pixel(35 + i * 65, 75)), Brightness(Background)) << i;
  EXPECT_LT(Brightness(target.Pixel(35 + 5 * 65, 75)), Brightness(Background)) << "a sixth hole is not cut";
  // Hard edge: one pixel outside the hole is fully dimmed.
  EXPECT_EQ(Brightness(target.Pixel(9, 75)), Brightness(target.Pixel(5, 5)));
}

TEST(DimOverlay, TheMaskIsBuiltOncePerHoleSet) {
  SoftwareTarget target(200, 200, Background);
  TextureCache cache(target.Renderer());
  const std::vector<DimHole> holes{DimHole{SDL_FRect{50, 50, 60, 60}, 8}};
  for (int frame = 0; frame < 3; ++frame) DimOverlay::Draw(target.Renderer(), cache, SDL_Rect{0, 0, 200, 200}, holes, 6, Dim);
  EXPECT_EQ(cache.Statistics().misses, 1u);
  EXPECT_EQ(cache.Statistics().hits, 2u);
  // A different softness or a moved hole is another mask; the colour is not part of it.
  DimOverlay::Draw(target.Renderer(), cache, SDL_Rect{0, 0, 200, 200}, holes, 6, SDL_Color{20, 0, 40, 90});
  EXPECT_EQ(cache.Statistics().misses, 1u);
  DimOverlay::Draw(target.Renderer(), cache, SDL_Rect{0, 0, 200, 200}, holes, 2, Dim);
  DimOverlay::Draw(target.Renderer(), cache, SDL_Rect{0, 0, 200, 200}, {DimHole{SDL_FRect{51, 50, 60, 60}, 8}}, 6, Dim);
  // The new softness and the hole moved by one pixel add one miss each: 1 + 2 = 3.
  EXPECT_EQ(cache.Statistics().misses, 3u);
}

TEST(DimOverlay, HolesAreRelativeToTheArea) {
  SoftwareTarget target(200, 200, Background);
  TextureCache cache(target.Renderer());
  // The hole shares the target's coordinates with the area and is not an offset from the area's
  // corner: it spans y 130 to 170, so (70, 150) is its centre.
  DimOverlay::Draw(target.Renderer(), cache, SDL_Rect{0, 100, 200, 100}, {DimHole{SDL_FRect{50, 130, 40, 40}, 0}}, 0,
                   Dim);
  EXPECT_EQ(Brightness(target.Pixel(70, 150)), Brightness(Background));  // inside the hole
  EXPECT_EQ(Brightness(target.Pixel(70, 50)), Brightness(Background));   // above the area: not dimmed
  EXPECT_LT(Brightness(target.Pixel(150, 150)), Brightness(Background));
}

TEST(DimOverlay, HoleContainsFollowsTheRoundedShape) {
  const std::vector<DimHole> holes{DimHole{SDL_FRect{10, 10, 100, 50}, 20}, DimHole{SDL_FRect{200, 0, 10, 10}, 0}};
  EXPECT_TRUE(DimOverlay::HoleContains(holes, 60, 35));
  EXPECT_TRUE(DimOverlay::HoleContains(holes, 205, 5));
  // The corner's circle has its centre at (30, 30) and radius 20; (11, 11) is about 27 away,
  // inside the rectangle but outside the shape.
  EXPECT_FALSE(DimOverlay::HoleContains(holes, 11, 11));  // the rounded corner
  EXPECT_FALSE(DimOverlay::HoleContains(holes, 150, 35));
  EXPECT_FALSE(DimOverlay::HoleContains({}, 0, 0));
}

}  // namespace
