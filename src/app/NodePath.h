#pragma once
// A node's place in the scene tree as a text that names the same node in
// another run of the same game: the names from its root down, each followed
// by "#n" when n earlier siblings (or roots) carry the same name.
#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace tarnel {

std::string NodePath(const engine::Node& node);
// Null when no node of the live scenes sits at `path`.
engine::Node* NodeAtPath(std::string_view path);

}  // namespace tarnel
