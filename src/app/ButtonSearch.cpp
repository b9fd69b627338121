#include "app/ButtonSearch.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"

namespace tarnel {

namespace {
// In the order of SoughtButton; the list starts with "off", so "Item 2" is Uncommon.
constexpr std::array<std::string_view, 3> kNames{"GreenButton", "WatchAdRestart", "Item 2"};
using Found = std::array<engine::Button*, kNames.size()>;

// What the walk found below a node, as of the node's subtree version.
struct NodeAnswer {
    unsigned long long version = 0;
    Found found{};
};
// Answers of nodes since destroyed are dropped now and then.
constexpr size_t kMostNodeAnswers = 1 << 14;

// What the walk found in the root at one place of the list, as of its subtree version.
struct RootAnswer {
    const engine::Node* root = nullptr;
    unsigned long long version = 0;
    Found found{};
    bool any = false;  // most roots hold none of the names
};

struct Search {
    unsigned long long treeVersion = ~0ull;
    Found found{};
    // The roots rarely change, so each is met at its place of the last search.
    std::vector<RootAnswer> roots;
    std::unordered_map<const engine::Node*, NodeAnswer> nodes;
};

bool AllFound(const Found& found) {
    return std::all_of(found.begin(), found.end(), [](const auto* b) { return b != nullptr; });
}

bool AnyFound(const Found& found) {
    return std::any_of(found.begin(), found.end(), [](const auto* b) { return b != nullptr; });
}

// Keeps the first answer of each name, so the earlier node in the walk wins.
void Merge(Found& found, const Found& later) {
    for (size_t i = 0; i < found.size(); ++i)
        if (!found[i]) found[i] = later[i];
}

Found Walk(engine::Node* node, Search& search) {
    if (!node->ActiveSelf()) return {};
    Found found{};
    if (auto name = std::find(kNames.begin(), kNames.end(), node->Name()); name != kNames.end())
        found[static_cast<size_t>(name - kNames.begin())] = node->GetComponent<engine::Button>();
    // A leaf is answered as fast as it is looked up.
    if (node->ChildCount() == 0) return found;
    // A reference into the map stays valid while the walk below adds nodes.
    NodeAnswer& answer = search.nodes[node];
    if (answer.version == node->SubtreeVersion()) return answer.found;
    // A node has one name, so the search goes on below it at least until something is found there.
    for (size_t i = 0; i < node->ChildCount(); ++i) {
        const Found below = Walk(node->Child(i), search);
        if (!AnyFound(below)) continue;
        Merge(found, below);
        if (AllFound(found)) break;
    }
    answer = {node->SubtreeVersion(), found};
    return found;
}
}  // namespace

engine::Button* FindActiveButton(SoughtButton which) {
    static Search search;
    if (search.treeVersion != engine::Node::TreeVersion()) {
        if (search.nodes.size() > kMostNodeAnswers) search.nodes.clear();
        Found found{};
        size_t place = 0;
        bool all = false;
        auto& scenes = engine::SceneManager::Get();
        for (engine::Scene* scene : {&scenes.Active(), &scenes.Persistent()})
            for (const auto& root : scene->Roots()) {
                if (all) break;
                if (place == search.roots.size()) search.roots.emplace_back();
                RootAnswer& answer = search.roots[place++];
                if (answer.root != root.get() || answer.version != root->SubtreeVersion()) {
                    const Found below = Walk(root.get(), search);
                    answer = {root.get(), root->SubtreeVersion(), below, AnyFound(below)};
                }
                if (!answer.any) continue;
                Merge(found, answer.found);
                all = AllFound(found);
            }
        search.treeVersion = engine::Node::TreeVersion();
        search.found = found;
    }
    return search.found[static_cast<size_t>(which)];
}

}  // namespace tarnel
