#pragma once
// Small shared helpers: board-neighbour test, inclusive range test, and a
// deep copy through the JSON form of a type.
#include <memory>
#include <optional>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace tarnel {

// True when `target` is one of the four orthogonal neighbours of `current`.
bool CanMoveTo(engine::Vec2 current, engine::Vec2 target);

// floor <= n <= ceiling, both ends included.
template <typename T>
constexpr bool IsBetween(const T& n, const std::type_identity_t<T>& floor,
                         const std::type_identity_t<T>& ceiling) {
    return floor <= n && n <= ceiling;
}

// An independent copy made by writing `source` to JSON and reading it back;
// empty for an empty source. T needs nlohmann to_json/from_json.
template <typename T>
std::shared_ptr<T> DeepClone(const std::shared_ptr<T>& source) {
    if (!source) return nullptr;
    return std::make_shared<T>(nlohmann::json(*source).template get<T>());
}

template <typename T>
std::optional<T> DeepClone(const std::optional<T>& source) {
    if (!source) return std::nullopt;
    return nlohmann::json(*source).template get<T>();
}

}  // namespace tarnel
