// Draws a sample sheet (cards, buttons, bars, a radial fill, CJK text with emoji, the dim
// overlay) the way the renderer will, saves it as PNG and reads it back. Set
// RENDER_SAMPLE_PNG to keep the picture somewhere to look at.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "RenderTestSupport.h"
#include "engine/render/DimOverlay.h"
#include "engine/render/RenderPrimitives.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextureCache.h"

using namespace engine;
using rendertest::SoftwareTarget;

namespace {

// Holds what one picture needs and draws it in a fixed order. Sprites and labels both become
// cached textures that are copied to the target, so whatever is drawn later lies on top.
class SampleSheet {
 public:
  // The cache takes the target's renderer, so target_ has to be declared first. The text
  // rasterizer is the one shared by the whole test process.
  SampleSheet() : target_(720, 1000, SDL_Color{118, 186, 232, 255}), cache_(target_.Renderer()), sprites_(rendertest::Text()) {
    sprites_.LoadFolder(SpriteLibrary::DefaultFolder());
    // The entries differ on purpose: the car keeps the default shape, the house sets its own
    // radius, the tree is a circle without a label and the last one uses the plain shape.
    sprites_.Manifest().LoadText(
        R"({"sample/car": {"card": {"emoji": "🚗", "color": "#3D8BFD", "label": "小汽车"}},
            "sample/house": {"card": {"emoji": "🏠", "color": "#FF8A3D", "label": "海景别墅", "radius": 36}},
            "sample/tree": {"card": {"emoji": "🌳", "color": "#55C26B", "shape": "circle"}},
            "sample/plain": {"card": {"emoji": "🎁", "color": "#E25C8C", "shape": "plain", "label": "礼物"}}})",
        "sample.json", ".");
  }

  void Sprite(const std::string& name, SDL_Rect rect) {
    // The key is made from the size as well as the name, because a sprite is rasterized for the
    // size it is shown at: sample/tree appears at 116 and at 90 pixels.
    SDL_Texture* texture = cache_.GetOrCreate(SpriteLibrary::CacheKey(name, rect.w, rect.h),
                                              [&] { return sprites_.Rasterize(name, rect.w, rect.h); });
    SDL_RenderCopy(target_.Renderer(), texture, nullptr, &rect);
  }

  void Label(const std::string& text, const TextStyle& style, SDL_Rect box) {
    RasterizedText raster = rendertest::Text().Rasterize(text, style);
    // Text that gives no surface is skipped, as there would be nothing to upload or place.
    if (!raster.surface) return;
    // The raster is made on each call because PlaceInBox needs it too. The cache gets a raw
    // pointer, while raster keeps ownership until the method ends.
    SDL_Texture* texture = cache_.Put(TextRasterizer::CacheKey(text, style), raster.surface.get());
    const SDL_Rect place = TextRasterizer::PlaceInBox(raster, box, style.horizontalAlign, style.verticalAlign);
    SDL_RenderCopy(target_.Renderer(), texture, nullptr, &place);
  }

  void Draw() {
    SDL_Renderer* r = target_.Renderer();
    Sprite("ui/panel", SDL_Rect{20, 20, 680, 640});
    int x = 50;
    // The last name has no entry in the sample manifest, so the sheet also takes the path for an
    // unknown sprite. Cards are 116 wide at steps of 128, so the fifth ends at x = 678, inside the
    // panel's edge at 700.
    for (const char* name : {"sample/car", "sample/house", "sample/tree", "sample/plain", "missing/sprite"}) {
      Sprite(name, SDL_Rect{x, 50, 116, 116});
      x += 128;
    }
    x = 50;
    for (const char* name : {"ui/coin", "ui/exp", "ui/close", "ui/video", "ui/finger"}) {
      Sprite(name, SDL_Rect{x, 190, 64, 64});
      x += 80;
    }
    // Buttons with labels.
    TextStyle buttonText;
    buttonText.fontSize = 30;
    buttonText.bold = true;
    buttonText.outline = 2;
    buttonText.horizontalAlign = HorizontalAlign::Center;
    buttonText.verticalAlign = VerticalAlign::Middle;
    Sprite("ui/button_green", SDL_Rect{50, 280, 200, 76});
    Label("领取", buttonText, SDL_Rect{50, 280, 200, 76});
    Sprite("ui/button_orange", SDL_Rect{270, 280, 200, 76});
    Label("🎬 翻倍 x3", buttonText, SDL_Rect{270, 280, 200, 76});
    Sprite("ui/button_grey", SDL_Rect{490, 280, 180, 76});
    Label("关闭", buttonText, SDL_Rect{490, 280, 180, 76});
    // Bar and fills.
    Sprite("ui/bar_bg", SDL_Rect{50, 380, 420, 30});
    SDL_Texture* fillTexture = cache_.GetOrCreate(SpriteLibrary::CacheKey("ui/bar_fill", 416, 26),
                                                  [&] { return sprites_.Rasterize("ui/bar_fill", 416, 26); });
    // The fill sits 2 pixels inside the 420 x 30 bar on each side. At 0.65 it shows about 270 of
    // its 416 pixels.
    RenderPrimitives::DrawImageFilled(r, fillTexture, nullptr, SDL_FRect{52, 382, 416, 26},
                                      ImageFill{FillMethod::Horizontal, 0.65f});
    // One round texture serves both partial fills below: 0.7 of a turn is 252 degrees, and 0.4 of
    // the height is 36 of 90 pixels.
    SDL_Texture* coin = cache_.GetOrCreate(SpriteLibrary::CacheKey("sample/tree", 90, 90),
                                           [&] { return sprites_.Rasterize("sample/tree", 90, 90); });
    RenderPrimitives::DrawImageFilled(r, coin, nullptr, SDL_FRect{500, 360, 90, 90},
                                      ImageFill{FillMethod::Radial360, 0.7f});
    RenderPrimitives::DrawImageFilled(r, coin, nullptr, SDL_FRect{600, 360, 90, 90},
                                      ImageFill{FillMethod::Vertical, 0.4f});
    RenderPrimitives::FillRoundedRect(r, SDL_FRect{50, 430, 200, 60}, 18, SDL_Color{255, 255, 255, 200});
    // A radius of half the side turns the square into a circle.
    RenderPrimitives::FillRoundedRect(r, SDL_FRect{270, 430, 60, 60}, 30, SDL_Color{230, 60, 60, 255});
    TextStyle small;
    small.fontSize = 22;
    small.color = SDL_Color{60, 60, 60, 255};
    Label("圆角矩形", small, SDL_Rect{70, 445, 200, 40});
    // Text.
    TextStyle body;
    body.fontSize = 30;
    body.color = SDL_Color{90, 60, 30, 255};
    // Equal to the width of the box below, so wrapped lines fill the box and are centred in it.
    body.wrapWidth = 600;
    body.horizontalAlign = HorizontalAlign::Center;
    Label("欢迎来到小镇！今天一共赚了 <color=#E8A000><b>1,234</b></color> 金币💰🎉，继续加油吧。"
          "Hello world, this line wraps at spaces. <size=40>大字</size>👨‍👩‍👧🇨🇳1️⃣",
          body, SDL_Rect{60, 500, 600, 100});
    TextStyle outlined;
    outlined.fontSize = 44;
    outlined.bold = true;
    outlined.outline = 3;
    outlined.color = SDL_Color{255, 236, 120, 255};
    outlined.horizontalAlign = HorizontalAlign::Center;
    Label("恭喜获得 ⭐×3", outlined, SDL_Rect{0, 680, 720, 60});
    Sprite("ui/toast", SDL_Rect{160, 760, 400, 70});
    TextStyle toast;
    toast.fontSize = 26;
    toast.horizontalAlign = HorizontalAlign::Center;
    toast.verticalAlign = VerticalAlign::Middle;
    Label("金币不足，去赚钱吧～", toast, SDL_Rect{160, 760, 400, 70});
    // The button and its label have to be drawn before the dim. The hole reaches 10 pixels beyond
    // the button on each side, so the button stays bright while the title and the toast, also
    // inside the dimmed area, go dark.
    Sprite("ui/button_blue", SDL_Rect{260, 870, 200, 80});
    Label("下一步", buttonText, SDL_Rect{260, 870, 200, 80});
    // The tutorial dim with a hole over the lower button.
    DimOverlay::Draw(r, cache_, SDL_Rect{0, 670, 720, 330},
                     {DimHole{SDL_FRect{250, 860, 220, 100}, 24}}, 14, SDL_Color{0, 0, 0, 160});
    // SDL queues drawing commands; presenting carries them out, so the surface is complete when
    // the frame is captured.
    SDL_RenderPresent(r);
  }

  SoftwareTarget& Target() { return target_; }

 private:
  SoftwareTarget target_;
  TextureCache cache_;
  SpriteLibrary sprites_;
};

// Goes the whole way from drawing through capture and saving to loading the file again, so an
// error in any of these steps shows up here.
TEST(RenderSample, SheetDrawsAndSavesAsPng) {
  SampleSheet sheet;
  sheet.Draw();
  SurfacePtr frame = CaptureRenderer(sheet.Target().Renderer());
  ASSERT_TRUE(frame);
  const char* wanted = std::getenv("RENDER_SAMPLE_PNG");
  const std::string path = wanted ? wanted : ::testing::TempDir() + "render_sample.png";
  ASSERT_TRUE(SavePng(frame.get(), path));
  SurfacePtr loaded(IMG_Load(path.c_str()));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->w, 720);
  EXPECT_EQ(loaded->h, 1000);
  // The PNG holds the frame, not a blank picture: a card centre differs from the background.
  const SDL_Color background = SurfaceOps::PixelAt(loaded.get(), 5, 5);
  // The first card starts at (50, 50), so this is half-way across it and 100 of its 116 pixels
  // down. The background sample at (5, 5) lies outside the panel, which starts at 20.
  const SDL_Color card = SurfaceOps::PixelAt(loaded.get(), 50 + 58, 50 + 100);
  EXPECT_NE(rendertest::Brightness(background), rendertest::Brightness(card));
  // A picture asked for through the environment variable is kept; the temporary one is deleted.
  if (!wanted) std::filesystem::remove(path);
}

TEST(RenderSample, SavePngReportsAnUnwritablePath) {
  SurfacePtr surface = MakeArgbSurface(4, 4);
  // Emptying the log first means the path found below can only come from this failed save.
  Log::ClearRecent();
  EXPECT_FALSE(SavePng(surface.get(), "/nonexistent-folder/x.png"));
  EXPECT_TRUE(Log::Contains("/nonexistent-folder/x.png"));
  // A null surface has to be refused with false as well, even though this path could be writable.
  EXPECT_FALSE(SavePng(nullptr, "/tmp/none.png"));
}

}  // namespace
