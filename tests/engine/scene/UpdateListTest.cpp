/*
 * Runs the scene manager's frame after changes to the node tree and checks which components it
 * updates and in what order. A component of the logging kind appends itself to one shared list. A
 * test clears that list, runs a frame and compares the result with a fresh recursive walk of the
 * tree, or with a count for one component. The scene manager is a singleton, so tests reset the
 * engine's services at their start and end to keep one test's nodes out of the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// Shared by all tests here and filled by Logged::Update, so it must be cleared right before the
// frame under test. Entries are compared only as addresses, so one may outlast its component.
std::vector<const Component*> updated;

class Logged : public Component {
  public:
    void Update(float) override { updated.push_back(this); }
};

// Updates nothing: the frame leaves it out once it showed so.
class Idle : public Component {};

// The order a walk of the whole tree gives, which the frame must follow.
void Walk(const Node* node, std::vector<const Component*>& out) {
    // A hidden or destroyed node cuts off its whole subtree, whatever the flags of the nodes
    // below. A destroyed node stays in the tree until it is flushed, so its flag has to be asked
    // for here.
    if (!node->ActiveSelf() || node->IsDestroyed()) return;
    // A node's own components come before those of its children, in the order the node lists them.
    for (const auto& c : node->Components())
        if (c->Enabled() && dynamic_cast<const Logged*>(c.get())) out.push_back(c.get());
    for (size_t i = 0; i < node->ChildCount(); ++i) Walk(node->Child(i), out);
}

// The tests call this after the frame, so it describes the tree as the frame left it. That equals
// the tree the frame saw only because a Logged update changes nothing.
std::vector<const Component*> WalkedOrder() {
    std::vector<const Component*> order;
    SceneManager::Get().ForEachRoot([&](Node* root) { Walk(root, order); });
    return order;
}

// Unlike Walk, this also takes hidden and destroyed nodes, so a random step can show a hidden node
// again or change one inside a hidden subtree.
void Collect(Node* node, std::vector<Node*>& out) {
    out.push_back(node);
    for (size_t i = 0; i < node->ChildCount(); ++i) Collect(node->Child(i), out);
}

// A node counts as below itself, so one call rules out both a node as its own parent and a cycle
// through a descendant.
bool IsBelow(const Node* node, const Node* ancestor) {
    for (; node; node = node->Parent())
        if (node == ancestor) return true;
    return false;
}

// Random changes of every kind the tree knows, with a frame after each; the
// frame must update exactly the components a fresh walk finds, in its order.
TEST(UpdateList, AfterEveryKindOfChangeTheFrameUpdatesWhatAWholeWalkFinds) {
    Engine::ResetServices();
    // The fixed seed makes the run repeatable with the same standard library, so a step number
    // from a failure leads to the same change again.
    std::mt19937 random(7);
    // Gives 0 to n - 1, so n must be at least 1: with 0 the upper bound would wrap round to the
    // largest size_t.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    auto& scenes = SceneManager::Get();
    for (int i = 0; i < 3; ++i) scenes.Active().CreateRoot("root")->AddComponent<Logged>();
    scenes.Persistent().CreateRoot("kept")->AddComponent<Logged>();
    // Roots are neither destroyed nor given a parent in this loop, so there is always a node to
    // pick.
    for (int step = 0; step < 4000; ++step) {
        // Gathered anew in each step, since a flush in the step before may have freed nodes.
        std::vector<Node*> nodes;
        scenes.ForEachRoot([&](Node* root) { Collect(root, nodes); });
        Node* node = nodes[pick(nodes.size())];
        switch (pick(12)) {
            case 0:
            // Two of the twelve values lead here. The two picks below are independent, so a child
            // may carry both kinds of component, one of them or, three times in sixteen, none.
            case 1: {
                Node* child = node->CreateChild("child");
                if (pick(4) > 0) child->AddComponent<Logged>();
                if (pick(4) == 0) child->AddComponent<Idle>();
                break;
            }
            case 2:
                node->SetActive(!node->ActiveSelf());
                break;
            case 3:
                // An empty list must be kept from pick, which cannot take 0.
                if (!node->Components().empty()) {
                    Component* c = node->Components()[pick(node->Components().size())].get();
                    c->SetEnabled(!c->Enabled());
                }
                break;
            case 4:
                if (node->Parent() && pick(3) == 0) node->Destroy();
                break;
            case 5: {
                // The new parent may itself be hidden, or destroyed and not yet flushed; the
                // component then has to drop out of the updates along with it.
                Node* to = nodes[pick(nodes.size())];
                if (node->Parent() && !IsBelow(to, node)) node->SetParent(to);
                break;
            }
            case 6:
                if (pick(2))
                    node->SetAsFirstSibling();
                else
                    node->SetAsLastSibling();
                break;
            case 7:
                // Taken out and put back, as a pool does: the node itself is unchanged.
                if (Node* parent = node->Parent()) parent->AddChild(parent->ReleaseChild(node));
                break;
            case 8:
                // Nothing limits a node to one Logged, so the order among several on the same node
                // is tested too.
                node->AddComponent<Logged>();
                break;
            case 9:
                // One step in 96 gets this far, which makes about 42 new roots over the 4000
                // steps.
                if (pick(8) == 0) scenes.Active().CreateRoot("root")->AddComponent<Logged>();
                break;
            // Changes that alter no updates: the parts gathered before must still be right after
            // the next change that does.
            case 10:
                node->SetName("renamed");
                break;
            case 11:
                node->AddComponent<Idle>();
                break;
        }
        // Only about a third of the steps flush, so many frames run while destroyed nodes still
        // hang in the tree.
        if (pick(3) == 0) scenes.FlushDestroyed();
        updated.clear();
        scenes.Update(0);
        // Stops at the first difference, as later steps build on the same tree. Leaving here skips
        // the closing reset; the reset at the start of the next test makes up for it.
        ASSERT_EQ(updated, WalkedOrder()) << "after step " << step;
    }
    Engine::ResetServices();
}

// Runs an action on another node in the middle of the frame's updates.
class Acting : public Component {
  public:
    // May stay empty, in which case the update does nothing.
    std::function<void()> action;
    void Update(float) override {
        // The field is emptied before the action runs, so the action happens in one frame only.
        // The function itself lives on in the temporary until its call ends.
        if (action) std::exchange(action, nullptr)();
    }
};

// "acting" is made before "box", so its update runs while "later", a child of "box", still waits
// for its turn in the same frame.
TEST(UpdateList, AChangeByAnEarlierUpdateHoldsForTheRestOfThatFrame) {
    struct Case {
        const char* change;
        std::function<void(Node* later)> act;
        bool updatedThatFrame;
        bool updatedNextFrame;
    };
    // The last row is the counterpart to the others: the tree changes in mid-frame, yet the
    // component must be updated exactly once, neither lost nor repeated.
    const std::vector<Case> cases = {
        {"hidden", [](Node* later) { later->SetActive(false); }, false, false},
        {"its parent hidden", [](Node* later) { later->Parent()->SetActive(false); }, false, false},
        {"destroyed", [](Node* later) { later->Destroy(); }, false, false},
        {"disabled", [](Node* later) { later->Components().front()->SetEnabled(false); }, false,
         false},
        {"a sibling added", [](Node* later) { later->Parent()->CreateChild("new"); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Engine::ResetServices();
        Node* root = SceneManager::Get().Active().CreateRoot("root");
        auto* acting = root->CreateChild("acting")->AddComponent<Acting>();
        Node* later = root->CreateChild("box")->CreateChild("later");
        // Kept only for counting. In the "destroyed" case the component is gone by the second
        // frame and must not be read through this pointer.
        const Component* logged = later->AddComponent<Logged>();
        acting->action = [&] { c.act(later); };
        // The first pass is the frame in which the action runs, the second an ordinary frame after
        // it. The flush follows the update, so a node destroyed in mid-frame is still in the tree
        // for the rest of that frame.
        for (bool expected : {c.updatedThatFrame, c.updatedNextFrame}) {
            updated.clear();
            SceneManager::Get().Update(0);
            SceneManager::Get().FlushDestroyed();
            EXPECT_EQ(std::count(updated.begin(), updated.end(), logged), expected ? 1 : 0);
        }
    }
    Engine::ResetServices();
}

// Showing differs from hiding: a node hidden in mid-frame loses its update at once, while one
// shown in mid-frame waits, even though its turn would still have come.
TEST(UpdateList, ANodeShownByAnUpdateJoinsTheNextFrame) {
    Engine::ResetServices();
    Node* root = SceneManager::Get().Active().CreateRoot("root");
    auto* acting = root->CreateChild("acting")->AddComponent<Acting>();
    Node* later = root->CreateChild("later");
    const Component* logged = later->AddComponent<Logged>();
    later->SetActive(false);
    acting->action = [&] { later->SetActive(true); };
    for (int expected : {0, 1}) {
        updated.clear();
        SceneManager::Get().Update(0);
        EXPECT_EQ(std::count(updated.begin(), updated.end(), logged), expected);
    }
    Engine::ResetServices();
}

// The allocator mostly gives the new node and component the places of the
// destroyed ones; the list must not take the old one's ended life for it.
TEST(UpdateList, AComponentMadeWhereADestroyedOneWasIsUpdated) {
    Engine::ResetServices();
    Node* root = SceneManager::Get().Active().CreateRoot("root");
    auto* acting = root->CreateChild("acting")->AddComponent<Acting>();
    root->CreateChild("old")->AddComponent<Logged>();
    // This frame puts the old component into the list before it is destroyed. The action is still
    // empty, so nothing else happens.
    SceneManager::Get().Update(0);
    // Child 0 is "acting", so child 1 is "old". The flush below must come before the new node is
    // made, or the old one's memory would not be free to be used again.
    root->Child(1)->Destroy();
    SceneManager::Get().FlushDestroyed();
    const Component* made = root->CreateChild("new")->AddComponent<Logged>();
    // A change before its turn makes the frame ask every later component whether it is alive.
    acting->action = [&] { root->CreateChild("sibling"); };
    updated.clear();
    SceneManager::Get().Update(0);
    // Compares the whole list: the new component is updated once and nothing else is logged, since
    // "sibling" has no component.
    EXPECT_EQ(updated, std::vector<const Component*>{made});
    Engine::ResetServices();
}

// Roots that move between the scenes, go or come between frames: each frame
// follows the roots' order as it is then, and a root kept keeps its components.
TEST(UpdateList, RootsThatMoveGoOrComeAreUpdatedInTheirNewOrder) {
    Engine::ResetServices();
    auto& scenes = SceneManager::Get();
    std::vector<Node*> roots;
    for (int i = 0; i < 4; ++i) {
        roots.push_back(scenes.Active().CreateRoot("root"));
        roots.back()->CreateChild("child")->AddComponent<Logged>();
    }
    // The changes build on one another and their order matters. At the end the active scene holds
    // "new" and roots[0], which went and came back, and the persistent one holds roots[3]. No
    // change touches a root that an earlier one destroyed.
    const std::vector<std::function<void()>> changes = {
        [&] { scenes.DontDestroyOnLoad(roots[0]); },
        [&] { roots[2]->Destroy(); },
        [&] { scenes.Active().CreateRoot("new")->AddComponent<Logged>(); },
        [&] { scenes.DontDestroyOnLoad(roots[3]); },
        [&] { scenes.Active().AddRoot(scenes.Persistent().ReleaseRoot(roots[0])); },
        [&] { roots[1]->Destroy(); },
    };
    for (size_t step = 0; step < changes.size(); ++step) {
        changes[step]();
        scenes.FlushDestroyed();
        updated.clear();
        scenes.Update(0);
        ASSERT_EQ(updated, WalkedOrder()) << "after change " << step;
    }
    Engine::ResetServices();
}

// A board root with children of every kind, a hidden pool root and a second
// root: changes of one child, or a few at once within one frame, are edited
// into the list in place, and the frame must still follow a whole walk, also
// after a later change that keeps the parts edited.
TEST(UpdateList, ChangesEditedInPlaceGiveTheOrderOfAWholeWalk) {
    // The cases start from board(a b(b1) c hidden), pool(parked) and ui(u). "c" has no component
    // and "board" only an Idle one, while "hidden", "pool" and "parked" are inactive, so the first
    // frame updates the components of a, b, b1 and u.
    struct Tree {
        Node* board;
        Node* a;
        Node* b;
        Node* b1;
        Node* c;
        Node* hidden;
        Node* pool;
        Node* parked;
        Node* ui;
    };
    struct Case {
        const char* change;
        std::function<void(Tree&)> act;
    };
    const std::vector<Case> cases = {
        {"a component added to a child", [](Tree& t) { t.c->AddComponent<Logged>(); }},
        {"a component added deeper", [](Tree& t) { t.b1->AddComponent<Logged>(); }},
        {"a child made with a component",
         [](Tree& t) { t.board->CreateChild("new")->AddComponent<Logged>(); }},
        {"a child hidden", [](Tree& t) { t.a->SetActive(false); }},
        {"a hidden child shown", [](Tree& t) { t.hidden->SetActive(true); }},
        {"a child destroyed", [](Tree& t) { t.a->Destroy(); }},
        {"a grandchild destroyed", [](Tree& t) { t.b1->Destroy(); }},
        {"a component disabled", [](Tree& t) { t.b->Components().front()->SetEnabled(false); }},
        {"a child moved to another root", [](Tree& t) { t.a->SetParent(t.ui); }},
        {"a grandchild moved up", [](Tree& t) { t.b1->SetParent(t.board); }},
        {"a child moved below a sibling", [](Tree& t) { t.a->SetParent(t.c); }},
        {"a child made last", [](Tree& t) { t.a->SetAsLastSibling(); }},
        {"a child made first", [](Tree& t) { t.c->SetAsFirstSibling(); }},
        {"parked as a pool does",
         [](Tree& t) {
             t.a->SetActive(false);
             t.a->SetParent(t.pool);
         }},
        {"spawned as a pool does",
         [](Tree& t) {
             // The node's own flag is still off during the move, so it joins the updates only with
             // the second call.
             t.parked->SetParent(t.board);
             t.parked->SetActive(true);
         }},
        {"spawned beside one parked",
         [](Tree& t) {
             // One node leaves the board and another joins it before the same frame, so a removal
             // and an insertion meet in one root.
             t.b->SetActive(false);
             t.b->SetParent(t.pool);
             t.parked->SetParent(t.board);
             t.parked->SetActive(true);
         }},
        {"moved while hidden, then shown",
         [](Tree& t) {
             t.hidden->SetAsFirstSibling();
             t.hidden->SetActive(true);
         }},
        {"hidden, moved first and shown",
         [](Tree& t) {
             // The node ends as visible as it began but in another place: a, b, b1 becomes b, b1,
             // a. Comparing only its active flag before and after would miss this.
             t.b->SetActive(false);
             t.b->SetAsFirstSibling();
             t.b->SetActive(true);
         }},
        {"hidden, moved under a sibling and shown",
         [](Tree& t) {
             t.a->SetActive(false);
             t.a->SetParent(t.b);
             t.a->SetActive(true);
         }},
        {"destroyed and one made in its place",
         [](Tree& t) {
             // Flushing inside the change frees the old node first, so the new one may get its
             // address before the frame runs.
             t.a->Destroy();
             SceneManager::Get().FlushDestroyed();
             t.board->CreateChild("new")->AddComponent<Logged>();
         }},
        {"more changes than are kept",
         [](Tree& t) {
             // Twelve has to stay above the number of changes the list keeps, or the case no
             // longer tests what it is named for.
             for (int i = 0; i < 12; ++i) t.board->CreateChild("new")->AddComponent<Logged>();
         }},
        {"changes in two roots",
         [](Tree& t) {
             // The changes alternate between roots: board, then ui in the persistent scene, then
             // board again.
             t.a->SetActive(false);
             t.ui->Child(0)->SetActive(false);
             t.b1->AddComponent<Logged>();
         }},
        {"the root hidden", [](Tree& t) { t.board->SetActive(false); }},
        {"the root's own component added", [](Tree& t) { t.board->AddComponent<Logged>(); }},
    };
    // Changes after the case's frame, so parts it edited are kept or gathered again.
    const std::vector<std::function<void(Tree&)>> later = {
        [](Tree& t) { t.c->CreateChild("later")->AddComponent<Logged>(); },
        [](Tree& t) { t.b->SetActive(!t.b->ActiveSelf()); },
        [](Tree& t) { t.ui->CreateChild("later")->AddComponent<Logged>(); },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Engine::ResetServices();
        auto& scenes = SceneManager::Get();
        Tree t{};
        t.board = scenes.Active().CreateRoot("board");
        t.board->AddComponent<Idle>();
        t.a = t.board->CreateChild("a");
        t.a->AddComponent<Logged>();
        t.b = t.board->CreateChild("b");
        t.b->AddComponent<Logged>();
        t.b1 = t.b->CreateChild("b1");
        t.b1->AddComponent<Logged>();
        t.c = t.board->CreateChild("c");
        t.hidden = t.board->CreateChild("hidden");
        t.hidden->AddComponent<Logged>();
        t.hidden->SetActive(false);
        t.pool = scenes.Active().CreateRoot("pool");
        t.pool->SetActive(false);
        t.parked = t.pool->CreateChild("parked");
        t.parked->AddComponent<Logged>();
        t.parked->SetActive(false);
        t.ui = scenes.Persistent().CreateRoot("ui");
        t.ui->CreateChild("u")->AddComponent<Logged>();
        // Builds the list before the change, so that the change meets an existing list and not a
        // first gathering.
        scenes.Update(0);
        c.act(t);
        // Four frames for each case: step 0 checks the case's own change, steps 1 to 3 one later
        // change each. Those may use only b, c and ui, because some cases destroy a or b1.
        for (size_t step = 0; step <= later.size(); ++step) {
            if (step > 0) later[step - 1](t);
            scenes.FlushDestroyed();
            updated.clear();
            scenes.Update(0);
            ASSERT_EQ(updated, WalkedOrder()) << "frame " << step;
        }
    }
    Engine::ResetServices();
}

}  // namespace
}  // namespace engine
