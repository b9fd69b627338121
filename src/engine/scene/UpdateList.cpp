#include "engine/scene/UpdateList.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// A subtree of this many nodes is kept: below it a walk costs no more than the look-up.
constexpr size_t kKeptFrom = 8;
// Subtrees of nodes since destroyed are dropped now and then.
constexpr size_t kMostKept = 1 << 12;
}  // namespace

void UpdateList::BeginGather() {
    std::swap(_roots, _lastRoots);
    _roots.clear();
    _lastCursor = 0;
    if (_subtrees.size() > kMostKept) _subtrees.clear();
}

UpdateList::Root* UpdateList::LastGathered(const Node* root) {
    for (size_t i = _lastCursor; i < _lastRoots.size(); ++i)
        if (_lastRoots[i].node == root) {
            _lastCursor = i + 1;
            return &_lastRoots[i];
        }
    for (size_t i = 0; i < _lastCursor; ++i)
        if (_lastRoots[i].node == root) return &_lastRoots[i];
    return nullptr;
}

void UpdateList::AddRoot(Node* root) {
    Root* last = LastGathered(root);
    if (last && last->version == root->SubtreeVersion()) {
        _roots.push_back(std::move(*last));
        return;
    }
    _found.clear();
    // The root itself changed: only what is below it may be kept.
    Walk(root, _found, false);
    Root gathered;
    if (last) gathered.entries = std::move(last->entries);
    gathered.node = root;
    gathered.version = root->SubtreeVersion();
    gathered.entries.clear();
    for (auto [component, node] : _found) gathered.entries.emplace_back(component, node->Life());
    _roots.push_back(std::move(gathered));
}

void UpdateList::Walk(Node* node, Found& out, bool keep) {
    if (!node->ActiveSelf() || node->IsDestroyed()) return;
    Subtree* kept = nullptr;
    if (keep && node->ChildCount() > 0) {
        // A pointer into the map stays valid while the walk below adds to it.
        if (auto it = _subtrees.find(node); it != _subtrees.end()) kept = &it->second;
        if (kept && kept->version == node->SubtreeVersion()) {
            // Unchanged, so every component is still there; some have since shown they do nothing.
            std::erase_if(kept->found, [](const auto& f) { return f.first->UpdatesNothing(); });
            out.insert(out.end(), kept->found.begin(), kept->found.end());
            return;
        }
    }
    const size_t begin = out.size(), walkedBefore = _walked++;
    for (auto& c : node->Components())
        if (c->Enabled() && !c->UpdatesNothing()) out.emplace_back(c.get(), node);
    for (size_t i = 0; i < node->ChildCount(); ++i) Walk(node->Child(i), out, true);
    if (!keep || (!kept && _walked - walkedBefore < kKeptFrom)) return;
    if (!kept) kept = &_subtrees[node];
    kept->version = node->SubtreeVersion();
    kept->found.assign(out.begin() + static_cast<long>(begin), out.end());
}

void UpdateList::EndGather() {
    _lastRoots.clear();
}

void UpdateList::Clear() {
    _roots.clear();
    _lastRoots.clear();
    _subtrees.clear();
}

}  // namespace engine
