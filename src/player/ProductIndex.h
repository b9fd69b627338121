#pragma once
// Finds a catalogue entry by id without walking the catalogue. The index
// belongs to one vector of entries, which stays public and may be edited:
// it is built again whenever the vector moved or changed length, or the
// entry indexed under an id no longer holds it, and a miss is checked
// against the vector before it answers null. An id held by two entries
// throws on look-up, as a walk of the vector would; only a second entry
// given an indexed id in place, with the first left as it was, goes unseen
// until the vector moves or changes length. A look-up may rebuild the
// index: like the catalogue itself, it is for the main thread.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "player/ItemProductData.h"

namespace tarnel {

class ProductIndex {
  public:
    const ItemProductData* Find(const std::vector<ItemProductData>& entries, int32_t id);

  private:
    static constexpr uint32_t kShared = UINT32_MAX;

    void Build(const std::vector<ItemProductData>& entries);
    // The position `id` was indexed at, kShared for an id of two entries, or null.
    const uint32_t* PositionOf(int32_t id) const;
    // The look-up in an index just built from `entries`.
    const ItemProductData* FindBuilt(const std::vector<ItemProductData>& entries, int32_t id) const;

    // (id, position) sorted by id.
    std::vector<std::pair<int32_t, uint32_t>> _positions;
    const ItemProductData* _builtData = nullptr;
    size_t _builtSize = 0;
    bool _built = false;
};

}  // namespace tarnel
