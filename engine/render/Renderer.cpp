/*
 * Turns a scene into one frame on an SDL renderer, or into a picture of canvas size. Collect walks
 * the node tree from parent to child and appends a draw op for each graphic, with the transform,
 * alpha, tint and clip worked out on the way down. Draw then clears what has to be cleared and
 * executes the ops in that order, starting at the last one that hides the whole canvas. Sprites,
 * texts and their faded copies are rasterised at output pixel size and kept in a shared texture
 * cache. The mapping from canvas to output must be set before a frame, and the tracked clip must
 * match SDL's, because some drawing writes straight into the software target's pixels.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/TutorialOverlay.h"
#include "engine/render/DimOverlay.h"
#include "engine/render/RenderPrimitives.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlColor.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SurfaceOps.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

constexpr float CanvasWidth = Scene::CanvasWidth;
constexpr float CanvasHeight = Scene::CanvasHeight;
// Labels not drawn for this many frames lose their bookkeeping (their textures age out of the
// texture cache on their own).
constexpr std::int64_t LabelLifetimeFrames = 600;

// Rounds to the nearest step, so 0.5 gives 127.5 and then 128. The tests for 128 or more therefore
// mean "at least half opaque".
Uint8 ToByte(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Label relies on this to notice a changed look. It has to compare every field that Label sets, or
// a label would keep showing its old picture after that field changes.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
  return a.fontSize == b.fontSize && SameColor(a.color, b.color) && a.bold == b.bold &&
         a.horizontalAlign == b.horizontalAlign && a.verticalAlign == b.verticalAlign && a.wrapWidth == b.wrapWidth &&
         a.lineSpacing == b.lineSpacing && a.richText == b.richText && a.outline == b.outline &&
         SameColor(a.outlineColor, b.outlineColor);
}

// Alignments 0..8: upper left, upper centre, upper right, middle left, ... lower right.
HorizontalAlign HorizontalOf(int alignment) {
  // The remainder is the column: 5 gives 2, the right. A negative remainder falls through to the
  // centre.
  switch (alignment % 3) {
    case 0: return HorizontalAlign::Left;
    case 2: return HorizontalAlign::Right;
    default: return HorizontalAlign::Center;
  }
}

VerticalAlign VerticalOf(int alignment) {
  // The quotient is the row: 5 gives 1, the middle, and 7 gives 2, the bottom. Values from 9 up
  // land in the middle as well.
  switch (alignment / 3) {
    case 0: return VerticalAlign::Top;
    case 2: return VerticalAlign::Bottom;
    default: return VerticalAlign::Middle;
  }
}

// The sprite's fillOrigin is a plain number whose meaning depends on the method: 1 is the right
// edge for a horizontal fill, the top for a vertical one and the right for a radial one.
ImageFill FillOf(const SpriteDraw& sprite) {
  ImageFill fill;
  fill.amount = sprite.fill;
  fill.clockwise = sprite.fillClockwise;
  switch (sprite.fillMethod) {
    case SpriteFillMethod::Horizontal:
      fill.method = FillMethod::Horizontal;
      fill.origin = sprite.fillOrigin == 1 ? FillOrigin::Right : FillOrigin::Left;
      break;
    case SpriteFillMethod::Vertical:
      fill.method = FillMethod::Vertical;
      fill.origin = sprite.fillOrigin == 1 ? FillOrigin::Top : FillOrigin::Bottom;
      break;
    case SpriteFillMethod::Radial360: {
      fill.method = FillMethod::Radial360;
      static constexpr FillOrigin origins[] = {FillOrigin::Bottom, FillOrigin::Right, FillOrigin::Top, FillOrigin::Left};
      // The clamp keeps the index inside the four entries: an origin of 7 becomes 3, the left.
      fill.origin = origins[std::clamp(sprite.fillOrigin, 0, 3)];
      break;
    }
  }
  return fill;
}

// False when the two share no pixel, which includes rectangles that only touch. The result may be
// written over one of the inputs, as FillOpaque does to narrow its area step by step.
bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) { return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE; }

}  // namespace

// Takes the smaller of the two ratios, so the whole canvas fits and the rest becomes bars. An
// output twice as wide as the canvas and just as high gives scale 1 and a bar of half a canvas
// width on each side. Sizes are raised to at least 1, which keeps the scale above zero for the
// divisions in ToCanvas.
CanvasMapping CanvasMapping::Fit(int outputWidth, int outputHeight) {
  CanvasMapping m;
  m.outputWidth = std::max(1, outputWidth);
  m.outputHeight = std::max(1, outputHeight);
  m.scale = std::min(m.outputWidth / CanvasWidth, m.outputHeight / CanvasHeight);
  // Whole-pixel bars, so a 1:1 canvas is not resampled by half a pixel.
  m.offsetX = std::floor((m.outputWidth - CanvasWidth * m.scale) / 2);
  // An odd remainder goes to the far side: 5 spare rows give 2 above and 3 below.
  m.offsetY = std::floor((m.outputHeight - CanvasHeight * m.scale) / 2);
  return m;
}

// Canvas y grows upwards and output y downwards, so a point at y = CanvasHeight lands on offsetY,
// the top of the canvas area.
SDL_FPoint CanvasMapping::ToOutput(Vec2 canvas) const {
  return {offsetX + canvas.x * scale, offsetY + (CanvasHeight - canvas.y) * scale};
}

// The exact inverse of ToOutput. Nothing is clamped, so a position over a letterbox bar gives
// canvas coordinates outside the canvas.
Vec2 CanvasMapping::ToCanvas(float outputX, float outputY) const {
  return {(outputX - offsetX) / scale, CanvasHeight - (outputY - offsetY) / scale};
}

// The offsets are already whole numbers and lose nothing in the cast; only the size needs
// rounding.
SDL_Rect CanvasMapping::CanvasArea() const {
  return {static_cast<int>(offsetX), static_cast<int>(offsetY), static_cast<int>(std::lround(CanvasWidth * scale)),
          static_cast<int>(std::lround(CanvasHeight * scale))};
}

Renderer::Renderer(SDL_Renderer* renderer, SpriteLibrary& sprites, TextRasterizer& text)
    : renderer_(renderer), sprites_(sprites), text_(text), cache_(renderer) {
  // Plain white takes on any colour through colour modulation. It stands in for a picture where
  // SDL needs a texture: turned or mirrored plain quads and partly filled plain sprites. If it
  // cannot be made, those are left out and everything else still draws.
  white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
  if (white_) {
    Uint32 pixels[16];
    std::fill(std::begin(pixels), std::end(pixels), 0xFFFFFFFFu);
    SDL_UpdateTexture(white_, nullptr, pixels, 4 * sizeof(Uint32));
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  }
  int w = 0, h = 0;
  // If SDL cannot tell the size, the mapping keeps its initial values until SetOutputSize is
  // called.
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) SetOutputSize(w, h);
}

// Textures belong to the SDL renderer, so that renderer must still exist when this runs.
Renderer::~Renderer() {
  cache_.Clear();
  if (white_) SDL_DestroyTexture(white_);
}

// No cache has to be emptied here. Sprite keys contain the pixel size, and Label compares the
// scaled font and box sizes, so the next frame rasterises whatever has changed size.
void Renderer::SetOutputSize(int width, int height) { mapping_ = CanvasMapping::Fit(width, height); }

void Renderer::InstallNativeSizeProvider() {
  // The function holds this object's address, so it may only be called while this renderer exists.
  // Empty and unknown names report a size of 0 by 0.
  Image::nativeSizeProvider = [this](const std::string& sprite) {
    if (sprite.empty() || !sprites_.Has(sprite)) return Vec2{0, 0};
    SDL_Point size = sprites_.NativeSize(sprite);
    return Vec2{static_cast<float>(size.x), static_cast<float>(size.y)};
  };
}

// Collects first and paints afterwards, because only the finished list tells whether the canvas
// needs clearing and which ops lie hidden under a covering sprite.
void Renderer::Draw(const Scene& scene) {
  stats_ = {};
  ++frame_;
  ops_.clear();
  firstVisibleOp_ = 0;
  covered_ = false;
  // Everything is clipped to the canvas, so nodes sliding in from off screen stay out of the
  // letterbox bars.
  const SDL_Rect canvas = mapping_.CanvasArea();
  DrawState state;
  state.clipped = true;
  state.clip = canvas;
  Collect(*scene.Root(), state);
  const bool covered = covered_;
  // The index doubles as a count: if op 6 covers the canvas, ops 0 to 5 are hidden and drawing
  // starts at 6.
  stats_.hidden = static_cast<int>(firstVisibleOp_);
  stats_.cleared = !covered;

  // FillOpaque obeys the tracked clip, so one left over from earlier would cut the clearing short.
  ApplyClip(false, {});
  const SDL_Color opaqueClear{clearColor.r, clearColor.g, clearColor.b, 255};
  if (!covered) {
    FillOpaque({0, 0, mapping_.outputWidth, mapping_.outputHeight}, opaqueClear);
  } else {
    // Only the letterbox bars, if any.
    const int right = canvas.x + canvas.w, bottom = canvas.y + canvas.h;
    // The covering sprite is clipped to the canvas, so the bars still hold old pixels. The upper
    // and lower bars span the full width, the side bars only the canvas height, so no pixel is
    // filled twice.
    const SDL_Rect bars[4] = {{0, 0, mapping_.outputWidth, canvas.y},
                              {0, bottom, mapping_.outputWidth, mapping_.outputHeight - bottom},
                              {0, canvas.y, canvas.x, canvas.h},
                              {right, canvas.y, mapping_.outputWidth - right, canvas.h}};
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) FillOpaque(bar, opaqueClear);
  }
  // These two mirror the unclipped state set above. The clip is then changed only when an op needs
  // a different one, as neighbouring ops often share theirs.
  bool clipped = false;
  SDL_Rect clip{0, 0, 0, 0};
  for (size_t i = firstVisibleOp_; i < ops_.size(); ++i) {
    const DrawOp& op = ops_[i];
    if (op.clipped != clipped || (clipped && !SDL_RectEquals(&op.clip, &clip))) {
      clipped = op.clipped;
      clip = op.clip;
      ApplyClip(clipped, clip);
    }
    Execute(op);
  }
  // Leaves no clip behind for whatever draws with the same SDL renderer next.
  ApplyClip(false, {});
  if (frame_ % 60 == 0) ForgetOldLabels();
}

// Runs the same collection as Draw but paints and rasterises nothing. It counts sprites and
// non-empty labels that are at least half opaque and not under a covering sprite; dims do not
// count. It reuses the op list, which Draw rebuilds from scratch anyway.
int Renderer::CountVisible(const Scene& scene) {
  ops_.clear();
  firstVisibleOp_ = 0;
  covered_ = false;
  DrawState state;
  state.clipped = true;
  state.clip = mapping_.CanvasArea();
  Collect(*scene.Root(), state);
  int visible = 0;
  for (size_t i = firstVisibleOp_; i < ops_.size(); ++i) {
    const DrawOp& op = ops_[i];
    const Rect rect = op.node->LocalRect();
    if (rect.w <= 0 || rect.h <= 0) continue;
    if (op.kind == DrawOp::Kind::Sprite && op.sprite.fill > 0 &&
        ToByte(op.sprite.color.a * op.tint.a * op.alpha) >= 128)
      ++visible;
    else if (op.kind == DrawOp::Kind::Label && op.label.text && !op.label.text->empty() &&
             ToByte(op.label.color.a * op.tint.a * op.alpha) >= 128)
      ++visible;
  }
  // The ops point at nodes of the scene, so they are not kept after the count.
  ops_.clear();
  return visible;
}

// When the output already has canvas size, the frame is drawn to it as usual and read back.
// Otherwise a temporary texture takes the frame and the mapping is swapped for the duration.
// Returns null if that texture cannot be had.
SurfacePtr Renderer::DrawToSurface(const Scene& scene) {
  const CanvasMapping saved = mapping_;
  const int width = static_cast<int>(CanvasWidth), height = static_cast<int>(CanvasHeight);
  if (saved.outputWidth == width && saved.outputHeight == height && saved.scale == 1.0f) {
    Draw(scene);
    return CaptureRenderer(renderer_);
  }
  if (!SDL_RenderTargetSupported(renderer_)) {
    Log::Error(std::string("renderer: cannot draw into a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!target) {
    Log::Error(std::string("renderer: cannot make a picture texture: ") + SDL_GetError());
    return nullptr;
  }
  // While a target is set, FillOpaque and BlendUpright go through SDL, so the picture's pixels do
  // not end up in the software target.
  SDL_SetRenderTarget(renderer_, target);
  mapping_ = CanvasMapping::Fit(width, height);
  Draw(scene);
  // Has to come before the target is switched back, while the picture is still what the renderer
  // draws into.
  SurfacePtr picture = CaptureRenderer(renderer_);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_DestroyTexture(target);
  mapping_ = saved;
  return picture;
}

// The clip is also remembered here because SDL's own clip has no effect on pixels written
// directly; FillOpaque and BlendUpright apply the copy themselves. Clip changes must go through
// this method to keep the two equal.
void Renderer::ApplyClip(bool clipped, const SDL_Rect& clip) {
  clipped_ = clipped;
  clip_ = clip;
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
}

// The surface must be the one the SDL renderer draws into and must stay alive while it is set.
// Pixels are written as 32-bit ARGB values, so any other format counts as no target and all
// drawing goes through SDL.
void Renderer::SetSoftwareTarget(SDL_Surface* surface) {
  directTarget_ = surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888 ? surface : nullptr;
}

// Replaces pixels without blending. With a software target and no texture target set, the rows are
// written directly, after clipping by hand to the surface and to the current clip.
void Renderer::FillOpaque(const SDL_Rect& rect, SDL_Color color) {
  if (!directTarget_ || SDL_GetRenderTarget(renderer_)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &rect);
    return;
  }
  SDL_Rect area{0, 0, directTarget_->w, directTarget_->h};
  if (!Intersect(area, rect, area)) return;
  if (clipped_ && !Intersect(area, clip_, area)) return;
  SDL_RenderFlush(renderer_);  // what is queued lies beneath
  const Uint32 pixel = SDL_MapRGBA(directTarget_->format, color.r, color.g, color.b, color.a);
  // The pitch is in bytes and can exceed four times the width, so rows are stepped as bytes. With
  // a pitch of 4096, an area at x 3, y 2 starts at byte 2 * 4096 + 3 * 4 = 8204.
  auto* row = static_cast<Uint8*>(directTarget_->pixels) + static_cast<size_t>(area.y) * directTarget_->pitch +
              static_cast<size_t>(area.x) * 4;
  for (int y = 0; y < area.h; ++y, row += directTarget_->pitch)
    std::fill_n(reinterpret_cast<Uint32*>(row), area.w, pixel);
}

// What one node's components add: its graphics go straight into the frame's ops (finished
// once every component has had its say), its drawing state is kept for the node.
class Renderer::Collector : public DrawList {
 public:
  explicit Collector(std::vector<DrawOp>& ops) : ops_(ops) {}

  // Only the kind and the payload are stored here. Collect fills in node, transform, alpha, tint
  // and clip once all components have reported, since a later component may still change them.
  void AddSprite(const SpriteDraw& sprite) override {
    DrawOp& op = ops_.emplace_back();
    op.kind = DrawOp::Kind::Sprite;
    op.sprite = sprite;
  }
  void AddLabel(const LabelDraw& label) override {
    DrawOp& op = ops_.emplace_back();
    op.kind = DrawOp::Kind::Label;
    op.label = label;
  }
  void AddDim(const DimDraw& dim) override {
    DrawOp& op = ops_.emplace_back();
    op.kind = DrawOp::Kind::Dim;
    op.dim = dim;
  }
  // Several groups on one node multiply: 0.5 and 0.5 give 0.25. One request to ignore the groups
  // above is enough and cannot be taken back.
  void MultiplyAlpha(float alpha, bool ignoreAbove) override {
    groupAlpha *= alpha;
    ignoreParentGroups = ignoreParentGroups || ignoreAbove;
  }
  void ScaleAndTint(float newScale, Color newTint) override {
    // The first component to set scale and tint wins; later calls on the same node change nothing.
    if (scaled) return;
    scaled = true;
    scale = newScale;
    tint = newTint;
  }
  void ClipChildren() override { masks = true; }

  float groupAlpha = 1;
  bool ignoreParentGroups = false;
  bool scaled = false;
  float scale = 1;
  Color tint = Color::White();
  bool masks = false;

 private:
  std::vector<DrawOp>& ops_;
};

bool Renderer::CoversCanvas(const SpriteDraw& sprite, const Rect& local, const Affine& world, float alpha, Color tint,
                            const DrawState& state) const {
  // Only a plain colour sprite, one with an empty name, qualifies, since a picture may have
  // transparent pixels. A null name draws nothing and a partial fill leaves gaps.
  if (!sprite.sprite || !sprite.sprite->empty() || sprite.fill < 1.0f) return false;
  // Anything that does not round to 255 would let the graphics beneath shine through.
  if (ToByte(sprite.color.a * tint.a * alpha) != 255) return false;
  // Upright and not mirrored.
  if (std::fabs(world.b) > 1e-6f || std::fabs(world.c) > 1e-6f || world.a <= 0 || world.d <= 0) return false;
  const SDL_Rect canvas = mapping_.CanvasArea();
  const SDL_Rect bounds = OutputBounds(local, world);
  SDL_Rect shown = bounds;
  if (state.clipped && !Intersect(state.clip, bounds, shown)) return false;
  SDL_Rect covered;
  // The visible part has to contain the whole canvas area; missing a single pixel row is enough to
  // fail.
  return Intersect(shown, canvas, covered) && SDL_RectEquals(&covered, &canvas);
}

// The state is passed by value, so what a node changes reaches its descendants but not its
// siblings. A node's own ops come before those of its children, which puts children on top.
void Renderer::Collect(const Node& node, DrawState state) {
  if (!node.ActiveInHierarchy()) return;

  // Every enabled component adds itself; the node's state is known once all have.
  const size_t first = ops_.size();
  Collector collector(ops_);
  for (const auto& component : node.Components())
    if (component->Enabled()) component->AddToDrawList(collector);
  // With 0.5 from above and 0.8 of its own, a node ends up at 0.4, or at 0.8 if it ignores the
  // groups above.
  state.alpha = collector.ignoreParentGroups ? collector.groupAlpha : state.alpha * collector.groupAlpha;

  if (collector.scale != 1.0f) {
    // Scales about the place where the node is drawn, ancestors' scaling included: with the pivot
    // at 100 and a scale of 1.5, a point at 120 moves to 130. The result goes into the state, so
    // children scale along and nested scales multiply.
    const Vec2 pivot = state.visual.Apply(node.WorldPosition());
    state.visual = Affine::Translate(pivot) * Affine::Scale({collector.scale, collector.scale}) *
                   Affine::Translate(pivot * -1.0f) * state.visual;
  }
  // Unlike alpha and scale, the tint is not part of the state: it colours this node's own graphics
  // and not its children.
  const Color tint = collector.tint;

  const Affine world = state.visual * node.LocalToWorldMatrix();
  if (state.alpha > 0) {
    for (size_t i = first; i < ops_.size(); ++i) {
      DrawOp& op = ops_[i];
      op.node = &node;
      op.world = world;
      op.visual = state.visual;
      op.alpha = state.alpha;
      op.tint = tint;
      op.clipped = state.clipped;
      op.clip = state.clip;
      if (op.kind == DrawOp::Kind::Sprite && CoversCanvas(op.sprite, node.LocalRect(), world, state.alpha, tint, state)) {
        // A later covering sprite replaces an earlier one, so the index ends at the topmost.
        firstVisibleOp_ = i;
        covered_ = true;
      }
    }
  } else {
    // Invisible graphics are dropped, but the children are still visited, because one of them may
    // ignore the groups above.
    ops_.resize(first);
  }

  if (node.ChildCount() == 0) return;
  if (collector.masks) {
    // The clip is an upright pixel rectangle, so a turned mask clips to its bounding box. The
    // node's own graphics already carry the outer clip and are not cut by their own mask.
    const SDL_Rect bounds = OutputBounds(node.LocalRect(), world);
    SDL_Rect clipped = bounds;
    const bool visible = state.clipped ? Intersect(state.clip, bounds, clipped) : bounds.w > 0 && bounds.h > 0;
    if (!visible) return;  // nothing of the children can show
    state.clipped = true;
    state.clip = clipped;
  }
  for (size_t i = 0; i < node.ChildCount(); ++i) Collect(*node.Child(i), state);
}

void Renderer::Execute(const DrawOp& op) {
  switch (op.kind) {
    case DrawOp::Kind::Sprite: DrawSprite(op.sprite, *op.node, op.world, op.alpha, op.tint); break;
    case DrawOp::Kind::Label: DrawLabel(op.label, *op.node, op.world, op.alpha, op.tint); break;
    case DrawOp::Kind::Dim: DrawDim(op.dim, *op.node, op.world, op.visual, op.alpha, op.tint); break;
  }
}

// All four corners are needed, since turning, mirroring and the flipped y axis can make any of
// them the extreme one. Edges are rounded rather than sizes, so rectangles that share an edge meet
// without a gap: 10.4 to 20.6 becomes 10 to 21, 11 pixels wide.
SDL_Rect Renderer::OutputBounds(const Rect& local, const Affine& world) const {
  const Vec2 corners[4] = {{local.x, local.y}, {local.Right(), local.y}, {local.x, local.Top()}, {local.Right(), local.Top()}};
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const Vec2& corner : corners) {
    const SDL_FPoint p = mapping_.ToOutput(world.Apply(corner));
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const int x0 = static_cast<int>(std::lround(minX)), y0 = static_cast<int>(std::lround(minY));
  return {x0, y0, static_cast<int>(std::lround(maxX)) - x0, static_cast<int>(std::lround(maxY)) - y0};
}

// Draws a local rectangle with a texture, or in plain colour when the texture is null. Upright
// quads snap to whole pixels; turned or mirrored ones keep fractional positions and go through
// SDL's rotating copy.
void Renderer::DrawQuad(SDL_Texture* texture, const Rect& local, const Affine& world, SDL_Color color) {
  if (color.a == 0) return;
  const float scale = mapping_.scale;
  const SDL_FPoint centre = mapping_.ToOutput(world.Apply(local.Center()));
  const Vec2 axis = world.AxisScale();
  const float width = local.w * axis.x * scale, height = local.h * axis.y * scale;
  if (width <= 0 || height <= 0) return;
  // A negative determinant means the transform mirrors. A pure horizontal mirror has a = -1 and b
  // = 0; negating both gives an angle of 0, and the flip does the rest.
  const float determinant = world.a * world.d - world.b * world.c;
  const bool mirrored = determinant < 0;
  // Canvas angles turn counter-clockwise with y up; SDL's turn clockwise with y down. A
  // mirrored transform is drawn flipped, with the angle of its unmirrored twin.
  const float degrees = mirrored ? std::atan2(-world.b, -world.a) * 180.0f / 3.14159265f : world.RotationDegrees();
  const double angle = -degrees;

  // A mirrored quad takes the other path even when unturned, because the plain copy cannot flip.
  if (!mirrored && std::fabs(angle) < 0.01) {
    // Axis-aligned: whole-pixel edges, so an unscaled texture is copied pixel for pixel.
    const int x0 = static_cast<int>(std::lround(centre.x - width / 2));
    const int y0 = static_cast<int>(std::lround(centre.y - height / 2));
    const int x1 = static_cast<int>(std::lround(centre.x + width / 2));
    const int y1 = static_cast<int>(std::lround(centre.y + height / 2));
    const SDL_Rect destination{x0, y0, x1 - x0, y1 - y0};
    // A very thin quad can round away: from 10.0 to 10.4 both edges become 10.
    if (destination.w <= 0 || destination.h <= 0) return;
    if (!texture) {
      if (color.a == 255) return FillOpaque(destination, color);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
      SDL_RenderFillRect(renderer_, &destination);
      return;
    }
    // Modulation stays on the texture, and cached textures are shared between sprites, so both
    // values are set before each copy.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopy(renderer_, texture, nullptr, &destination);
    return;
  }
  SDL_Texture* source = texture ? texture : white_;
  if (!source) return;
  const SDL_FRect destination{centre.x - width / 2, centre.y - height / 2, width, height};
  SDL_SetTextureColorMod(source, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(source, color.a);
  // The null centre makes SDL turn the picture about the middle of the destination, which is the
  // point the transform was applied to.
  SDL_RenderCopyExF(renderer_, source, nullptr, &destination, angle, nullptr,
                    mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void Renderer::DrawSprite(const SpriteDraw& sprite, const Node& node, const Affine& world, float alpha, Color tint) {
  const Rect rect = node.LocalRect();
  if (rect.w <= 0 || rect.h <= 0 || !sprite.sprite) return;
  const Color color = Multiply(sprite.color, tint);
  const SDL_Color drawColor{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a * alpha)};
  if (drawColor.a == 0) return;
  const std::string& name = *sprite.sprite;
  const float fill = std::clamp(sprite.fill, 0.0f, 1.0f);
  if (fill <= 0) return;
  ++stats_.images;
  if (drawColor.a >= 128) ++stats_.visible;

  Rect area = rect;
  SDL_Texture* texture = nullptr;
  if (!name.empty()) {
    if (sprite.preserveAspect) {
      const SDL_Point native = sprites_.NativeSize(name);
      if (native.x > 0 && native.y > 0) {
        const float aspect = static_cast<float>(native.x) / native.y;
        // Shrinks the longer direction and centres the rest: a square picture in a 200 by 100
        // rectangle becomes 100 wide with 50 free on each side.
        if (rect.w / rect.h > aspect) {
          area.w = rect.h * aspect;
          area.x = rect.x + (rect.w - area.w) / 2;
        } else {
          area.h = rect.w / aspect;
          area.y = rect.y + (rect.h - area.h) / 2;
        }
      }
    }
    // Rasterised at the layout size (node scales excluded), see the header.
    const int width = std::max(1, static_cast<int>(std::lround(area.w * mapping_.scale)));
    const int height = std::max(1, static_cast<int>(std::lround(area.h * mapping_.scale)));
    texture = cache_.GetOrCreate(SpriteLibrary::CacheKey(name, width, height), [&] {
      ++stats_.rasterised;
      return sprites_.Rasterize(name, width, height);
    });
    if (!texture) return;
  }

  if (fill >= 1.0f) {
    // The software renderer turns a texture pixel by pixel every frame (22 ms for a reward
    // window's glow); a sprite that looks the same at any turn is drawn upright from its cached
    // picture instead, about its own centre, and into the software target by our own blend
    // (turned or not, so that turning changes no pixel).
    const Vec2 axis = world.AxisScale();
    const bool turned = std::fabs(world.b) > 1e-6f || std::fabs(world.c) > 1e-6f || world.a < 0 || world.d < 0;
    // The shape must also be square on screen, or its upright picture would not cover the same
    // area as the turned one.
    if (texture && (turned || directTarget_) && std::lround(area.w * axis.x) == std::lround(area.h * axis.y) &&
        sprites_.LooksTheSameTurned(name)) {
      const Vec2 centre = world.Apply(area.Center());
      // Moves the area's centre to the origin, scales, and puts it back where the full transform
      // places it, so position and size stay and only the turn is lost.
      const Affine upright = Affine::Translate(centre) * Affine::Scale(axis) * Affine::Translate(area.Center() * -1.0f);
      if (!BlendUpright(name, area, upright, drawColor)) DrawQuad(texture, area, upright, drawColor);
      return;
    }
    DrawQuad(texture, area, world, drawColor);
    return;
  }
  // Partial fills are drawn upright (no bar or countdown of the game is rotated).
  SDL_Texture* source = texture ? texture : white_;
  if (!source) return;
  const SDL_Rect bounds = OutputBounds(area, world);
  const SDL_FRect destination{static_cast<float>(bounds.x), static_cast<float>(bounds.y),
                              static_cast<float>(bounds.w), static_cast<float>(bounds.h)};
  RenderPrimitives::DrawImageFilled(renderer_, source, nullptr, destination, FillOf(sprite), drawColor);
}

// Returns false when it has drawn nothing, and the caller then uses DrawQuad. The one-pixel
// tolerance below allows for edge rounding: a width of 10.4 starting at 10.3 covers 10 to 21, 11
// pixels instead of 10.
bool Renderer::BlendUpright(const std::string& sprite, const Rect& area, const Affine& world, SDL_Color color) {
  if (!directTarget_ || SDL_GetRenderTarget(renderer_)) return false;
  const SDL_Rect place = OutputBounds(area, world);
  // Scaled (a pop-in) it is left to SDL's scaled copy, rather than rasterised at every size.
  if (std::abs(place.w - std::lround(area.w * mapping_.scale)) > 1 || std::abs(place.h - std::lround(area.h * mapping_.scale)) > 1)
    return false;
  const std::string key = SpriteLibrary::CacheKey(sprite, place.w, place.h);
  auto it = uprightSurfaces_.find(key);
  if (it == uprightSurfaces_.end()) {
    // Only a few such sprites are on screen at once; the rest are dropped.
    if (uprightSurfaces_.size() >= 4) uprightSurfaces_.clear();
    SurfacePtr surface = sprites_.Rasterize(sprite, place.w, place.h);
    ++stats_.rasterised;
    // A failed picture is not stored, so the next draw tries again.
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    it = uprightSurfaces_.emplace(key, std::move(surface)).first;
  }
  SDL_RenderFlush(renderer_);  // what is queued lies beneath
  const SDL_Rect everything{0, 0, directTarget_->w, directTarget_->h};
  SurfaceOps::BlendOntoOpaque(directTarget_, clipped_ ? clip_ : everything, it->second.get(), place.x, place.y, color);
  return true;
}

// Brings the owner's entry up to date and returns it. Measuring and rasterising happen only when
// an input differs from the last call or the texture has left the cache.
Renderer::LabelEntry* Renderer::Label(const LabelDraw& text, int layoutWidth, int layoutHeight, SDL_Color base) {
  const float scale = mapping_.scale;
  TextStyle style;
  style.fontSize = std::max(1, static_cast<int>(std::lround(text.fontSize * scale)));
  style.color = base;
  style.bold = text.bold;
  style.horizontalAlign = HorizontalOf(text.alignment);
  style.verticalAlign = VerticalOf(text.alignment);
  style.wrapWidth = text.wrap ? layoutWidth : 0;
  style.lineSpacing = text.lineSpacing;
  style.richText = text.richText;
  // A wanted outline never vanishes at small scales: 1 at a scale of 0.3 rounds to 0 and is raised
  // to 1 pixel.
  style.outline = text.outline ? std::clamp(static_cast<int>(std::lround(text.outlineWidth * scale)), 1,
                                            TextStyle::MaxOutline)
                               : 0;
  style.outlineColor = ToSdlColor(text.outlineColor);

  LabelEntry& entry = labels_[text.owner];
  // Set even when nothing changed, since this is what keeps a label in use from being forgotten.
  entry.lastFrame = frame_;
  // The comparison uses the requested style, not the one found by fitting and balancing, so those
  // searches are not repeated for an unchanged label.
  const bool unchanged = !entry.key.empty() && entry.text == *text.text && SameStyle(entry.style, style) &&
                         entry.boxWidth == layoutWidth && entry.boxHeight == layoutHeight &&
                         entry.bestFit == text.bestFit && entry.minFontSize == text.minFontSize &&
                         entry.balanceLines == text.balanceLines;
  // A width of 0 means there was nothing to draw. Such an entry counts as current without a
  // texture, or it would be rasterised again every frame.
  if (unchanged && (entry.meta.width == 0 || cache_.Find(entry.key))) return &entry;

  entry.text = *text.text;
  entry.style = style;
  entry.boxWidth = layoutWidth;
  entry.boxHeight = layoutHeight;
  entry.bestFit = text.bestFit;
  entry.minFontSize = text.minFontSize;
  entry.balanceLines = text.balanceLines;
  TextStyle drawn = style;
  if (text.bestFit) {
    // The largest size from minFontSize up to fontSize at which the text fits the box.
    const int largest = style.fontSize;
    const int smallest = std::min(largest, std::max(1, static_cast<int>(std::lround(text.minFontSize * scale))));
    auto fits = [&](int size) {
      TextStyle probe = style;
      probe.fontSize = size;
      const SDL_Point measured = text_.Measure(*text.text, probe);
      return measured.x <= layoutWidth && measured.y <= layoutHeight;
    };
    if (!fits(largest)) {
      // Binary search, assuming that a text that fits at one size fits at every smaller one. With
      // sizes 10 to 20 and 13 the largest that fits, it tries 14, 11, 12 and 13. If none fits, the
      // smallest is used and the text overflows.
      int best = smallest, low = smallest, high = largest - 1;
      while (low <= high) {
        const int middle = (low + high) / 2;
        if (fits(middle)) {
          best = middle;
          low = middle + 1;
        } else {
          high = middle - 1;
        }
      }
      drawn.fontSize = best;
    }
  }
  if (text.balanceLines && drawn.wrapWidth > 0) {
    // The narrowest wrap that keeps the number of lines: every line about as long as the others.
    TextStyle probe = drawn;
    // The measured height stands for the number of lines. If a text takes two lines at a wrap of
    // 400 and still does at 260 but not at 259, the search ends at 260.
    const int height = text_.Measure(*text.text, probe).y;
    int low = 1, high = drawn.wrapWidth;
    while (low < high) {
      const int middle = (low + high) / 2;
      probe.wrapWidth = middle;
      if (text_.Measure(*text.text, probe).y <= height)
        high = middle;
      else
        low = middle + 1;
    }
    drawn.wrapWidth = high;
  }
  // The key is built from the final style, after fitting and balancing, so it names the picture
  // that is really drawn.
  entry.key = TextRasterizer::CacheKey(*text.text, drawn);
  entry.drawn = drawn;
  RasterizedText raster = text_.Rasterize(*text.text, drawn);
  ++stats_.rasterised;
  if (raster.surface) cache_.Put(entry.key, raster.surface.get());
  // The pixels are released once the cache has had them; the entry keeps only the measurements
  // that placing needs.
  raster.surface.reset();
  entry.meta = std::move(raster);
  return &entry;
}

void Renderer::DrawLabel(const LabelDraw& text, const Node& node, const Affine& world, float alpha, Color tint) {
  if (!text.text || text.text->empty()) return;
  const Rect rect = node.LocalRect();
  if (rect.w <= 0 || rect.h <= 0) return;
  const Color color = Multiply(text.color, tint);
  const Uint8 opacity = ToByte(color.a * alpha);
  const float scale = mapping_.scale;
  const int boxWidth = std::max(1, static_cast<int>(std::lround(rect.w * scale)));
  const int boxHeight = std::max(1, static_cast<int>(std::lround(rect.h * scale)));
  // The colour is rasterised (rich-text runs carry colours of their own); the alpha is applied
  // when drawing, so fades do not rasterise again.
  LabelEntry* entry = Label(text, boxWidth, boxHeight, SDL_Color{ToByte(color.r), ToByte(color.g), ToByte(color.b), 255});
  // Tested after Label, so a text whose own colour is still transparent is already rasterised when
  // it starts to fade in.
  if (opacity == 0 || entry->meta.width == 0) return;
  SDL_Texture* texture = cache_.Find(entry->key);
  if (!texture) return;
  ++stats_.texts;
  if (opacity >= 128) ++stats_.visible;
  const SDL_Rect place = TextRasterizer::PlaceInBox(entry->meta, SDL_Rect{0, 0, boxWidth, boxHeight},
                                                    entry->style.horizontalAlign, entry->style.verticalAlign);
  // From pixels below the box's top-left corner back to the node's local canvas units.
  const Rect quad{rect.x + place.x / scale, rect.Top() - (place.y + place.h) / scale, place.w / scale, place.h / scale};
  // FadedLabel raises this to 255 when the returned texture already contains the fade; otherwise
  // the opacity would be applied twice.
  Uint8 drawnOpacity = opacity;
  if (SDL_Texture* faded = FadedLabel(*entry, opacity, drawnOpacity)) texture = faded;
  DrawQuad(texture, quad, world, SDL_Color{255, 255, 255, drawnOpacity});
}

// For the software target, returns a copy of the text with the fade worked into its pixels, so
// that drawing needs no alpha modulation. Null means the normal texture should be drawn with the
// given opacity.
SDL_Texture* Renderer::FadedLabel(const LabelEntry& entry, Uint8 opacity, Uint8& drawnOpacity) {
  if (!directTarget_ || opacity == 255) return nullptr;
  constexpr int step = 255 / LabelFadeLevels;
  // Rounds to the nearest level. With 15 levels, for example, the step would be 17, and an opacity
  // of 100 gives 108 / 17 = 6, an alpha of 102. Level 1 is the lowest, so a faint text does not
  // disappear.
  const int level = std::clamp((opacity + step / 2) / step, 1, LabelFadeLevels);
  if (level >= LabelFadeLevels) return nullptr;
  const Uint8 alpha = static_cast<Uint8>(level * step);
  const std::string key = entry.key + "|faded" + std::to_string(alpha);
  SDL_Texture* texture = cache_.GetOrCreate(key, [&]() -> SurfacePtr {
    ++stats_.rasterised;
    // The text is rasterised anew because Label did not keep its pixels. This is done once per
    // level for as long as the copy stays cached.
    RasterizedText raster = text_.Rasterize(entry.text, entry.drawn);
    SDL_Surface* surface = raster.surface.get();
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(surface) != 0) return {};
    for (int y = 0; y < surface->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
      for (int x = 0; x < surface->w; ++x) {
        // Only the alpha byte is scaled and the colour bytes stay as they are: a pixel alpha of
        // 200 at a level of 102 becomes 80.
        const Uint32 a = (row[x] >> 24) * alpha / 255;
        row[x] = (row[x] & 0x00FFFFFFu) | (a << 24);
      }
    }
    SDL_UnlockSurface(surface);
    return std::move(raster.surface);
  });
  if (texture) drawnOpacity = 255;
  return texture;
}

void Renderer::DrawDim(const DimDraw& overlay, const Node& node, const Affine& world, const Affine& visual, float alpha,
                       Color tint) {
  const Rect rect = node.LocalRect();
  if (rect.w <= 0 || rect.h <= 0) return;
  const Color color = Multiply(overlay.color, tint);
  const SDL_Color dim{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a * alpha)};
  if (dim.a == 0) return;
  const SDL_Rect area = OutputBounds(rect, world);
  std::vector<DimHole> holes;
  // The smallest side among all holes sets one softness for the whole overlay: holes of 300 by 100
  // and 80 by 200 give 80, and a softness of 0.1 is then 8 pixels. Without holes it stays 0.
  float smallestSide = 0;
  static const std::vector<Rect> none;
  for (const Rect& hole : overlay.holes ? *overlay.holes : none) {
    // Holes are given in canvas coordinates, not relative to the node, so they take only the
    // visual scaling and not the node's own matrix.
    const SDL_Rect bounds = OutputBounds(hole, visual);
    // Empty holes are skipped before the smallest side is taken, or one of them would reduce the
    // softness of the others to nothing.
    if (bounds.w <= 0 || bounds.h <= 0) continue;
    const float side = static_cast<float>(std::min(bounds.w, bounds.h));
    smallestSide = holes.empty() ? side : std::min(smallestSide, side);
    holes.push_back(DimHole{SDL_FRect{static_cast<float>(bounds.x), static_cast<float>(bounds.y),
                                      static_cast<float>(bounds.w), static_cast<float>(bounds.h)},
                            0.2f * side});
  }
  // The overlay's softness is a share of a hole's smaller side; the mask takes pixels.
  const float softness = std::max(0.0f, overlay.softness) * smallestSide;
  DimOverlay::Draw(renderer_, cache_, area, holes, softness, dim);
}

void Renderer::ForgetOldLabels() {
  // A label last drawn in frame 100 expires after frame 700 and goes at the next check, in frame
  // 720. If it is drawn again later, Label simply builds a new entry.
  std::erase_if(labels_, [this](const auto& item) { return item.second.lastFrame + LabelLifetimeFrames < frame_; });
}

}  // namespace engine
