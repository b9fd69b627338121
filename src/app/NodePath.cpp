/*
 * Turns a scene node into a text path and finds the node at such a path again. NodePath climbs
 * parent by parent and joins one segment per level; NodeAtPath walks back down from the roots.
 * Segment and Pick must count same-named siblings the same way and see them in the same order, or
 * a path leads to another node.
 */
#include "app/NodePath.h"

#include <charconv>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"

namespace tarnel {

namespace {
constexpr char kSeparator = '/';
constexpr char kRepeat = '#';

std::vector<engine::Node*> Roots() {
    std::vector<engine::Node*> roots;
    engine::SceneManager::Get().ForEachRoot([&](engine::Node* root) { roots.push_back(root); });
    return roots;
}

std::vector<engine::Node*> Children(const engine::Node& node) {
    std::vector<engine::Node*> children;
    for (size_t i = 0; i < node.ChildCount(); ++i) children.push_back(node.Child(i));
    return children;
}

std::string Segment(const engine::Node& node, const std::vector<engine::Node*>& siblings) {
    size_t earlier = 0;
    for (engine::Node* sibling : siblings) {
        if (sibling == &node) break;
        if (sibling->Name() == node.Name()) ++earlier;
    }
    return earlier == 0 ? node.Name() : node.Name() + kRepeat + std::to_string(earlier);
}

// Undoes Segment: for "Row#2" it skips two siblings named "Row" and returns the third, while plain
// "Row" means the first. When the text after the last '#' is not a whole number, the '#' counts as
// part of the name.
engine::Node* Pick(const std::vector<engine::Node*>& siblings, std::string_view segment) {
    std::string_view name = segment;
    size_t wanted = 0;
    if (size_t mark = segment.rfind(kRepeat); mark != std::string_view::npos) {
        std::string_view digits = segment.substr(mark + 1);
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), wanted);
        if (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty())
            name = segment.substr(0, mark);
        else
            wanted = 0;
    }
    // The count drops only on a name match, because && stops before it otherwise.
    for (engine::Node* sibling : siblings)
        if (sibling->Name() == name && wanted-- == 0) return sibling;
    return nullptr;
}
}  // namespace

std::string NodePath(const engine::Node& node) {
    const engine::Node* parent = node.Parent();
    if (!parent) return Segment(node, Roots());
    return NodePath(*parent) + kSeparator + Segment(node, Children(*parent));
}

engine::Node* NodeAtPath(std::string_view path) {
    engine::Node* node = nullptr;
    while (true) {
        const size_t end = path.find(kSeparator);
        node = Pick(node ? Children(*node) : Roots(), path.substr(0, end));
        if (!node || end == std::string_view::npos) return node;
        path.remove_prefix(end + 1);
    }
}

}  // namespace tarnel
