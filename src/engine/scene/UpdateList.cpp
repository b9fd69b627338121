#include "engine/scene/UpdateList.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Subtrees of nodes since destroyed are dropped now and then.
constexpr size_t kMostKept = 1 << 12;
// How far on a listed component is looked for: past the ones that left the list.
constexpr size_t kLookAhead = 8;
}  // namespace

void UpdateList::GatherRoot(Node* root) {
    // A root met later than where it was listed: those before it went, or come later.
    auto listed = std::find_if(_roots.begin() + static_cast<long>(_placed), _roots.end(),
                               [&](const Root& r) { return r.node == root; });
    const bool wasListed = listed != _roots.end();
    const auto place = _roots.begin() + static_cast<long>(_placed++);
    if (wasListed)
        std::rotate(place, listed, listed + 1);
    else
        _roots.insert(place, Root{root, 0, {}});
    Root& gathered = _roots[_placed - 1];
    if (wasListed && gathered.version == root->SubtreeVersion()) return;
    _found.clear();
    // The root itself changed: only what is below it may be kept.
    Walk(root, _found, false);
    std::vector<Entry> entries = std::move(_spareEntries);
    entries.clear();
    size_t next = 0;
    for (auto [component, node] : _found) {
        if (Entry* entry = Listed(gathered.entries, next, component))
            entries.push_back(std::move(*entry));
        else
            entries.emplace_back(component, node->Life());
    }
    _spareEntries = std::move(gathered.entries);
    gathered.entries = std::move(entries);
    gathered.version = root->SubtreeVersion();
}

// A component listed before keeps its place among the others: its entry is
// looked for a few places on from the last one taken. A live life there is
// still its node's, as components go only with their node.
UpdateList::Entry* UpdateList::Listed(std::vector<Entry>& listed, size_t& next,
                                      const Component* component) {
    const size_t end = std::min(listed.size(), next + kLookAhead);
    for (size_t i = next; i < end; ++i)
        if (listed[i].first == component && !listed[i].second.expired()) {
            next = i + 1;
            return &listed[i];
        }
    return nullptr;
}

void UpdateList::Walk(Node* node, Found& out, bool keep) {
    if (!node->ActiveSelf() || node->IsDestroyed() || !node->HoldsUpdaters()) return;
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
    const size_t begin = out.size();
    for (auto& c : node->Components())
        if (c->Enabled() && !c->UpdatesNothing()) out.emplace_back(c.get(), node);
    for (size_t i = 0; i < node->ChildCount(); ++i) Walk(node->Child(i), out, true);
    // A leaf is walked as fast as it is looked up; every larger subtree is kept.
    if (!keep || node->ChildCount() == 0) return;
    if (!kept) kept = &_subtrees[node];
    kept->version = node->SubtreeVersion();
    kept->found.assign(out.begin() + static_cast<long>(begin), out.end());
}

void UpdateList::EndGather() {
    // The roots not met went.
    _roots.erase(_roots.begin() + static_cast<long>(_placed), _roots.end());
    if (_subtrees.size() > kMostKept) _subtrees.clear();
}

void UpdateList::DropIdle() {
    for (Root& root : _roots)
        std::erase_if(root.entries, [](const Entry& entry) {
            return entry.second.expired() || entry.first->UpdatesNothing();
        });
}

void UpdateList::Clear() {
    _roots.clear();
    _placed = 0;
    _subtrees.clear();
    _spareEntries.clear();
}

}  // namespace engine
