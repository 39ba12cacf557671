/*
 * Builds the text key under which a label drawn in this style can be cached.
 */
#include "engine/render/TextStyle.h"

#include <algorithm>
#include <cstdio>

namespace engine {

std::string TextStyle::CacheKey() const {
  char buffer[160];
  // Values are clamped first, so outlines 3 and 5 share a key; spacing counts to three decimals.
  std::snprintf(buffer, sizeof buffer, "s%d c%02x%02x%02x%02x b%d h%d w%d l%.3f r%d o%d %02x%02x%02x%02x", fontSize,
                color.r, color.g, color.b, color.a, bold ? 1 : 0, static_cast<int>(horizontalAlign),
                std::max(0, wrapWidth), lineSpacing, richText ? 1 : 0, std::clamp(outline, 0, MaxOutline),
                outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a);
  return buffer;
}

}  // namespace engine
