#include "engine/scene/UpdateList.h"

#include <algorithm>
#include <utility>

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
    if (wasListed && gathered.version == root->ListSubtreeVersion()) return;
    Regather(gathered, root);
}

void UpdateList::Regather(Root& gathered, Node* root) {
    std::vector<Part> before = std::move(gathered.parts);
    std::vector<Part> parts = std::move(_spareParts);
    parts.clear();
    if (HasWork(root)) {
        size_t next = 0;
        // The root itself changed: its own components are gathered again.
        _found.clear();
        for (auto& c : root->Components())
            if (c->Enabled() && !c->UpdatesNothing()) _found.emplace_back(c.get(), root);
        Place(root, FindPart(before, next, root), parts);
        for (size_t i = 0; i < root->ChildCount(); ++i) {
            Node* child = root->Child(i);
            if (!HasWork(child)) continue;
            Part* part = FindPart(before, next, child);
            if (part && part->version == child->ListSubtreeVersion()) {
                parts.push_back(std::move(*part));
                continue;
            }
            _found.clear();
            // Its own subtree is this part: only what is below it is kept.
            Walk(child, _found, false);
            Place(child, part, parts);
        }
    }
    _spareParts = std::move(before);
    gathered.parts = std::move(parts);
    gathered.version = root->ListSubtreeVersion();
}

bool UpdateList::GatherChanges() {
    // Taken in place: a gather changes no node.
    const Changes& changes = s_changes;
    struct Taken {
        ~Taken() {
            s_changes.count = 0;
            s_changes.lost = false;
        }
    } taken;
    if (changes.lost) return false;
    bool flatten = false;
    for (unsigned i = 0; i < changes.count; ++i) {
        Node* top = changes.kept[i].top;
        // The changes are taken root by root, at the first naming each root.
        bool seen = false;
        for (unsigned j = 0; j < i && !seen; ++j) seen = changes.kept[j].top == top;
        if (seen) continue;
        Root* gathered = Listed(top);
        // Not listed: a tree outside the scenes. A root that came would have lost the changes.
        if (!gathered || gathered->version == top->ListSubtreeVersion()) continue;
        _changed.clear();
        bool whole = false;
        for (unsigned j = i; j < changes.count; ++j)
            if (changes.kept[j].top == top) {
                _changed.push_back(&changes.kept[j]);
                whole = whole || !changes.kept[j].below;
            }
        if (whole) {
            Regather(*gathered, top);
            flatten = true;
        } else {
            RegatherParts(*gathered, top, _changed);
        }
        gathered->version = top->ListSubtreeVersion();
    }
    if (_subtrees.size() > kMostKept) _subtrees.clear();
    if (flatten) Flatten();
    return true;
}

// The other parts keep their order among the children: a child with a part
// has frame work all along, so a move of it, or one taking it away, is a
// change of the root itself.
void UpdateList::RegatherParts(Root& gathered, Node* top, const Changed& changed) {
    // The changed children's parts leave first: some of those children have left the root.
    std::vector<Part>& parts = gathered.parts;
    std::vector<Part>& before = _changedParts;
    before.clear();
    for (const Change* change : changed) {
        size_t end = parts.size();
        while (end > 0 && parts[end - 1].node != change->below) --end;
        if (end == 0) continue;
        const size_t i = end - 1;
        const auto at = static_cast<long>(FlatStart(gathered, i));
        const size_t size = parts[i].entries.size();
        _flat.erase(_flat.begin() + at, _flat.begin() + at + static_cast<long>(size));
        gathered.flatCount -= size;
        before.push_back(std::move(parts[i]));
        parts.erase(parts.begin() + static_cast<long>(i));
    }
    if (!HasWork(top)) return;
    for (size_t i = 0; i < changed.size(); ++i) {
        Node* child = changed[i]->below;
        const bool met = std::any_of(changed.begin(), changed.begin() + static_cast<long>(i),
                                     [&](const Change* c) { return c->below == child; });
        if (met || changed[i]->gone || child->Parent() != top) continue;
        PlacePart(gathered, top, child, before);
    }
}

void UpdateList::PlacePart(Root& gathered, Node* top, Node* child, std::vector<Part>& before) {
    _found.clear();
    Walk(child, _found, false);
    if (_found.empty()) return;
    auto old = std::find_if(before.begin(), before.end(),
                            [&](const Part& part) { return part.node == child; });
    _placedPart.clear();
    Place(child, old == before.end() ? nullptr : &*old, _placedPart);
    // The parts of later children, met from the last child back: new ones come last.
    std::vector<Part>& parts = gathered.parts;
    size_t place = parts.size();
    for (size_t i = top->ChildCount(); i-- > 0 && top->Child(i) != child;)
        if (place > 0 && parts[place - 1].node == top->Child(i)) --place;
    const size_t at = FlatStart(gathered, place);
    parts.insert(parts.begin() + static_cast<long>(place), std::move(_placedPart.front()));
    const std::vector<Entry>& entries = parts[place].entries;
    _flat.insert(_flat.begin() + static_cast<long>(at), entries.size(), {});
    for (size_t e = 0; e < entries.size(); ++e)
        _flat[at + e] = {entries[e].first, &entries[e].second};
    gathered.flatCount += entries.size();
}

size_t UpdateList::FlatStart(const Root& gathered) const {
    size_t start = 0;
    for (const Root* root = _roots.data(); root != &gathered; ++root) start += root->flatCount;
    return start;
}

size_t UpdateList::FlatStart(const Root& gathered, size_t place) const {
    size_t start = FlatStart(gathered) + gathered.flatCount;
    for (size_t i = gathered.parts.size(); i-- > place;) start -= gathered.parts[i].entries.size();
    return start;
}

UpdateList::Root* UpdateList::Listed(const Node* top) {
    if (_lastChanged < _roots.size() && _roots[_lastChanged].node == top)
        return &_roots[_lastChanged];
    for (size_t i = 0; i < _roots.size(); ++i)
        if (_roots[i].node == top) {
            _lastChanged = i;
            return &_roots[i];
        }
    return nullptr;
}

bool UpdateList::HasWork(const Node* node) {
    return node->ActiveSelf() && !node->IsDestroyed() && node->HoldsUpdaters();
}

// The parts keep the children's order: a child's part is looked for a few
// places on from the last one taken.
UpdateList::Part* UpdateList::FindPart(std::vector<Part>& listed, size_t& next, const Node* node) {
    const size_t end = std::min(listed.size(), next + kLookAhead);
    for (size_t i = next; i < end; ++i)
        if (listed[i].node == node) {
            next = i + 1;
            return &listed[i];
        }
    return nullptr;
}

void UpdateList::Place(Node* node, Part* before, std::vector<Part>& parts) {
    if (_found.empty()) return;
    std::vector<Entry> entries;
    entries.reserve(_found.size());
    size_t next = 0;
    for (auto [component, owner] : _found) {
        if (Entry* entry = before ? Listed(before->entries, next, component) : nullptr)
            entries.push_back(std::move(*entry));
        else
            entries.emplace_back(component, owner->Life());
    }
    parts.push_back(Part{node, node->ListSubtreeVersion(), std::move(entries)});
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
    if (!HasWork(node)) return;
    Subtree* kept = nullptr;
    if (keep && node->ChildCount() > 0) {
        // A pointer into the map stays valid while the walk below adds to it.
        if (auto it = _subtrees.find(node); it != _subtrees.end()) kept = &it->second;
        if (kept && kept->version == node->ListSubtreeVersion()) {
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
    kept->version = node->ListSubtreeVersion();
    kept->found.assign(out.begin() + static_cast<long>(begin), out.end());
}

void UpdateList::EndGather() {
    // The roots not met went.
    _roots.erase(_roots.begin() + static_cast<long>(_placed), _roots.end());
    if (_subtrees.size() > kMostKept) _subtrees.clear();
    Flatten();
}

void UpdateList::Flatten() {
    _flat.clear();
    for (Root& root : _roots) {
        const size_t begin = _flat.size();
        for (const Part& part : root.parts)
            for (const Entry& entry : part.entries) _flat.emplace_back(entry.first, &entry.second);
        root.flatCount = _flat.size() - begin;
    }
}

void UpdateList::DropIdle() {
    for (Root& root : _roots)
        for (Part& part : root.parts)
            std::erase_if(part.entries, [](const Entry& entry) {
                return entry.second.expired() || entry.first->UpdatesNothing();
            });
    Flatten();
}

void UpdateList::Clear() {
    s_changes.lost = true;
    _roots.clear();
    _flat.clear();
    _placed = 0;
    _subtrees.clear();
    _spareParts.clear();
}

}  // namespace engine
