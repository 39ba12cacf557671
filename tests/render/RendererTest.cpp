// The scene renderer on a software surface: what ends up at a few pixels for images, texts,
// fader groups, rotation, masks, the tutorial overlay and buttons, the canvas mapping, and
// that steady frames rasterise nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "RenderTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerRouter.h"
#include "engine/ui/TutorialOverlay.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "ui/UiTestSupport.h"

using namespace engine;
using rendertest::SoftwareTarget;
using uitest::MakeImage;
using uitest::MakeNode;

namespace {

// The colour of the fixture's backdrop, so a check against it means that nothing else was drawn at
// that point.
constexpr SDL_Color Black{0, 0, 0, 255};

// Compares channel by channel, with the tolerance included in the range. Alpha is ignored, so two
// colours that differ only there count as equal. The 8-bit channels promote to int before the
// subtraction, so a negative difference does not wrap. A tolerance of 0 asks for identical red,
// green and blue.
bool Near(SDL_Color a, SDL_Color b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Only for failure messages. Alpha is left out, as Near does not look at it either.
std::string Describe(SDL_Color c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// A canvas-sized software target with the renderer over it and a black backdrop image.
class RendererTest : public ::testing::Test {
 protected:
  // The renderer takes the target's SDL renderer and the sprite library, so it is created in the
  // body, once both members exist and the manifest is filled.
  RendererTest() : target_(720, 1280), sprites_(rendertest::Text()) {
    sprites_.LoadFolder(SpriteLibrary::DefaultFolder());
    // Adds a plain red sprite twice as wide as it is high. The aspect and native-size tests rely
    // on its 200 x 100 size.
    sprites_.Manifest().LoadText(R"({"test/wide": {"shape": {"type": "plain", "color": "#FF0000", "size": [200, 100]}}})",
                                 "test.json", ".");
    renderer_ = std::make_unique<Renderer>(target_.Renderer(), sprites_, rendertest::Text());
    // Added before anything a test adds, so as the earliest sibling it lies beneath all of it.
    backdrop_ = Solid(scene_.Root(), "backdrop", {0, 0, 720, 1280}, Color::Black());
  }

  // The rect is in canvas coordinates even below a parent: a child given {120, 120, 40, 40} under
  // a node at (100, 100) is found around (140, 140). No sprite is set, so the image is a plain
  // rectangle of the colour.
  Node* Solid(Node* parent, const std::string& name, Rect rect, Color color) {
    Node* node = MakeImage(parent, name, rect);
    node->GetComponent<Image>()->color = color;
    return node;
  }

  // SDL may queue draw commands, so the flush makes sure they have reached the surface before a
  // test reads pixels from it.
  void Draw() {
    renderer_->Draw(scene_);
    SDL_RenderFlush(target_.Renderer());
  }
  // The pixel at a canvas point (y up).
  SDL_Color At(float x, float y) { return target_.Pixel(static_cast<int>(x), static_cast<int>(1280 - y)); }

  // Whether any pixel of the canvas rect differs from black.
  bool Inked(Rect rect) {
    // Looks at every second pixel in both directions, which is enough to hit glyph strokes and
    // cheaper than a full scan. The top and right edges are excluded, and the tolerance of 20 lets
    // the faintest smoothed edges pass as black.
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.Top()); y += 2)
      for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.Right()); x += 2)
        if (!Near(At(static_cast<float>(x), static_cast<float>(y)), Black, 20)) return true;
    return false;
  }

  // Members are destroyed in reverse order, so the renderer goes before the sprites and the target
  // it was built on. Keep renderer_ declared after them.
  Scene scene_;
  SoftwareTarget target_;
  SpriteLibrary sprites_;
  std::unique_ptr<Renderer> renderer_;
  // Kept so that a test can switch the backdrop off when it would disturb a count.
  Node* backdrop_;
};

// The two large squares overlap for x from 200 to 300, and (250, 200) lies in that strip, so its
// colour tells which was drawn last. The child covers 120 to 160 and touches only its parent.
TEST_F(RendererTest, LaterSiblingsAndChildrenDrawOnTopAndYPointsUp) {
  Node* low = Solid(scene_.Root(), "low", {100, 100, 200, 200}, {1, 0, 0, 1});
  Solid(scene_.Root(), "high", {200, 100, 200, 200}, {0, 0, 1, 1});
  Solid(low, "child", {120, 120, 40, 40}, {0, 1, 0, 1});
  Draw();
  EXPECT_TRUE(Near(At(150, 200), {255, 0, 0, 255})) << Describe(At(150, 200));
  EXPECT_TRUE(Near(At(250, 200), {0, 0, 255, 255})) << "the later sibling covers the earlier one";
  EXPECT_TRUE(Near(At(140, 140), {0, 255, 0, 255})) << "a child draws over its parent";
  // Canvas y = 120 is near the bottom of the picture.
  EXPECT_TRUE(Near(target_.Pixel(140, 1280 - 140), {0, 255, 0, 255}));
  // Below the squares' bottom edge at y = 100, where only the backdrop shows.
  EXPECT_TRUE(Near(At(150, 50), Black));
}

// Covers two ways of hiding: an inactive node takes its whole subtree with it, while a disabled
// image component hides just that image.
TEST_F(RendererTest, InactiveNodesAndTheirChildrenAreNotDrawn) {
  Node* hidden = Solid(scene_.Root(), "hidden", {100, 100, 200, 200}, {1, 0, 0, 1});
  Solid(hidden, "child", {120, 120, 40, 40}, {0, 1, 0, 1});
  // The child's own flag is left alone, so it can only vanish through its parent.
  hidden->SetActive(false);
  Node* disabledImage = Solid(scene_.Root(), "disabledImage", {400, 100, 100, 100}, {1, 1, 1, 1});
  disabledImage->GetComponent<Image>()->SetEnabled(false);
  Draw();
  EXPECT_TRUE(Near(At(150, 200), Black));
  EXPECT_TRUE(Near(At(140, 140), Black));
  EXPECT_TRUE(Near(At(450, 150), Black));
}

// One chain of outer group, inner group and red image over black. Since the backdrop has no red,
// the red channel is 255 times the combined alpha: 0.5 * 0.5 * 1 * 255 is about 64.
struct AlphaCase {
  const char* name;
  float outer;
  float inner;
  // Set on the inner group. The outer alpha then drops out of the product, so an outer alpha of 0
  // still gives full red.
  bool ignoreParent;
  float imageAlpha;
  int expectedRed;
};

class FaderAlphaTest : public RendererTest, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(FaderAlphaTest, GroupAlphaMultipliesIntoTheGraphicsBelow) {
  const AlphaCase& c = GetParam();
  // Neither group node has a graphic of its own, so the red square is the only thing their alpha
  // can affect.
  Node* outer = MakeNode(scene_.Root(), "outer", {0, 0, 720, 1280});
  outer->AddComponent<FaderGroup>()->alpha = c.outer;
  Node* inner = MakeNode(outer, "inner", {0, 0, 720, 1280});
  auto* group = inner->AddComponent<FaderGroup>();
  group->alpha = c.inner;
  group->ignoreParentGroups = c.ignoreParent;
  Solid(inner, "red", {100, 100, 100, 100}, {1, 0, 0, c.imageAlpha});
  Draw();
  EXPECT_NEAR(At(150, 150).r, c.expectedRed, 3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, FaderAlphaTest,
                         ::testing::Values(AlphaCase{"opaque", 1, 1, false, 1, 255},
                                           AlphaCase{"half outer", 0.5f, 1, false, 1, 128},
                                           AlphaCase{"both halves", 0.5f, 0.5f, false, 1, 64},
                                           AlphaCase{"with image alpha", 0.5f, 1, false, 0.5f, 64},
                                           AlphaCase{"ignores parents", 0, 1, true, 1, 255},
                                           AlphaCase{"hidden", 0, 1, false, 1, 0}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in parameter
                           // names, so "half outer" becomes "half_outer". The names must also stay
                           // unique within the suite.
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

TEST_F(RendererTest, RotationTurnsTheRectangleCounterClockwise) {
  // A tall thin bar turned by 90 degrees lies flat. Turned by 30 degrees counter-clockwise its
  // top end leans left.
  Node* bar = Solid(scene_.Root(), "bar", {340, 400, 40, 300}, {1, 1, 1, 1});
  // Degrees about the pivot, which is the bar's centre (360, 550). At 90 the 40 x 300 bar covers x
  // from 210 to 510 and y from 530 to 570, so (250, 550) is inside and (360, 680) is not.
  bar->localRotation = 90;
  Draw();
  EXPECT_TRUE(Near(At(250, 550), {255, 255, 255, 255})) << "left end of the flat bar";
  EXPECT_TRUE(Near(At(360, 680), Black)) << "where the upright bar's top was";

  bar->localRotation = 30;
  Draw();
  // The top end, 140 units above the centre, moves to x = 360 - 140 * sin(30°) = 290.
  EXPECT_TRUE(Near(At(290, 550 + 121), {255, 255, 255, 255}));
  // The mirror image of the point above, about x = 360. A clockwise turn would light this one
  // instead.
  EXPECT_TRUE(Near(At(430, 671), Black));
}

TEST_F(RendererTest, ScaleShrinksAboutThePivot) {
  Node* box = Solid(scene_.Root(), "box", {200, 200, 200, 200}, {0, 1, 0, 1});
  // The pivot is the centre (300, 300), so the half-size box covers 250 to 350 on both axes. The
  // point (255, 255) is just inside, which pins the size as well as the position.
  box->localScale = {0.5f, 0.5f};
  Draw();
  EXPECT_TRUE(Near(At(300, 300), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(At(210, 210), Black)) << "the corner is outside the half-size box";
  EXPECT_TRUE(Near(At(255, 255), {0, 255, 0, 255}));
}

// The viewport covers 100 to 300 on both axes and has no graphic itself. Its content covers 50 to
// 450 and the grandchild 250 to 350, so both stick out of the mask.
TEST_F(RendererTest, RectMaskClipsChildrenToItsRectangle) {
  Node* viewport = MakeNode(scene_.Root(), "viewport", {100, 100, 200, 200});
  viewport->AddComponent<RectMask>();
  Node* content = Solid(viewport, "content", {50, 50, 400, 400}, {1, 1, 0, 1});
  Solid(content, "grandchild", {250, 250, 100, 100}, {0, 0, 1, 1});
  Draw();
  EXPECT_TRUE(Near(At(150, 150), {255, 255, 0, 255}));
  EXPECT_TRUE(Near(At(75, 75), Black)) << "content outside the mask is cut";
  EXPECT_TRUE(Near(At(275, 275), {0, 0, 255, 255}));
  // This point lies inside both the content and the grandchild, so only the mask can leave it
  // black.
  EXPECT_TRUE(Near(At(320, 320), Black)) << "grandchildren are clipped too";
  // Siblings after the masked subtree are not clipped.
  Solid(scene_.Root(), "after", {0, 0, 60, 60}, {1, 0, 1, 1});
  // The new node lies wholly outside the viewport. It shows only if the clip is lifted once the
  // masked subtree has been drawn.
  Draw();
  EXPECT_TRUE(Near(At(30, 30), {255, 0, 255, 255}));
}

TEST_F(RendererTest, TutorialOverlayDimsAllButItsHoles) {
  Solid(scene_.Root(), "white", {0, 0, 720, 1280}, {1, 1, 1, 1});
  // A node without a graphic: the overlay needs only its rectangle, centred on (360, 640).
  Node* target = MakeNode(scene_.Root(), "target", {300, 600, 120, 80});
  Node* dim = MakeNode(scene_.Root(), "dim", {0, 0, 720, 1280});
  auto* overlay = dim->AddComponent<TutorialOverlay>();
  overlay->color = {0, 0, 0, 0.5f};
  overlay->softness = 0;
  overlay->padding = 0;
  overlay->AddHole(target);
  // The test draws without stepping the scene, so the overlay's late update has to be called by
  // hand after the hole is added.
  overlay->LateUpdate(0);
  Draw();
  EXPECT_TRUE(Near(At(360, 640), {255, 255, 255, 255}, 4)) << "inside the hole: " << Describe(At(360, 640));
  // Half-transparent black over white leaves 255 * (1 - 0.5), about 128.
  EXPECT_TRUE(Near(At(100, 100), {128, 128, 128, 255}, 4)) << "outside: " << Describe(At(100, 100));
}

TEST_F(RendererTest, TextIsPlacedByItsAlignment) {
  // For each alignment, one rectangle that must contain ink and one that must stay empty. The
  // second catches text that is in the right place but also somewhere else.
  struct Case {
    TextAlignment alignment;
    Rect inked;
    Rect blank;
  };
  // The label box is 600 x 300 at (60, 400); each case checks where the ink goes.
  const Case cases[] = {
      {TextAlignment::UpperLeft, {60, 600, 150, 100}, {400, 400, 260, 300}},
      {TextAlignment::MiddleCenter, {300, 500, 120, 100}, {60, 400, 100, 300}},
      {TextAlignment::LowerRight, {510, 400, 150, 100}, {60, 400, 260, 300}},
  };
  Node* node = MakeNode(scene_.Root(), "label", {60, 400, 600, 300});
  auto* text = node->AddComponent<Text>();
  // Two ideographs at size 60 are about 120 units wide, so they fit on one line and leave most of
  // the 600-unit box blank.
  text->text = "金币";
  text->fontSize = 60;
  for (const Case& c : cases) {
    // The same component is reused for all cases, so a changed alignment must take effect at the
    // next draw and leave no ink from the previous one.
    text->alignment = c.alignment;
    Draw();
    EXPECT_TRUE(Inked(c.inked)) << static_cast<int>(c.alignment);
    EXPECT_FALSE(Inked(c.blank)) << static_cast<int>(c.alignment);
  }
}

TEST_F(RendererTest, TextColourAndWrapping) {
  Node* node = MakeNode(scene_.Root(), "label", {100, 300, 200, 400});
  auto* text = node->AddComponent<Text>();
  text->text = "一二三四五六七八九十";
  text->fontSize = 40;
  text->color = {1, 0, 0, 1};
  text->alignment = TextAlignment::UpperLeft;
  Draw();
  // Ten 40-unit ideographs do not fit in 200 units: a second line starts below the first.
  EXPECT_TRUE(Inked({100, 650, 200, 40})) << "first line at the top";
  EXPECT_TRUE(Inked({100, 590, 200, 40})) << "second line";
  // The box runs from y = 300 to 700. Two lines of five fill only its upper part, so everything
  // below 550 must be empty.
  EXPECT_FALSE(Inked({100, 300, 200, 250})) << "no third line";
  EXPECT_FALSE(Inked({320, 300, 300, 400})) << "nothing overflows to the right";
  // One strongly red pixel is enough. Smoothed glyph edges blend towards black and would fail the
  // threshold, so the search goes on until it meets the solid inside of a stroke. The flag ends
  // both loops.
  bool red = false;
  for (int y = 640; y < 700 && !red; ++y)
    for (int x = 100; x < 300 && !red; ++x) {
      SDL_Color c = At(static_cast<float>(x), static_cast<float>(y));
      red = c.r > 200 && c.g < 40 && c.b < 40;
    }
  EXPECT_TRUE(red);
  // On one line the ten ideographs take about 400 units, from x = 100 to 500, so there is ink well
  // past the box's right edge at 300.
  text->wrap = false;
  Draw();
  EXPECT_TRUE(Inked({320, 600, 80, 100})) << "unwrapped text runs past the rectangle";
}

// Balanced lines: eleven ideographs in a box five wide wrap as 4, 4 and 3 instead of 5, 5 and a
// lone one; the number of lines stays.
TEST_F(RendererTest, BalancedLinesWrapEvenlyInTheSameNumberOfLines) {
  Node* node = MakeNode(scene_.Root(), "label", {100, 300, 200, 400});
  auto* text = node->AddComponent<Text>();
  text->text = "一二三四五六七八九十一";
  text->fontSize = 40;
  text->alignment = TextAlignment::UpperLeft;
  // The inked extent of the label: its right edge and its lowest row.
  auto extent = [&] {
    Draw();
    // Both start at the far end of their range so that the first inked pixel replaces them. A
    // label without ink would give {0, 1280}.
    float right = 0, bottom = 1280;
    for (int y = 300; y < 700; y += 2)
      for (int x = 100; x < 300; x += 2)
        if (!Near(At(static_cast<float>(x), static_cast<float>(y)), Black, 20)) {
          right = std::max(right, static_cast<float>(x));
          bottom = std::min(bottom, static_cast<float>(y));
        }
    return std::pair<float, float>{right, bottom};
  };
  // Measured before balancing is switched on. The lambda draws on every call, so each result
  // belongs to the settings at that moment.
  const auto [fullRight, fullBottom] = extent();
  text->balanceLines = true;
  const auto [balancedRight, balancedBottom] = extent();
  EXPECT_GT(fullRight, 100 + 4 * 40) << "unbalanced, the first lines are five wide";
  // Four ideographs from x = 100 end at 260, and the extra 4 units allow for glyph edges.
  EXPECT_LT(balancedRight, 100 + 4 * 40 + 4) << "balanced, no line is wider than four";
  // The lowest row may move a little because a different character stands there. The limit of 25
  // is under half a line, so an added or lost line would still fail.
  EXPECT_NEAR(balancedBottom, fullBottom, 25) << "the same number of lines (a line is over 50 high)";
}

// A fading-in window shows something once a graphic is drawn at half its opacity or more; the
// walk without drawing counts what drawing would.
TEST_F(RendererTest, AFrameShowsSomethingOnceAGraphicIsAtHalfItsOpacity) {
  // The backdrop is outside the group and would stay opaque, so it would add one to every count
  // and the count could never be 0.
  backdrop_->SetActive(false);
  Node* window = MakeNode(scene_.Root(), "window", {0, 0, 720, 1280});
  auto* group = window->AddComponent<FaderGroup>();
  MakeImage(window, "panel", {100, 100, 300, 300});
  auto* label = MakeNode(window, "label", {100, 500, 300, 80})->AddComponent<Text>();
  label->text = "字";
  for (float alpha : {0.0f, 0.2f, 0.49f, 0.51f, 1.0f}) {
    SCOPED_TRACE(alpha);
    group->alpha = alpha;
    // Taken before the draw, so it cannot simply repeat what the drawn frame recorded. The two
    // numbers must then agree.
    const int counted = renderer_->CountVisible(scene_);
    Draw();
    EXPECT_EQ(renderer_->LastFrame().visible, counted);
    // The panel and the label share the group's alpha and cross the threshold together: 0.49 gives
    // 0 and 0.51 gives 2. The window node has no graphic and is not counted.
    EXPECT_EQ(counted, alpha >= 0.5f ? 2 : 0);
  }
}

TEST_F(RendererTest, SpritesDrawAndKeepTheirAspectWhenAsked) {
  Node* node = MakeImage(scene_.Root(), "wide", {100, 100, 200, 400});
  auto* image = node->GetComponent<Image>();
  image->sprite = "test/wide";
  Draw();
  // Near the bottom of the 400-high rectangle, a place the 100-high sprite reaches only when it is
  // stretched.
  EXPECT_TRUE(Near(At(200, 120), {255, 0, 0, 255})) << "stretched over the whole rect";
  image->preserveAspect = true;
  Draw();
  // 200 x 100 fitted into 200 x 400: 200 x 100 in the middle, from y = 250 to 350.
  EXPECT_TRUE(Near(At(200, 300), {255, 0, 0, 255}));
  // This point and the next are inside the node's rectangle but below and above the fitted sprite,
  // so the backdrop must show there.
  EXPECT_TRUE(Near(At(200, 120), Black));
  EXPECT_TRUE(Near(At(200, 480), Black));
}

// Asks only for some ink inside the rectangle and leaves the look of the placeholder open.
TEST_F(RendererTest, MissingSpriteDrawsAVisiblePlaceholder) {
  Node* node = MakeImage(scene_.Root(), "missing", {100, 100, 200, 200});
  node->GetComponent<Image>()->sprite = "no/such/sprite";
  Draw();
  EXPECT_TRUE(Inked({100, 100, 200, 200}));
}

// With a quarter filled, the first point must show the image and the second the backdrop.
struct FillCase {
  Image::FillMethod method;
  // The edge or direction the fill starts from, depending on the method: 0 is left or bottom, 1 is
  // right or top, and 2 is the top for a radial fill.
  int origin;
  Vec2 filled;
  Vec2 empty;
};

class FillTest : public RendererTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, PartialFillsShowOnlyTheFilledPart) {
  const FillCase& c = GetParam();
  Node* node = Solid(scene_.Root(), "bar", {100, 100, 400, 400}, {0, 1, 0, 1});
  auto* image = node->GetComponent<Image>();
  image->fillMethod = c.method;
  image->fillOrigin = c.origin;
  // The square covers 100 to 500 on both axes, so a quarter is 100 units wide for the straight
  // fills: x from 100 to 200 for horizontal with origin 0, and from 400 to 500 with origin 1. The
  // centre (300, 300) stays empty in each of them.
  image->fillAmount = 0.25f;
  Draw();
  EXPECT_TRUE(Near(At(c.filled.x, c.filled.y), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(At(c.empty.x, c.empty.y), Black));
}

INSTANTIATE_TEST_SUITE_P(Cases, FillTest,
                         ::testing::Values(FillCase{Image::FillMethod::Horizontal, 0, {150, 300}, {300, 300}},
                                           FillCase{Image::FillMethod::Horizontal, 1, {450, 300}, {300, 300}},
                                           FillCase{Image::FillMethod::Vertical, 0, {300, 150}, {300, 300}},
                                           FillCase{Image::FillMethod::Vertical, 1, {300, 450}, {300, 300}},
                                           // A quarter clockwise from the top: the upper right.
                                           FillCase{Image::FillMethod::Radial360, 2, {400, 400}, {200, 400}}));

TEST_F(RendererTest, LargeTurnedAndRadiallyFilledSpritesDraw) {
  // Big textures drawn turned or as radial fills go through paths where SDL's software
  // triangle code overflows; they must draw (and not crash).
  Node* glow = MakeImage(scene_.Root(), "glow", {-87, 200, 894, 894});
  glow->GetComponent<Image>()->sprite = "ui/white";
  // The square is 894 units wide around (360, 647). Even turned, it covers everything within 447
  // units of its centre, which includes all three points checked at the end.
  glow->localRotation = 10;
  Node* ring = MakeImage(scene_.Root(), "ring", {0, 0, 720, 720});
  auto* ringImage = ring->GetComponent<Image>();
  ringImage->sprite = "ui/white";
  ringImage->color = {1, 0, 0, 1};
  ringImage->fillMethod = Image::FillMethod::Radial360;
  ringImage->fillOrigin = 2;
  ringImage->fillAmount = 0.3f;
  for (float size : {300.0f, 894.0f, 1280.0f})
    for (float amount : {0.1f, 0.3f, 0.55f, 0.8f, 0.99f}) {
      // These fifteen draws have no pixel checks. They only have to complete for sizes and fill
      // amounts across the range.
      ring->sizeDelta = {size, size};
      ringImage->fillAmount = amount;
      Draw();
    }
  // Back to a known size and amount, as the checks below depend on them. The ring is centred on
  // (360, 360), and 0.3 of a turn is 108 degrees clockwise from the top: (500, 500) lies at 45
  // degrees and is filled, (200, 500) at about 311 and is not.
  ring->sizeDelta = {720, 720};
  ringImage->fillAmount = 0.3f;
  Draw();
  EXPECT_TRUE(Near(At(360, 1000), {255, 255, 255, 255})) << "the turned glow";
  EXPECT_TRUE(Near(At(500, 500), {255, 0, 0, 255})) << "the filled part of the ring";
  EXPECT_TRUE(Near(At(200, 500), {255, 255, 255, 255})) << "the unfilled part shows the glow";
}

TEST_F(RendererTest, ButtonsTintWhenNotInteractableAndShrinkWhilePressed) {
  Node* node = Solid(scene_.Root(), "button", {200, 200, 200, 200}, {1, 1, 1, 1});
  auto* button = node->AddComponent<Button>();
  button->interactable = false;
  Draw();
  // White drops to 199, about 0.78 of full brightness, while the button is not interactable.
  EXPECT_TRUE(Near(At(300, 300), {199, 199, 199, 255}, 3)) << Describe(At(300, 300));

  button->interactable = true;
  button->pressedScale = 0.5f;
  PointerRouter& router = scene_.Service<PointerRouter>();
  // The position is in canvas coordinates, at the centre of the button. The scene is stepped once
  // after the press and before the button's state is read.
  router.Press(MousePointerId, {300, 300});
  scene_.Step(1 / 60.0f);
  // An ASSERT, because the size checks below mean nothing if the press did not reach the button.
  ASSERT_TRUE(button->IsPressed());
  Draw();
  EXPECT_TRUE(Near(At(300, 300), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(At(210, 210), Black)) << "pressed: half size about the pivot";
  router.Release(MousePointerId, {300, 300});
  scene_.Step(1 / 60.0f);
  Draw();
  // One step after the release the corner is covered again, so the button is back at full size.
  EXPECT_TRUE(Near(At(210, 210), {255, 255, 255, 255}));
}

TEST_F(RendererTest, SteadyFramesAndFadesRasteriseNothing) {
  Node* label = MakeNode(scene_.Root(), "label", {100, 100, 400, 100});
  auto* text = label->AddComponent<Text>();
  text->text = "你好 🎁";
  Node* card = MakeImage(scene_.Root(), "card", {100, 300, 128, 128});
  card->GetComponent<Image>()->sprite = "ui/video";
  // On the root, so its alpha reaches the label, the card and the backdrop alike.
  auto* group = scene_.Root()->AddComponent<FaderGroup>();
  Draw();
  // One for the label and one for the card. The backdrop is a plain colour and needs no
  // rasterising.
  EXPECT_EQ(renderer_->LastFrame().rasterised, 2);
  Draw();
  EXPECT_EQ(renderer_->LastFrame().rasterised, 0);
  group->alpha = 0.5f;
  card->localScale = {1.3f, 1.3f};
  label->localRotation = 10;
  Draw();
  EXPECT_EQ(renderer_->LastFrame().rasterised, 0) << "alpha, scale and rotation reuse the textures";
  text->text = "再见";
  Draw();
  // Only the label's text changed, so the card's texture must still be reused. The group is still
  // at 0.5, but no software target has been set, so no faded copy is added to the count.
  EXPECT_EQ(renderer_->LastFrame().rasterised, 1);
}

// On a software target, a label that fades is drawn from a copy faded to the nearest of a few
// levels (an alpha-modulated blend is several times slower there): it looks as the modulated
// label does, and each level is made once.
TEST_F(RendererTest, OnASoftwareTargetAFadingLabelIsDrawnFromAFadedCopyMadeOncePerLevel) {
  Node* label = MakeNode(scene_.Root(), "label", {100, 600, 400, 120});
  auto* text = label->AddComponent<Text>();
  text->text = "金币 +1.28万";
  text->fontSize = 60;
  text->color = Color::White();
  text->outline = true;
  auto* group = label->AddComponent<FaderGroup>();
  group->alpha = 0.45f;
  Draw();
  // The reference picture, taken while the renderer still lets SDL apply the alpha. Every third
  // pixel of the label's box is stored row by row, and the comparison below must walk in the same
  // order.
  std::vector<SDL_Color> modulated;
  for (int y = 600; y < 720; y += 3)
    for (int x = 100; x < 500; x += 3) modulated.push_back(At(static_cast<float>(x), static_cast<float>(y)));

  renderer_->SetSoftwareTarget(target_.Surface());
  Draw();
  // The label's own texture is left over from the first draw, so the copy is the only new one.
  EXPECT_EQ(renderer_->LastFrame().rasterised, 1) << "the faded copy";
  size_t index = 0, differing = 0, inked = 0;
  for (int y = 600; y < 720; y += 3)
    for (int x = 100; x < 500; x += 3, ++index) {
      const SDL_Color now = At(static_cast<float>(x), static_cast<float>(y));
      // The level used is only near 0.45, so the colours may differ slightly. The tolerance of 12
      // covers that.
      if (!Near(now, modulated[index], 12)) ++differing;
      if (!Near(now, Black, 30)) ++inked;
    }
  // Guards against two blank pictures, which would otherwise agree perfectly.
  EXPECT_GT(inked, 100u);
  EXPECT_EQ(differing, 0u);
  Draw();
  EXPECT_EQ(renderer_->LastFrame().rasterised, 0);
  group->alpha = 0.46f;  // the same level
  Draw();
  EXPECT_EQ(renderer_->LastFrame().rasterised, 0);
  group->alpha = 1;
  Draw();
  EXPECT_EQ(renderer_->LastFrame().rasterised, 0) << "the label itself, unfaded";
}

TEST_F(RendererTest, PictureOfASmallWindowIsCanvasSized) {
  // 450 / 720 and 800 / 1280 are both 0.625, so the canvas fills this target without bars. The 72
  // x 128 mark becomes 45 x 80 pixels in the bottom left corner, which puts x = 20 inside it and x
  // = 60 outside.
  SoftwareTarget small(450, 800);
  Renderer renderer(small.Renderer(), sprites_, rendertest::Text());
  Solid(scene_.Root(), "mark", {0, 0, 72, 128}, {1, 0, 0, 1});
  renderer.Draw(scene_);
  EXPECT_TRUE(Near(small.Pixel(20, 780), {255, 0, 0, 255})) << "drawn at 0.625 scale";
  EXPECT_TRUE(Near(small.Pixel(60, 780), Black));
  SurfacePtr picture = renderer.DrawToSurface(scene_);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->w, 720);
  EXPECT_EQ(picture->h, 1280);
  // At canvas size the mark is 72 pixels wide again, so x = 60 is now inside it. An enlarged or
  // cropped copy of the window's size would not pass both this check and the size checks above.
  EXPECT_TRUE(Near(SurfaceOps::PixelAt(picture.get(), 60, 1250), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(SurfaceOps::PixelAt(picture.get(), 100, 1250), Black));
}

TEST_F(RendererTest, NativeSizeComesFromTheSpriteLibrary) {
  renderer_->InstallNativeSizeProvider();
  Node* node = MakeImage(scene_.Root(), "wide", {0, 0, 10, 10});
  auto* image = node->GetComponent<Image>();
  image->sprite = "test/wide";
  image->SetNativeSize();
  EXPECT_EQ(node->Size(), Vec2(200, 100));
  image->sprite = "no/such/sprite";
  image->SetNativeSize();
  EXPECT_EQ(node->Size(), Vec2(200, 100)) << "unknown sprites keep the size";
  // The provider is static, so it is shared by all images and outlives this test. It is cleared
  // here to keep it from leaking into later ones. The checks above are EXPECTs, so a failed one
  // still reaches this line.
  Image::nativeSizeProvider = nullptr;
}

// A scene with every kind of fill: opaque and translucent solids, a mask, a card and a label.
void BuildMixedScene(Scene& scene) {
  Node* root = scene.Root();
  MakeImage(root, "panel", {40, 40, 640, 1200})->GetComponent<Image>()->color = {0.9f, 0.8f, 0.6f, 1};
  Node* viewport = MakeNode(root, "viewport", {100, 300, 300, 300});
  viewport->AddComponent<RectMask>();
  // Crosses the left, right and bottom edges of the viewport, which covers x from 100 to 400 and y
  // from 300 to 600.
  MakeImage(viewport, "clippedOpaque", {50, 250, 500, 200})->GetComponent<Image>()->color = {0, 0.5f, 1, 1};
  // Lies over the opaque rectangle and crosses the viewport's right edge, so blending and clipping
  // happen together.
  MakeImage(viewport, "clippedGlass", {150, 350, 400, 100})->GetComponent<Image>()->color = {1, 0, 0, 0.5f};
  MakeImage(root, "card", {450, 700, 160, 160})->GetComponent<Image>()->sprite = "ui/video";
  auto* label = MakeNode(root, "label", {60, 900, 600, 100})->AddComponent<Text>();
  label->text = "直接填充 ✓";
  label->outline = true;
  MakeImage(root, "top", {0, 0, 200, 100})->GetComponent<Image>()->color = {0.1f, 0.9f, 0.1f, 1};
}

// Draws one scene through two renderers that share a sprite library. Only the second is given its
// surface to write to, so any difference comes from that path.
TEST(RendererDirectFill, WritingTheSurfaceDirectlyGivesTheSamePicture) {
  SpriteLibrary sprites(rendertest::Text());
  sprites.LoadFolder(SpriteLibrary::DefaultFolder());
  Scene scene;
  BuildMixedScene(scene);
  SoftwareTarget viaSdl(720, 1280), direct(720, 1280);
  Renderer first(viaSdl.Renderer(), sprites, rendertest::Text());
  Renderer second(direct.Renderer(), sprites, rendertest::Text());
  second.SetSoftwareTarget(direct.Surface());
  first.Draw(scene);
  second.Draw(scene);
  SDL_RenderFlush(viaSdl.Renderer());
  SDL_RenderFlush(direct.Renderer());
  // Every pixel is compared with a tolerance of 0, so direct blending has to round exactly as SDL
  // does.
  int differing = 0;
  for (int y = 0; y < 1280; ++y)
    for (int x = 0; x < 720; ++x)
      if (!Near(viaSdl.Pixel(x, y), direct.Pixel(x, y), 0)) ++differing;
  EXPECT_EQ(differing, 0);
}

// A glow that looks the same at any turn (a radial circle) is drawn from its cached picture:
// turning it changes no pixel and rasterises nothing, whether SDL draws it or it is blended
// straight into the software target, tinted or not.
TEST(RendererTurningGlow, ATurningCircleDrawsTheSamePixelsFromItsCachedPicture) {
  SpriteLibrary sprites(rendertest::Text());
  sprites.LoadFolder(SpriteLibrary::DefaultFolder());
  // The rest of the test assumes this, so it stops here if the sprite is not treated as
  // symmetrical.
  ASSERT_TRUE(sprites.LooksTheSameTurned("ui/glow"));
  EXPECT_FALSE(sprites.LooksTheSameTurned("ui/toast")) << "a rounded rectangle turns visibly";
  for (bool direct : {false, true})
    for (Color tint : {Color::White(), Color{1.0f, 0.83f, 0.35f, 0.44f}}) {
      SCOPED_TRACE(std::string(direct ? "blended into the target" : "drawn by SDL") + (tint.a < 1 ? ", tinted" : ""));
      Scene scene;
      MakeImage(scene.Root(), "backdrop", {0, 0, 720, 1280})->GetComponent<Image>()->color = {0.2f, 0.4f, 0.6f, 1};
      // Centred on (360, 730), the pivot of the turn, so the glow stays in place at any angle.
      Node* glow = MakeImage(scene.Root(), "glow", {-87, 283, 894, 894});
      auto* image = glow->GetComponent<Image>();
      image->sprite = "ui/glow";
      image->color = tint;
      SoftwareTarget upright(720, 1280), turned(720, 1280);
      Renderer first(upright.Renderer(), sprites, rendertest::Text());
      Renderer second(turned.Renderer(), sprites, rendertest::Text());
      if (direct) {
        first.SetSoftwareTarget(upright.Surface());
        second.SetSoftwareTarget(turned.Surface());
      }
      first.Draw(scene);
      // This draw at angle 0 fills the second renderer's cache, which is why the turned frames
      // below can be expected to rasterise nothing.
      second.Draw(scene);
      for (float angle : {37.0f, 200.0f}) {
        glow->localRotation = angle;
        second.Draw(scene);
        EXPECT_EQ(second.LastFrame().rasterised, 0) << angle;
      }
      SDL_RenderFlush(upright.Renderer());
      SDL_RenderFlush(turned.Renderer());
      int differing = 0;
      for (int y = 0; y < 1280; y += 3)
        for (int x = 0; x < 720; x += 3)
          if (!Near(upright.Pixel(x, y), turned.Pixel(x, y), 0)) ++differing;
      EXPECT_EQ(differing, 0);
      // Proves the glow was drawn at all, since two pictures without it would also be equal. The
      // colour compared with is the backdrop's: 0.2, 0.4 and 0.6 of 255.
      EXPECT_GT(rendertest::Brightness(turned.Pixel(360, 1280 - 730)), rendertest::Brightness({51, 102, 153, 255}))
          << "the glow lights its centre";
    }
}

TEST_F(RendererTest, NothingBeneathAFullCanvasCoverIsDrawn) {
  Solid(scene_.Root(), "under", {100, 100, 100, 100}, {1, 0, 0, 1});
  Node* cover = Solid(scene_.Root(), "cover", {0, 0, 720, 1280}, {0, 0, 1, 1});
  Solid(scene_.Root(), "over", {300, 300, 100, 100}, {0, 1, 0, 1});
  Draw();
  EXPECT_EQ(renderer_->LastFrame().hidden, 2) << "the backdrop and 'under'";
  // The cover fills the whole target and there are no bars, so clearing first would be wasted.
  EXPECT_FALSE(renderer_->LastFrame().cleared);
  EXPECT_TRUE(Near(At(150, 150), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(At(350, 350), {0, 255, 0, 255}));
  // A cover that lets anything through is no cover.
  for (auto change : {+[](Node* n) { n->GetComponent<Image>()->color.a = 0.99f; },
                      +[](Node* n) { n->localRotation = 1; },
                      +[](Node* n) { n->sizeDelta.x = 700; },
                      +[](Node* n) { n->GetComponent<Image>()->sprite = "ui/white"; }}) {
    // Restores all four properties before each change, so every round tests one reason alone.
    cover->GetComponent<Image>()->color = {0, 0, 1, 1};
    cover->localRotation = 0;
    cover->sizeDelta = {720, 1280};
    cover->GetComponent<Image>()->sprite.clear();
    // The list holds plain function pointers: the unary plus converts the lambdas, which each have
    // their own type, to a common one.
    change(cover);
    Draw();
    // The backdrop is still a full cover, but nothing lies beneath it, so it adds nothing to the
    // count.
    EXPECT_EQ(renderer_->LastFrame().hidden, 0);
  }
}

TEST(RendererLetterbox, BarsAreClearedAndNothingDrawsIntoThem) {
  SpriteLibrary sprites(rendertest::Text());
  // Prefilled with a reddish colour, so a bar that was not cleared would show. The canvas keeps
  // scale 1 and sits in the middle: (1000 - 720) / 2 = 140 pixels of bar on either side.
  SoftwareTarget wide(1000, 1280, SDL_Color{200, 50, 50, 255});
  Renderer renderer(wide.Renderer(), sprites, rendertest::Text());
  renderer.SetSoftwareTarget(wide.Surface());
  Scene scene;
  MakeImage(scene.Root(), "cover", {0, 0, 720, 1280})->GetComponent<Image>()->color = {1, 1, 1, 1};
  // Covers canvas x from -200 to 200, which is pixel -60 to 340. It would reach across the left
  // bar if it were not clipped at pixel 140.
  MakeImage(scene.Root(), "offscreen", {-200, 600, 400, 100})->GetComponent<Image>()->color = {0, 1, 0, 1};
  renderer.Draw(scene);
  EXPECT_TRUE(Near(wide.Pixel(50, 640), Black)) << "left bar cleared, the node sticking out is clipped";
  EXPECT_TRUE(Near(wide.Pixel(950, 640), Black));
  EXPECT_TRUE(Near(wide.Pixel(150, 640), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(wide.Pixel(500, 100), {255, 255, 255, 255}));
}

// The scale is the smaller of width / 720 and height / 1280, and each offset is half of what
// remains. For 1000 x 1280 that gives a scale of 1 and offsets of 140 and 0.
struct MappingCase {
  int width, height;
  float scale, offsetX, offsetY;
};

class CanvasMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(CanvasMappingTest, FitsTheCanvasAndMapsPointsBothWays) {
  const MappingCase& c = GetParam();
  const CanvasMapping m = CanvasMapping::Fit(c.width, c.height);
  EXPECT_FLOAT_EQ(m.scale, c.scale);
  EXPECT_FLOAT_EQ(m.offsetX, c.offsetX);
  EXPECT_FLOAT_EQ(m.offsetY, c.offsetY);
  // The canvas's top-left corner (0, 1280) is the area's top-left pixel.
  const SDL_FPoint topLeft = m.ToOutput({0, 1280});
  EXPECT_FLOAT_EQ(topLeft.x, c.offsetX);
  EXPECT_FLOAT_EQ(topLeft.y, c.offsetY);
  // There and back must return the same point, within float rounding. For 450 x 800, (123, 456)
  // goes to x = 76.875 and y = (1280 - 456) * 0.625 = 515.
  const Vec2 back = m.ToCanvas(m.ToOutput({123, 456}).x, m.ToOutput({123, 456}).y);
  EXPECT_NEAR(back.x, 123, 1e-3);
  EXPECT_NEAR(back.y, 456, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasMappingTest,
                         ::testing::Values(MappingCase{720, 1280, 1, 0, 0}, MappingCase{450, 800, 0.625f, 0, 0},
                                           // Wide window: bars left and right.
                                           MappingCase{1000, 1280, 1, 140, 0},
                                           // Tall window: bars above and below.
                                           MappingCase{720, 1480, 1, 0, 100}));

}  // namespace
