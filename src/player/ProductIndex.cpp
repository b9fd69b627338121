/*
 * Answers id look-ups by binary search over a sorted list of ids, kept with the address and length
 * the vector had when the list was made. Find compares that address and length first, then the
 * entry it lands on, and goes through Build and FindBuilt when they disagree. The pointers it
 * returns point into the caller's vector, so they last no longer than its storage.
 */
#include "player/ProductIndex.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

namespace tarnel {

const ItemProductData* ProductIndex::Find(const std::vector<ItemProductData>& entries, int32_t id) {
    if (!_built || entries.data() != _builtData || entries.size() != _builtSize) {
        Build(entries);
        return FindBuilt(entries, id);
    }
    const uint32_t* position = PositionOf(id);
    // The length check above keeps the position in bounds. A shared id falls through to a rebuild,
    // so a duplicate edited away in the meantime is found instead of throwing.
    if (position && *position != kShared && entries[*position].id == id) return &entries[*position];
    // Unknown ids are asked for too (an old record's item); only an id some
    // entry holds means the index is behind an edit.
    if (!position && std::none_of(entries.begin(), entries.end(),
                                  [id](const ItemProductData& entry) { return entry.id == id; }))
        return nullptr;
    Build(entries);
    return FindBuilt(entries, id);
}

void ProductIndex::Build(const std::vector<ItemProductData>& entries) {
    _positions.clear();
    _positions.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        _positions.emplace_back(entries[i].id, static_cast<uint32_t>(i));
    std::sort(_positions.begin(), _positions.end());
    // The entries of one id leave one row, marked shared.
    auto kept = _positions.begin();
    // Ids 5, 5, 7 at positions 0, 1, 2 become (5, kShared) and (7, 2). Writing in place works
    // because `kept` never gets ahead of the row being read.
    for (const auto& row : _positions) {
        if (kept != _positions.begin() && std::prev(kept)->first == row.first)
            std::prev(kept)->second = kShared;
        else
            *kept++ = row;
    }
    _positions.erase(kept, _positions.end());
    _builtData = entries.data();
    _builtSize = entries.size();
    _built = true;
}

const uint32_t* ProductIndex::PositionOf(int32_t id) const {
    // This finds the first id not below the wanted one, which may be a larger id, so equality is
    // still tested.
    auto row = std::lower_bound(_positions.begin(), _positions.end(), id,
                                [](const auto& row, int32_t wanted) { return row.first < wanted; });
    return row != _positions.end() && row->first == id ? &row->second : nullptr;
}

const ItemProductData* ProductIndex::FindBuilt(const std::vector<ItemProductData>& entries,
                                               int32_t id) const {
    const uint32_t* position = PositionOf(id);
    if (!position) return nullptr;
    if (*position == kShared)
        throw std::runtime_error("Two catalogue entries share the id " + std::to_string(id));
    return &entries[*position];
}

}  // namespace tarnel
