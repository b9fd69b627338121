#pragma once
// The components a frame updates, in tree order: those of active nodes that
// are enabled and have per-frame work. Gathered root by root, and only for
// the roots whose subtree list version changed. Such a root keeps what each of
// its children gave as a part of its own, taken over whole while the child's
// version stands (an effect spawned beside the cards leaves the cards'
// parts as they are); deeper down, a node's subtree that did not change since
// it was last walked gives what it gave then instead of being walked again.
// Between gathers the tree notes where the list changed: a root's child, or
// a root. While those places are known, only their parts are gathered again
// and put where a whole gather would put them (a slash spawned and parked
// beside the cards costs the walk of that one node).
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Component;

class UpdateList {
  public:
    // The component and its node's life, which ends when the node is destroyed.
    using Entry = std::pair<Component*, std::weak_ptr<int>>;

    // The list changed below `top`, within the part of its child `below` (null: anywhere
    // below `top`). A top that is no listed root holds a tree outside the scenes.
    static void NoteChange(Node* top, Node* below) {
        if (s_changes.count < kChangesKept)
            s_changes.kept[s_changes.count++] = {top, below, false};
        else
            s_changes.lost = true;
    }
    // A change at no known place, or roots that came or went.
    static void NoteUnplacedChange() { s_changes.lost = true; }
    // A node's end: the changes noted at it name it no more.
    static void NoteGone(const Node* node) {
        for (unsigned i = 0; i < s_changes.count; ++i) {
            Change& change = s_changes.kept[i];
            if (change.below == node) change.gone = true;
            if (change.top == node) change.top = nullptr;
        }
    }
    // Gathers again what the changes noted since the last gather can have
    // changed; false, gathering nothing, when it needs a whole gather.
    bool GatherChanges();

    // A whole gather: BeginGather, AddRoot for each root in order, EndGather.
    void BeginGather() {
        _placed = 0;
        s_changes = {};
    }
    // Inline: most roots are unchanged and keep their entries where they are.
    void AddRoot(Node* root) {
        if (_placed < _roots.size() && _roots[_placed].node == root &&
            _roots[_placed].version == root->ListSubtreeVersion())
            ++_placed;
        else
            GatherRoot(root);
    }
    void EndGather();

    template <typename Fn>
    void ForEach(Fn&& fn) const {
        for (auto [component, life] : _flat) fn(component, *life);
    }
    // Drops the components gone or shown to update nothing since they were listed.
    void DropIdle();
    void Clear();

  private:
    using Found = std::vector<std::pair<Component*, const Node*>>;
    // What a root's own components or one of its children give, as of that node's list version.
    struct Part {
        const Node* node = nullptr;
        unsigned long long version = 0;
        std::vector<Entry> entries;
    };
    struct Root {
        const Node* node = nullptr;
        unsigned long long version = 0;
        std::vector<Part> parts;
        size_t flatCount = 0;  // entries in all its parts, as of the last flattening or edit
    };
    // What a walk found below a node, as of the node's list version.
    struct Subtree {
        unsigned long long version = 0;
        Found found;
    };

    // A `below` gone is only compared, never followed.
    struct Change {
        Node* top;
        Node* below;
        bool gone;
    };
    static constexpr unsigned kChangesKept = 8;
    // Plain, so the class can hold it: `{}` is no change.
    struct Changes {
        Change kept[kChangesKept];
        unsigned count;
        bool lost;
    };
    // Lost at first: nothing is gathered yet.
    static inline Changes s_changes{{}, 0, true};

    // Gathers `root` into the next place, taking over what it had if it was listed.
    void GatherRoot(Node* root);
    // Gathers a listed root's parts again, taking over those whose node did not change.
    void Regather(Root& gathered, Node* root);
    // The children of a listed root that changed, as noted.
    using Changed = std::vector<const Change*>;
    // Gathers the parts of the `changed` children of `top`, a listed root,
    // again and puts them, in the flat list too, where a whole gather would.
    void RegatherParts(Root& gathered, Node* top, const Changed& changed);
    // Puts the part `child` gives, if any, among the parts of `gathered`
    // where its children put it, and in the flat list.
    void PlacePart(Root& gathered, Node* top, Node* child, std::vector<Part>& before);
    // Where the entries of `gathered` start in the flat list.
    size_t FlatStart(const Root& gathered) const;
    // Where the part at `place` of `gathered` starts, counted from the root's end:
    // changed parts are mostly among the last.
    size_t FlatStart(const Root& gathered, size_t place) const;
    // The listed root `top`, looked for first where the last change was.
    Root* Listed(const Node* top);
    size_t _lastChanged = 0;
    // Active, standing and holding a component with per-frame work.
    static bool HasWork(const Node* node);
    // The part `listed` holds for `node`, looked for from `next` on.
    static Part* FindPart(std::vector<Part>& listed, size_t& next, const Node* node);
    // Appends `node`'s part of what `_found` holds, moving over the entries `before` had.
    void Place(Node* node, Part* before, std::vector<Part>& parts);
    // The entry `listed` holds for `component`, moved over instead of taking its node's life again.
    static Entry* Listed(std::vector<Entry>& listed, size_t& next, const Component* component);
    // Appends what `node`'s subtree updates; `keep` lets one below a root be kept for the next
    // gather.
    void Walk(Node* node, Found& out, bool keep);

    // In gathered order up to _placed; after it, while a gather runs, the last
    // gather's roots not met yet.
    std::vector<Root> _roots;
    size_t _placed = 0;
    std::unordered_map<const Node*, Subtree> _subtrees;
    // Every part's entries in order, for a walk without nested loops; the
    // lives stay where they are while the parts' buffers stand.
    std::vector<std::pair<Component*, const std::weak_ptr<int>*>> _flat;
    // Flattens the parts again, and counts each root's entries.
    void Flatten();
    Found _found;                   // the part being gathered
    std::vector<Part> _spareParts;  // emptied, so a gather allocates less
    std::vector<Part> _placedPart;  // the one part a changed child gives
    Changed _changed;               // of the root whose changes are taken
    std::vector<Part> _changedParts;
};

}  // namespace engine
