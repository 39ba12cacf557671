/*
 * Keeps textures in a list ordered by last use, with an index from key to list node. A hit splices
 * its node to the front, which leaves the stored iterators valid; a miss rasterizes, uploads and
 * inserts at the front, then trims from the back. The list, the index and the byte total must
 * change together.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"

namespace engine {

// At least one entry is allowed, since the newest one always stays.
TextureCache::TextureCache(SDL_Renderer* renderer, size_t maxTextures, size_t maxBytes)
    : renderer_(renderer), maxTextures_(maxTextures < 1 ? 1 : maxTextures), maxBytes_(maxBytes) {}

TextureCache::~TextureCache() { Clear(); }

SDL_Texture* TextureCache::Find(const std::string& key) {
  const auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  order_.splice(order_.begin(), order_, it->second);
  return it->second->texture;
}

SDL_Texture* TextureCache::GetOrCreate(const std::string& key, const std::function<SurfacePtr()>& rasterize) {
  if (const auto it = index_.find(key); it != index_.end()) {
    ++stats_.hits;
    order_.splice(order_.begin(), order_, it->second);
    return it->second->texture;
  }
  ++stats_.misses;
  // The surface is owned here and only lent to Put, so it is freed on return.
  SurfacePtr surface = rasterize ? rasterize() : nullptr;
  return Put(key, surface.get());
}

SDL_Texture* TextureCache::Put(const std::string& key, SDL_Surface* surface) {
  // Without this, the old node would stay in the list with its texture and bytes.
  Erase(key);
  SDL_Texture* texture = nullptr;
  size_t bytes = 0;
  if (surface && renderer_) {
    texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (texture) {
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
      bytes = static_cast<size_t>(surface->w) * surface->h * 4;
    } else {
      Log::Error("texture cache: cannot upload '" + key.substr(0, 80) + "': " + SDL_GetError());
    }
  }
  // A null texture is stored too, with 0 bytes, but it counts towards the texture limit.
  order_.push_front(Entry{key, texture, bytes});
  index_[key] = order_.begin();
  bytes_ += bytes;
  Trim();
  return texture;
}

void TextureCache::Erase(const std::string& key) {
  const auto it = index_.find(key);
  if (it == index_.end()) return;
  bytes_ -= it->second->bytes;
  if (it->second->texture) SDL_DestroyTexture(it->second->texture);
  order_.erase(it->second);
  index_.erase(it);
}

void TextureCache::Clear() {
  for (Entry& entry : order_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  order_.clear();
  index_.clear();
  bytes_ = 0;
}

void TextureCache::Trim() {
  // The newest entry always stays, even when it alone is over the byte bound.
  while (order_.size() > 1 && (order_.size() > maxTextures_ || bytes_ > maxBytes_)) {
    Entry& last = order_.back();
    bytes_ -= last.bytes;
    if (last.texture) SDL_DestroyTexture(last.texture);
    // The key lives in the list node, so the index entry goes before the node.
    index_.erase(last.key);
    order_.pop_back();
    ++stats_.evictions;
  }
}

}  // namespace engine
