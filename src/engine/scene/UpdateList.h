#pragma once
// The components a frame updates, in tree order: those of active nodes that
// are enabled and have per-frame work. Gathered root by root, and only for
// the roots whose subtree version changed; within such a root, a node's
// subtree that did not change since it was last walked gives what it gave
// then instead of being walked again.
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
            _roots[_placed].version == root->SubtreeVersion())
            ++_placed;
        else
            GatherRoot(root);
    }
    void EndGather();

    template <typename Fn>
    void ForEach(Fn&& fn) const {
        for (const Root& root : _roots)
            for (const Entry& entry : root.entries) fn(entry.first, entry.second);
    }
    // Drops the components gone or shown to update nothing since they were listed.
    void DropIdle();
    void Clear();

  private:
    using Found = std::vector<std::pair<Component*, const Node*>>;
    struct Root {
        const Node* node = nullptr;
        unsigned long long version = 0;
        std::vector<Entry> entries;
    };
    // What a walk found below a node, as of the node's subtree version.
    struct Subtree {
        unsigned long long version = 0;
        Found found;
    };

    // Gathers `root` into the next place, taking over what it had if it was listed.
    void GatherRoot(Node* root);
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
    Found _found;                      // the root being gathered
    std::vector<Entry> _spareEntries;  // emptied, so a gather allocates nothing
};

}  // namespace engine
