#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

std::vector<std::string> calls;

class Logger : public Component {
  public:
    void OnDisable() override { calls.push_back(GetNode()->Name() + ":disable"); }
    void OnDestroy() override { calls.push_back(GetNode()->Name() + ":destroy"); }
};

// Switches another node on or off as its own node goes.
class SwitchesOnDestroy : public Component {
  public:
    SwitchesOnDestroy(Node* other, bool active) : _other(other), _active(active) {}
    void OnDestroy() override {
        if (Node* other = _other.Get()) other->SetActive(_active);
    }

  private:
    NodeHandle _other;
    bool _active;
};

Node* LoggedChild(Node* parent, const std::string& name, bool active = true) {
    Node* node = parent->CreateChild(name);
    node->AddComponent<Logger>();
    node->SetActive(active);
    return node;
}

// A subtree goes as one; each component is told it is disabled only when its
// node is still active in the tree at that moment, which a callback of an
// earlier node may have changed. The switch sits on an inactive node, so
// switching its ancestor tells only the nodes still to go.
TEST(NodeDestruction, EachNodeOfASubtreeIsDisabledAsTheTreeThenStands) {
    struct Case {
        const char* what;
        bool xStartsActive;
        bool switchTo;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"an ancestor switched off on the way",
         true,
         false,
         {"R:disable", "R:destroy", "x:disable", "x:destroy", "s:destroy", "c:disable",
          "c1:disable", "c:destroy", "c1:destroy"}},
        {"an ancestor switched on on the way",
         false,
         true,
         {"R:disable", "R:destroy", "x:destroy", "s:destroy", "c:disable", "c:destroy",
          "c1:disable", "c1:destroy"}},
        {"left as it was",
         true,
         true,
         {"R:disable", "R:destroy", "x:disable", "x:destroy", "s:destroy", "c:disable", "c:destroy",
          "c1:disable", "c1:destroy"}},
    };
    for (const Case& c : cases) {
        auto root = std::make_unique<Node>("R");
        root->AddComponent<Logger>();
        Node* x = LoggedChild(root.get(), "x", c.xStartsActive);
        LoggedChild(x, "s", false)->AddComponent<SwitchesOnDestroy>(x, c.switchTo);
        LoggedChild(LoggedChild(x, "c"), "c1");
        calls.clear();
        root.reset();
        EXPECT_EQ(calls, c.expected) << c.what;
    }
}

// Handles are made on demand; a destroyed node never makes a live one.
TEST(NodeDestruction, HandlesOfADestroyedNodeAreEmptyWheneverTheyWereTaken) {
    auto root = std::make_unique<Node>("R");
    Node* child = root->CreateChild("child");
    Node* grandchild = child->CreateChild("grandchild");
    NodeHandle before = child->Handle();
    child->Destroy();
    EXPECT_FALSE(before);
    EXPECT_FALSE(child->Handle());
    EXPECT_FALSE(grandchild->Handle()) << "never asked for before its parent was destroyed";
    EXPECT_TRUE(root->Handle());

    // Taken while the tree goes: valid until its node has gone.
    struct TakesHandle : Component {
        NodeHandle* out;
        explicit TakesHandle(NodeHandle* o) : out(o) {}
        void OnDestroy() override {
            *out = GetNode()->Handle();
            EXPECT_TRUE(*out);
        }
    };
    NodeHandle during;
    root->CreateChild("late")->AddComponent<TakesHandle>(&during);
    root.reset();
    EXPECT_FALSE(during);
}

// Copies, moves and assignments share one record of the node: every one of
// them turns empty when the node goes, whether it was marked destroyed or
// deleted outright, and those that outlive it are dropped safely later.
TEST(NodeDestruction, CopiedMovedAndAssignedHandlesAllTurnEmptyWithTheirNode) {
    for (const bool marked : {true, false}) {
        auto root = std::make_unique<Node>("R");
        Node* other = root->CreateChild("other");
        auto owned = std::make_unique<Node>("target");
        Node* target = owned.get();
        root->AddChild(std::move(owned));

        NodeHandle first = target->Handle();
        NodeHandle copy = first;
        NodeHandle source = first;
        NodeHandle moved = std::move(source);
        NodeHandle assigned = other->Handle();
        EXPECT_FALSE(assigned == first);
        assigned = copy;
        auto dropped = std::make_unique<NodeHandle>(first);
        dropped.reset();
        NodeHandle toOther = first;
        toOther = other->Handle();
        for (const NodeHandle* h : {&first, &copy, &moved, &assigned})
            EXPECT_EQ(h->Get(), target) << (marked ? "marked" : "deleted");

        if (marked)
            target->Destroy();
        else
            root->ReleaseChild(target).reset();
        for (const NodeHandle* h : {&first, &copy, &moved, &assigned})
            EXPECT_FALSE(*h) << (marked ? "marked" : "deleted");
        EXPECT_TRUE(first == copy) << "both empty";
        EXPECT_EQ(toOther.Get(), other);
        EXPECT_EQ(other->Handle().Get(), other);
    }
}

}  // namespace
}  // namespace engine
