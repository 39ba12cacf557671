#pragma once
// Textures of one SDL_Renderer by key (a label's text and style, a sprite's name and size),
// so nothing is rasterised again while it is unchanged. Bounded by count and by bytes; the
// least recently used textures go first. A key whose rasteriser drew nothing is remembered
// too (as no texture), so empty labels cost nothing per frame.
// A returned texture stays valid until the next call that adds to the cache: draw it right
// away. Destroy the cache before its renderer.
#include <SDL.h>

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>

#include "engine/render/SurfacePtr.h"

namespace engine {

class TextureCache {
 public:
  struct Stats {
    size_t hits = 0;
    size_t misses = 0;
    size_t evictions = 0;
  };

  explicit TextureCache(SDL_Renderer* renderer, size_t maxTextures = 1024, size_t maxBytes = 256u << 20);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The cached texture, or the rasteriser's result uploaded and cached; null when the
  // rasteriser drew nothing or the upload failed.
  SDL_Texture* GetOrCreate(const std::string& key, const std::function<SurfacePtr()>& rasterize);
  // The cached texture (marks it used); null when absent.
  SDL_Texture* Find(const std::string& key);
  bool Contains(const std::string& key) const { return index_.count(key) != 0; }
  // Uploads the surface under the key, replacing what was there.
  SDL_Texture* Put(const std::string& key, SDL_Surface* surface);
  void Erase(const std::string& key);
  void Clear();

  size_t Count() const { return index_.size(); }
  size_t Bytes() const { return bytes_; }
  const Stats& Statistics() const { return stats_; }
  SDL_Renderer* Renderer() const { return renderer_; }

 private:
  struct Entry {
    std::string key;
    SDL_Texture* texture;
    size_t bytes;
  };
  void Trim();

  SDL_Renderer* renderer_;
  size_t maxTextures_, maxBytes_;
  std::list<Entry> order_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  size_t bytes_ = 0;
  Stats stats_;
};

}  // namespace engine
