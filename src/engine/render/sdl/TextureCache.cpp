/*
 * Keeps a list in order of use and an index from key to list position, changed together so that a
 * key has one entry. What Find and Insert return is valid only until that entry is replaced,
 * evicted or cleared.
 */
#include "engine/render/sdl/TextureCache.h"

namespace engine {

const CachedTexture* TextureCache::Find(const std::string& key) {
    auto it = _index.find(key);
    if (it == _index.end()) return nullptr;
    // Splicing relinks the node, so the iterator held in the index stays valid.
    _entries.splice(_entries.begin(), _entries, it->second);
    return &it->second->second;
}

const CachedTexture& TextureCache::Insert(const std::string& key, SDL_Texture* texture,
                                          int baseline) {
    if (auto it = _index.find(key); it != _index.end()) {
        if (it->second->second.texture) SDL_DestroyTexture(it->second->second.texture);
        _entries.erase(it->second);
        _index.erase(it);
    }
    CachedTexture entry{texture, 0, 0, baseline};
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &entry.width, &entry.height);
    _entries.emplace_front(key, entry);
    _index[key] = _entries.begin();
    // Capacity is at least one, so the new entry at the front is never evicted here.
    while (_entries.size() > _capacity) {
        auto& last = _entries.back();
        if (last.second.texture) SDL_DestroyTexture(last.second.texture);
        _index.erase(last.first);
        _entries.pop_back();
    }
    return _entries.front().second;
}

void TextureCache::Clear() {
    for (auto& entry : _entries)
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    _entries.clear();
    _index.clear();
}

}  // namespace engine
