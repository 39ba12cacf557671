#pragma once
// Draws a scene's node tree with an SDL_Renderer: depth first, a node before its children,
// later siblings on top, only active nodes. What a node shows is what its components add to the
// frame's draw list (see DrawList): sprites (rasterised at their on-screen size, or solid
// rectangles when the sprite name is empty), labels and dims with holes, and how the subtree
// is drawn: alpha (fader groups), scale and tint (pressed and disabled buttons), clipping
// (rect masks), with the nodes' rotation and scale.
//
// The 720 x 1280 canvas is fitted into the output (letterboxed) by our own mapping rather than
// SDL's logical size, so labels and cards are rasterised at the pixels they cover and stay
// sharp in a small window. Node scales (pop-in tweens, pressed buttons) do not change what is
// rasterised: the texture is drawn scaled, so an animation costs no rasterising per frame.
//
// The tree is walked first and drawn after: whatever lies beneath the last solid, opaque
// rectangle that covers the whole canvas (a full-screen background or window) is not drawn at
// all, and the clear is left out too. On the software renderer a full-screen fill costs about
// a millisecond.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/DrawList.h"
#include "engine/core/Math.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextStyle.h"
#include "engine/render/TextureCache.h"

namespace engine {

class Node;
class Scene;
class SpriteLibrary;

// Where the canvas lies in the output: canvas units (y up) to output pixels (y down).
struct CanvasMapping {
  float scale = 1;
  float offsetX = 0;
  float offsetY = 0;
  int outputWidth = 720;
  int outputHeight = 1280;

  // The largest scale at which the whole canvas fits the output, centred.
  static CanvasMapping Fit(int outputWidth, int outputHeight);
  SDL_FPoint ToOutput(Vec2 canvas) const;
  Vec2 ToCanvas(float outputX, float outputY) const;
  // The canvas area in output pixels.
  SDL_Rect CanvasArea() const;
};

class Renderer {
 public:
  struct Stats {
    int images = 0;
    int texts = 0;
    int visible = 0;     // images and texts drawn at half their opacity or more
    int rasterised = 0;  // textures made this frame
    int hidden = 0;      // graphics under a full-canvas cover, not drawn
    bool cleared = false;
  };

  Renderer(SDL_Renderer* renderer, SpriteLibrary& sprites, TextRasterizer& text);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Sizes the canvas to the output; call when the output size changes.
  void SetOutputSize(int width, int height);
  const CanvasMapping& Mapping() const { return mapping_; }

  // Clears the output (letterbox bars included) and draws the scene.
  void Draw(const Scene& scene);
  // The images and texts that drawing the scene now would show at half their opacity or more,
  // found without drawing anything.
  int CountVisible(const Scene& scene);
  // Draws the scene into a canvas-sized picture (720 x 1280 whatever the window is) and reads
  // it back; null when the renderer cannot draw into a texture.
  SurfacePtr DrawToSurface(const Scene& scene);

  // The surface a software renderer draws into (headless), so opaque fills can write it
  // directly: SDL's own fill uses streaming stores that push the picture out of the cache just
  // before the blending of labels and cards reads it back, which costs several times the fill.
  // Only ARGB8888 surfaces are taken; null turns it off.
  void SetSoftwareTarget(SDL_Surface* surface);

  // Makes Image::SetNativeSize use the sprite library.
  void InstallNativeSizeProvider();

  SDL_Renderer* Sdl() const { return renderer_; }
  TextureCache& Textures() { return cache_; }
  const Stats& LastFrame() const { return stats_; }

  SDL_Color clearColor{0, 0, 0, 255};

 private:
  struct DrawState {
    Affine visual;        // extra canvas-space transform (pressed buttons)
    float alpha = 1;      // fader groups' product
    bool clipped = false;
    SDL_Rect clip{0, 0, 0, 0};
  };
  // One graphic to draw, as the tree walk found it: what its component added to the draw list,
  // and the node whose rectangle it fills.
  struct DrawOp {
    enum class Kind { Sprite, Label, Dim } kind = Kind::Sprite;
    const Node* node = nullptr;
    SpriteDraw sprite;
    LabelDraw label;
    DimDraw dim;
    Affine world;
    Affine visual;
    float alpha = 1;
    Color tint;
    bool clipped = false;
    SDL_Rect clip{0, 0, 0, 0};
  };
  // The draw list the components of one node add themselves to.
  class Collector;
  struct LabelEntry {
    std::string text;
    TextStyle style;
    int boxWidth = 0;
    int boxHeight = 0;
    bool bestFit = false;
    int minFontSize = 0;
    bool balanceLines = false;
    std::string key;
    TextStyle drawn;      // the style rasterised (the best-fit size), for faded copies
    RasterizedText meta;  // surface dropped once uploaded
    std::int64_t lastFrame = 0;
  };
  // The software renderer blends a texture with an alpha modulation several times slower than
  // one without: a fading label is drawn, unmodulated, from a copy made once per fade level.
  static constexpr int LabelFadeLevels = 16;
  SDL_Texture* FadedLabel(const LabelEntry& entry, Uint8 opacity, Uint8& drawnOpacity);

  // Walks the tree into ops_; remembers the last op that covers the whole canvas opaquely, as
  // nothing before it can show.
  void Collect(const Node& node, DrawState state);
  bool CoversCanvas(const SpriteDraw& sprite, const Rect& local, const Affine& world, float alpha, Color tint,
                    const DrawState& state) const;
  void Execute(const DrawOp& op);
  void DrawSprite(const SpriteDraw& sprite, const Node& node, const Affine& world, float alpha, Color tint);
  // An upright, unscaled sprite blended straight into the software target (see DrawImage);
  // false when that target is not in use.
  bool BlendUpright(const std::string& sprite, const Rect& area, const Affine& world, SDL_Color color);
  void DrawLabel(const LabelDraw& label, const Node& node, const Affine& world, float alpha, Color tint);
  void DrawDim(const DimDraw& dim, const Node& node, const Affine& world, const Affine& visual, float alpha, Color tint);
  // Draws a texture (null: a solid rectangle) over a rectangle given in the node's local space.
  void DrawQuad(SDL_Texture* texture, const Rect& local, const Affine& world, SDL_Color color);
  SDL_Rect OutputBounds(const Rect& local, const Affine& world) const;
  LabelEntry* Label(const LabelDraw& label, int layoutWidth, int layoutHeight, SDL_Color base);
  void ApplyClip(bool clipped, const SDL_Rect& clip);
  // An opaque rectangle in output pixels, inside the current clip.
  void FillOpaque(const SDL_Rect& rect, SDL_Color color);
  void ForgetOldLabels();

  SDL_Renderer* renderer_;
  SpriteLibrary& sprites_;
  TextRasterizer& text_;
  TextureCache cache_;
  SDL_Texture* white_ = nullptr;
  CanvasMapping mapping_;
  Stats stats_;
  std::int64_t frame_ = 0;
  std::unordered_map<const void*, LabelEntry> labels_;  // by the label's owner
  std::unordered_map<std::string, SurfacePtr> uprightSurfaces_;  // by sprite cache key
  std::vector<DrawOp> ops_;
  size_t firstVisibleOp_ = 0;
  bool covered_ = false;
  SDL_Surface* directTarget_ = nullptr;
  bool clipped_ = false;
  SDL_Rect clip_{0, 0, 0, 0};
};

}  // namespace engine
