#pragma once
// A bounded cache of SDL textures by key: the least recently used texture is
// destroyed when the cache is over its capacity. A null texture may be cached
// to remember that a key cannot be drawn.
#include <SDL.h>

#include <list>
#include <string>
#include <unordered_map>

namespace engine {

struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int baseline = 0;  // rows from the top to the text baseline; 0 for pictures
};

class TextureCache {
  public:
    explicit TextureCache(size_t capacity) : _capacity(capacity > 0 ? capacity : 1) {}
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the key is not cached; marks the entry as recently used.
    const CachedTexture* Find(const std::string& key);
    // Takes ownership of `texture` (which may be null).
    const CachedTexture& Insert(const std::string& key, SDL_Texture* texture, int baseline = 0);
    void Clear();
    size_t Size() const { return _entries.size(); }

  private:
    using Entry = std::pair<std::string, CachedTexture>;
    size_t _capacity;
    std::list<Entry> _entries;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> _index;
};

}  // namespace engine
