/*
 * Binds an image's template fields, resizes its node to the sprite's own size on request, and
 * describes the image to the draw list as one SpriteDraw.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/BindHelpers.h"

namespace engine {

// Shared by all images and empty until something installs it; SetNativeSize tests for that,
// because calling an empty std::function throws.
std::function<Vec2(const std::string&)> Image::nativeSizeProvider;

namespace {
const bool registered = ComponentRegistry::Register<Image>("Image", [](Image& image, FieldBinder& f) {
  f.Field("sprite", image.sprite);
  f.Field("color", image.color);
  f.Field("raycastTarget", image.raycastTarget);
  BindEnum(f, "imageType", image.type, {"Simple", "Sliced"});  // "type" names the component
  f.Field("fillAmount", image.fillAmount);
  BindEnum(f, "fillMethod", image.fillMethod, {"Horizontal", "Vertical", "Radial360"});
  f.Field("fillOrigin", image.fillOrigin);
  f.Field("fillClockwise", image.fillClockwise);
  f.Field("preserveAspect", image.preserveAspect);
});
}  // namespace

void Image::SetNativeSize() {
  if (!nativeSizeProvider || !GetNode()) return;
  Vec2 size = nativeSizeProvider(sprite);
  if (size.x <= 0 || size.y <= 0) return;
  node().SetSize(size);
}

float Image::FillFraction() const { return std::clamp(fillAmount, 0.0f, 1.0f); }

void Image::AddToDrawList(DrawList& list) const {
  SpriteDraw draw;
  // Holds the address of this image's string, not a copy, so it is valid only while the image
  // lives.
  draw.sprite = &sprite;
  // The plain color, not EffectiveColor(): fader groups hand their alpha to the draw list
  // themselves.
  draw.color = color;
  draw.preserveAspect = preserveAspect;
  draw.fill = FillFraction();
  draw.fillMethod = fillMethod;
  draw.fillOrigin = fillOrigin;
  draw.fillClockwise = fillClockwise;
  list.AddSprite(draw);
}

}  // namespace engine
