#pragma once
// The components a frame updates, in tree order: those of active nodes that
// are enabled and have per-frame work. Gathered root by root, and only for
// the roots whose subtree list version changed. Such a root keeps what each of
// its children gave as a part of its own, taken over whole while the child's
// version stands (an effect spawned beside the cards leaves the cards'
// parts as they are); deeper down, a node's subtree that did not change since
// it was last walked gives what it gave then instead of being walked again.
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

    // A gather: BeginGather, AddRoot for each root in order, EndGather.
    void BeginGather() { _placed = 0; }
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
    };
    // What a walk found below a node, as of the node's list version.
    struct Subtree {
        unsigned long long version = 0;
        Found found;
    };

    // Gathers `root` into the next place, taking over what it had if it was listed.
    void GatherRoot(Node* root);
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
    void Flatten();
    Found _found;                   // the part being gathered
    std::vector<Part> _spareParts;  // emptied, so a gather allocates less
};

}  // namespace engine
