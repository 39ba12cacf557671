/*
 * Reads and writes SDL surface pixels directly to convert, resample, blend, mirror and outline
 * images. Blending takes one of two routes: CompositeOver and AddOutline go through Over, which
 * allows for a partly transparent destination and divides by the resulting alpha, while
 * BlendOntoOpaque counts on an opaque target and needs only divisions by 255. ToArgb supplies
 * converted copies where a function accepts other formats. No state is kept between calls; results
 * are new owning handles or changes made in the surface passed in.
 */
#include "engine/render/SurfaceOps.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// The pitch is a row's length in bytes and may exceed 4 * w, so the offset is added to a byte
// pointer before the cast. Pixels must be 32 bits wide.
inline Uint32* Row(SDL_Surface* surface, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
}

inline Uint32 Pack(Uint32 a, Uint32 r, Uint32 g, Uint32 b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// Straight-alpha "over" of one source pixel (with alpha already scaled) onto a destination.
inline Uint32 Over(Uint32 dst, Uint32 sr, Uint32 sg, Uint32 sb, Uint32 sa) {
  if (sa == 0) return dst;
  const Uint32 da = dst >> 24;
  // Past this line sa is 1 .. 254 and da at least 1, so the total used as divisor cannot be zero.
  if (sa == 255 || da == 0) return Pack(sa, sr, sg, sb);
  const Uint32 dr = (dst >> 16) & 0xFF, dg = (dst >> 8) & 0xFF, db = dst & 0xFF;
  const Uint32 inverse = 255 - sa;
  // Weights are alphas scaled by 255, which keeps the sums in integers. White with sa 128 over
  // opaque black gives weights 32640 and 32385, total 65025, outA 255 and channels of 128.
  const Uint32 sourceWeight = sa * 255;
  const Uint32 destinationWeight = da * inverse;
  const Uint32 total = sourceWeight + destinationWeight;  // alpha * 255
  const Uint32 outA = (total + 127) / 255;
  const Uint32 r = (sr * sourceWeight + dr * destinationWeight + total / 2) / total;
  const Uint32 g = (sg * sourceWeight + dg * destinationWeight + total / 2) / total;
  const Uint32 b = (sb * sourceWeight + db * destinationWeight + total / 2) / total;
  return Pack(outA, r, g, b);
}

// The inputs that make up one output position: values[k] is the share of input first + k.
struct Weights {
  int first;
  std::vector<float> values;
};

// Per output position: which input positions contribute and how much (a tent filter whose
// support grows with the shrink factor, normalised to one).
std::vector<Weights> ResampleWeights(int inputSize, int outputSize) {
  std::vector<Weights> out(outputSize);
  const float scale = static_cast<float>(inputSize) / outputSize;
  // When growing, the support stays 1 and blends the nearest inputs; when shrinking it widens with
  // the scale so that no input is skipped.
  const float support = std::max(1.0f, scale);
  for (int o = 0; o < outputSize; ++o) {
    // Lines up pixel centres, not left edges. From 4 inputs to 2 outputs, scale and support are 2
    // and output 0 has centre 0.5, so inputs -1 .. 2 weigh 0.25, 0.75, 0.75 and 0.25.
    const float centre = (o + 0.5f) * scale - 0.5f;
    const int first = static_cast<int>(std::floor(centre - support)) + 1;
    const int last = static_cast<int>(std::ceil(centre + support)) - 1;
    Weights& w = out[o];
    w.first = std::clamp(first, 0, inputSize - 1);
    const int lastClamped = std::clamp(last, 0, inputSize - 1);
    w.values.assign(lastClamped - w.first + 1, 0.0f);
    float sum = 0;
    for (int i = first; i <= last; ++i) {
      const float weight = std::max(0.0f, 1.0f - std::fabs(i - centre) / support);
      // Positions beyond the border count as the border pixel. In the 4 to 2 case input -1 folds
      // onto input 0, giving 1, 0.75, 0.25 and, divided by the sum 2, 0.5, 0.375, 0.125.
      const int index = std::clamp(i, 0, inputSize - 1) - w.first;
      w.values[index] += weight;
      sum += weight;
    }
    if (sum <= 0) {
      w.values.assign(1, 1.0f);
      w.first = std::clamp(static_cast<int>(std::lround(centre)), 0, inputSize - 1);
      continue;
    }
    for (float& v : w.values) v /= sum;
  }
  return out;
}

}  // namespace

// Makes a new surface even when the source already has the format, so the result can be changed
// without touching the source; MirrorHorizontally depends on that.
SurfacePtr SurfaceOps::ToArgb(SDL_Surface* source) {
  if (!source) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
}

// Filters in two passes, first along each source row, then down the columns of that intermediate
// image, which is as wide as the result and as high as the source.
SurfacePtr SurfaceOps::Resize(SDL_Surface* source, int width, int height) {
  if (!source || width <= 0 || height <= 0) return nullptr;
  SurfacePtr converted;
  if (source->format->format != SDL_PIXELFORMAT_ARGB8888) {
    converted = ToArgb(source);
    if (!converted) return nullptr;
    source = converted.get();
  }
  SurfacePtr out = MakeArgbSurface(width, height);
  if (!out) return nullptr;
  SDL_LockSurface(source);
  const int sw = source->w, sh = source->h;
  // Premultiplied float copy of the source.
  std::vector<float> input(static_cast<size_t>(sw) * sh * 4);
  for (int y = 0; y < sh; ++y) {
    const Uint32* row = Row(source, y);
    for (int x = 0; x < sw; ++x) {
      const Uint32 p = row[x];
      const float a = (p >> 24) / 255.0f;
      float* q = &input[(static_cast<size_t>(y) * sw + x) * 4];
      // Colour is held as 0 .. 255 times alpha, and alpha as 0 .. 1, so dividing by the summed
      // alpha at the end gives a 0 .. 255 colour again.
      q[0] = ((p >> 16) & 0xFF) * a;
      q[1] = ((p >> 8) & 0xFF) * a;
      q[2] = (p & 0xFF) * a;
      q[3] = a;
    }
  }
  SDL_UnlockSurface(source);
  const auto columns = ResampleWeights(sw, width);
  const auto rows = ResampleWeights(sh, height);
  std::vector<float> horizontal(static_cast<size_t>(width) * sh * 4, 0.0f);
  for (int y = 0; y < sh; ++y) {
    for (int x = 0; x < width; ++x) {
      float* q = &horizontal[(static_cast<size_t>(y) * width + x) * 4];
      const Weights& w = columns[x];
      for (size_t k = 0; k < w.values.size(); ++k) {
        const float* p = &input[(static_cast<size_t>(y) * sw + w.first + k) * 4];
        for (int c = 0; c < 4; ++c) q[c] += p[c] * w.values[k];
      }
    }
  }
  for (int y = 0; y < height; ++y) {
    Uint32* row = Row(out.get(), y);
    const Weights& w = rows[y];
    for (int x = 0; x < width; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (size_t k = 0; k < w.values.size(); ++k) {
        const float* p = &horizontal[((w.first + k) * static_cast<size_t>(width) + x) * 4];
        for (int c = 0; c < 4; ++c) sum[c] += p[c] * w.values[k];
      }
      const float a = sum[3];
      // Alpha that would round to 0 becomes a fully clear pixel, which also keeps the division by
      // a away from zero.
      if (a <= 0.5f / 255.0f) { row[x] = 0; continue; }
      auto channel = [a](float v) { return static_cast<Uint32>(std::clamp(std::lround(v / a), 0L, 255L)); };
      row[x] = Pack(static_cast<Uint32>(std::clamp(std::lround(a * 255.0f), 0L, 255L)), channel(sum[0]),
                    channel(sum[1]), channel(sum[2]));
    }
  }
  return out;
}

// Only the source is converted when its format differs; the destination is written in place and
// must be ARGB8888.
void SurfaceOps::CompositeOver(SDL_Surface* destination, SDL_Surface* source, int x, int y, Uint8 opacity) {
  if (!destination || !source || opacity == 0) return;
  SurfacePtr converted;
  if (source->format->format != SDL_PIXELFORMAT_ARGB8888) {
    converted = ToArgb(source);
    if (!converted) return;
    source = converted.get();
  }
  // The visible part, in destination coordinates. A source 10 wide at x = -3 fills columns 0 .. 6
  // from its own columns 3 .. 9.
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(destination->w, x + source->w), y1 = std::min(destination->h, y + source->h);
  if (x0 >= x1 || y0 >= y1) return;
  SDL_LockSurface(source);
  SDL_LockSurface(destination);
  for (int dy = y0; dy < y1; ++dy) {
    const Uint32* in = Row(source, dy - y);
    Uint32* out = Row(destination, dy);
    for (int dx = x0; dx < x1; ++dx) {
      const Uint32 p = in[dx - x];
      const Uint32 a = opacity == 255 ? (p >> 24) : ((p >> 24) * opacity + 127) / 255;
      out[dx] = Over(out[dx], (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, a);
    }
  }
  SDL_UnlockSurface(destination);
  SDL_UnlockSurface(source);
}

namespace {

// x / 255, rounded, for x in 0 .. 255 * 255.
inline Uint32 Div255(Uint32 x) {
  // Rounds without a division: 127 gives 0, 128 gives 1, 65025 gives 255. The largest
  // intermediate, 65407, fits 16 bits, so the SSE2 code can take the same steps in 16-bit lanes.
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// The factors come in the order blue, green, red, alpha, so shift / 8 picks the right one.
// Rounding matches the SSE2 loop, whose leftover pixels end up here, so no seam shows where the
// two meet.
void BlendRowScalar(Uint32* out, const Uint32* in, int count, const Uint32 modulate[4]) {
  for (int i = 0; i < count; ++i) {
    const Uint32 p = in[i];
    const Uint32 a = Div255((p >> 24) * modulate[3]);
    if (a == 0) continue;
    const Uint32 q = out[i];
    Uint32 result = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
      const Uint32 source = Div255(((p >> shift) & 0xFF) * modulate[shift / 8]);
      const Uint32 target = (q >> shift) & 0xFF;
      result |= Div255(source * a + target * (255 - a)) << shift;
    }
    out[i] = result;
  }
}

}  // namespace

// Converts nothing, unlike CompositeOver: if either surface has another format, the destination
// stays untouched.
void SurfaceOps::BlendOntoOpaque(SDL_Surface* destination, const SDL_Rect& clip, SDL_Surface* source, int x, int y,
                                 SDL_Color modulate) {
  if (!destination || !source || modulate.a == 0) return;
  if (source->format->format != SDL_PIXELFORMAT_ARGB8888 || destination->format->format != SDL_PIXELFORMAT_ARGB8888)
    return;
  SDL_Rect area{x, y, source->w, source->h};
  const SDL_Rect bounds{0, 0, destination->w, destination->h};
  if (!SDL_IntersectRect(&area, &bounds, &area) || !SDL_IntersectRect(&area, &clip, &area)) return;
  // Channel order in memory: blue, green, red, alpha.
  const Uint32 factors[4] = {modulate.b, modulate.g, modulate.r, modulate.a};
  SDL_LockSurface(source);
  SDL_LockSurface(destination);
  for (int row = area.y; row < area.y + area.h; ++row) {
    const Uint32* in = Row(source, row - y) + (area.x - x);
    Uint32* out = Row(destination, row) + area.x;
    int done = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The intrinsic takes its highest lane first, so blue lands in lane 0, matching the unpacked
    // pixel bytes.
    const __m128i factor = _mm_set_epi16(static_cast<short>(factors[3]), static_cast<short>(factors[2]),
                                         static_cast<short>(factors[1]), static_cast<short>(factors[0]),
                                         static_cast<short>(factors[3]), static_cast<short>(factors[2]),
                                         static_cast<short>(factors[1]), static_cast<short>(factors[0]));
    const __m128i half = _mm_set1_epi16(128);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // Two pixels in 16-bit lanes: modulate, then source * a + target * (255 - a), each / 255.
    auto blend = [&](__m128i source16, __m128i target16) {
      __m128i modulated = _mm_mullo_epi16(source16, factor);
      modulated = _mm_add_epi16(modulated, half);
      modulated = _mm_srli_epi16(_mm_add_epi16(modulated, _mm_srli_epi16(modulated, 8)), 8);
      // Copies each pixel's modulated alpha, the last of its four lanes, into all four.
      __m128i alpha = _mm_shufflelo_epi16(modulated, _MM_SHUFFLE(3, 3, 3, 3));
      alpha = _mm_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
      // The two weights add up to 255, so the sum is at most 65025 and no lane overflows.
      __m128i sum = _mm_add_epi16(_mm_mullo_epi16(modulated, alpha), _mm_mullo_epi16(target16, _mm_sub_epi16(full, alpha)));
      sum = _mm_add_epi16(sum, half);
      return _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), 8);
    };
    for (; done + 4 <= area.w; done += 4) {
      const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done));
      // Fully transparent source pixels leave the target as it is.
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(source, 24), zero)) == 0xFFFF) continue;
      const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + done));
      const __m128i low = blend(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(target, zero));
      const __m128i high = blend(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(target, zero));
      // The alpha lanes hold a blend of no use here; the OR sets them to 255, as the scalar
      // version does.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), _mm_or_si128(_mm_packus_epi16(low, high), opaque));
    }
#endif
    BlendRowScalar(out + done, in + done, area.w - done, factors);
  }
  SDL_UnlockSurface(destination);
  SDL_UnlockSurface(source);
}

SurfacePtr SurfaceOps::MirrorHorizontally(SDL_Surface* source) {
  SurfacePtr out = ToArgb(source);
  if (!out) return out;
  SDL_LockSurface(out.get());
  for (int y = 0; y < out->h; ++y) {
    Uint32* row = Row(out.get(), y);
    std::reverse(row, row + out->w);
  }
  SDL_UnlockSurface(out.get());
  return out;
}

// Spreads the content's alpha into a ring mask, then draws the old pixels over the coloured mask.
// The alpha is copied out first because the surface is overwritten in place; it must be ARGB8888.
void SurfaceOps::AddOutline(SDL_Surface* surface, int radius, SDL_Color color) {
  if (!surface || radius <= 0) return;
  const int w = surface->w, h = surface->h;
  SDL_LockSurface(surface);
  std::vector<Uint8> alpha(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const Uint32* row = Row(surface, y);
    for (int x = 0; x < w; ++x) alpha[static_cast<size_t>(y) * w + x] = row[x] >> 24;
  }
  // Disc kernel with a one-pixel soft rim: full weight up to the radius, fading to zero one
  // pixel further, which keeps the outline edge anti-aliased. Applied one offset at a time
  // over whole rows, which the compiler turns into vector code.
  std::vector<Uint8> outline(alpha.size(), 0);
  const int reach = radius + 1;
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      // For radius 2, an offset at distance 2 weighs 1, one at distance 2.24 (dx 2, dy 1) about
      // 0.76, and one at distance 3 nothing.
      const float weight = std::clamp(radius + 1.0f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
      if (weight <= 0) continue;
      // Full weight is 256, so the shift by 8 returns the alpha unchanged.
      const Uint16 scale = static_cast<Uint16>(std::lround(weight * 256));
      // These limits keep x + dx and y + dy inside the surface, so the inner loops need no bounds
      // test. The maximum is taken, not a sum, so overlapping offsets do not thicken the soft rim.
      const int x0 = std::max(0, -dx), x1 = std::min(w, w - dx);
      const int y0 = std::max(0, -dy), y1 = std::min(h, h - dy);
      for (int y = y0; y < y1; ++y) {
        const Uint8* __restrict source = &alpha[static_cast<size_t>(y + dy) * w + dx];
        Uint8* __restrict target = &outline[static_cast<size_t>(y) * w];
        // Blocks of a fixed length vectorise even at -O2; the tail is done one by one.
        constexpr int Block = 16;
        int x = x0;
        for (; x + Block <= x1; x += Block)
          for (int k = 0; k < Block; ++k)
            target[x + k] = std::max(target[x + k], static_cast<Uint8>((source[x + k] * scale) >> 8));
        for (; x < x1; ++x) target[x] = std::max(target[x], static_cast<Uint8>((source[x] * scale) >> 8));
      }
    }
  for (int y = 0; y < h; ++y) {
    Uint32* row = Row(surface, y);
    const Uint8* ring = &outline[static_cast<size_t>(y) * w];
    for (int x = 0; x < w; ++x) {
      const Uint32 outlineAlpha = (ring[x] * color.a + 127) / 255;
      const Uint32 p = row[x];
      // The outline takes the destination's place and the old pixel the source's, so soft glyph
      // edges blend into the outline colour.
      row[x] = Over(Pack(outlineAlpha, color.r, color.g, color.b), (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24);
    }
  }
  SDL_UnlockSurface(surface);
}

// Accepts other pixel formats too; a null surface or a point outside gives transparent black.
SDL_Color SurfaceOps::PixelAt(SDL_Surface* surface, int x, int y) {
  if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return SDL_Color{0, 0, 0, 0};
  SDL_LockSurface(surface);
  Uint32 p = 0;
  const Uint8* bytes = static_cast<const Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
  const int bpp = surface->format->BytesPerPixel;
  // Copies just the pixel's own bytes, so a narrower format does not read past the end of the last
  // row.
  std::memcpy(&p, bytes + static_cast<size_t>(x) * bpp, bpp);
  SDL_UnlockSurface(surface);
  SDL_Color c;
  SDL_GetRGBA(p, surface->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

void SurfaceOps::SetPixel(SDL_Surface* surface, int x, int y, SDL_Color color) {
  if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return;
  // Filling a 1 x 1 rectangle replaces the pixel, alpha included, without blending.
  SDL_Rect r{x, y, 1, 1};
  SDL_FillRect(surface, &r, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
}

}  // namespace engine
