#pragma once
// The weighted choice behind every random pick among weighted entries: sum
// the weights, draw a float in [0, sum] with both ends included, and take the
// first entry whose running sum exceeds the draw. A draw of exactly the sum,
// an empty list or all-zero weights pick nothing.
#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "model/MonoSingleton.h"

namespace tarnel {

class RollManager : public MonoSingleton<RollManager> {
  public:
    // `getWeight(element)` gives the element's weight as a float.
    template <typename T, typename GetWeightFunc>
    std::optional<T> Roll(const std::vector<T>& list, GetWeightFunc getWeight) const {
        const T* picked = Pick(list, getWeight);
        return picked ? std::optional<T>(*picked) : std::nullopt;
    }
    // The same draw, giving the picked element in `list` (null for none)
    // instead of a copy.
    template <typename T, typename GetWeightFunc>
    const T* RollIn(const std::vector<T>& list, GetWeightFunc getWeight) const {
        return Pick(list, getWeight);
    }

    // Up to `rollCount` picks; without `canRepeat` a picked element leaves the
    // pool, so it is not picked twice.
    template <typename T, typename GetWeightFunc>
    std::vector<T> RollList(const std::vector<T>& list, GetWeightFunc getWeight, int rollCount,
                            bool canRepeat) const {
        std::vector<T> pool = list;
        std::vector<T> result;
        for (int i = 0; i < rollCount; ++i) {
            const T* picked = Pick(pool, getWeight);
            if (!picked) continue;
            result.push_back(*picked);
            if (!canRepeat) pool.erase(pool.begin() + (picked - pool.data()));
        }
        return result;
    }

  private:
    template <typename T, typename GetWeightFunc>
    static const T* Pick(const std::vector<T>& list, GetWeightFunc& getWeight) {
        float total = 0;
        for (const T& e : list) total += static_cast<float>(getWeight(e));
        const float r = engine::Random::Global().RangeInclusive(0, total);
        float acc = 0;
        for (const T& e : list) {
            acc += static_cast<float>(getWeight(e));
            if (r < acc) return &e;
        }
        return nullptr;
    }
};

}  // namespace tarnel
