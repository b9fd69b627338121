#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// Destroys another node when its own goes, as a component's OnDestroy may.
class DestroysOnDestroy : public Component {
  public:
    explicit DestroysOnDestroy(Node* other) : _other(other) {}
    void OnDestroy() override {
        if (Node* other = _other.Get()) other->Destroy();
    }

  private:
    NodeHandle _other;
};

// The names of a tree's nodes, depth first: "A(a1(a2) a3)".
std::string Shape(const Node* n) {
    std::string shape = n->Name();
    if (n->ChildCount() == 0) return shape;
    shape += "(";
    for (size_t i = 0; i < n->ChildCount(); ++i) shape += (i ? " " : "") + Shape(n->Child(i));
    return shape + ")";
}
std::string Shape(const Scene& scene) {
    std::string shape;
    for (const auto& root : scene.Roots()) shape += (shape.empty() ? "" : " ") + Shape(root.get());
    return shape;
}

TEST(SceneSweep, DropsEveryDestroyedNodeWhereverAndWheneverItWasDestroyed) {
    Scene scene("Main");
    Node* a = scene.CreateRoot("A");
    Node* a1 = a->CreateChild("a1");
    Node* a2 = a1->CreateChild("a2");
    a1->CreateChild("a3");
    Node* b = scene.CreateRoot("B");
    Node* b1 = b->CreateChild("b1");
    Node* b2 = b->CreateChild("b2");
    scene.Sweep();
    EXPECT_EQ(Shape(scene), "A(a1(a2 a3)) B(b1 b2)");

    a2->Destroy();
    scene.Sweep();
    EXPECT_EQ(Shape(scene), "A(a1(a3)) B(b1 b2)") << "deep below an unchanged sibling";

    // b1 goes on this sweep and takes a1, in a tree the sweep has passed already.
    b1->AddComponent<DestroysOnDestroy>(a1);
    b1->Destroy();
    scene.Sweep();
    EXPECT_EQ(Shape(scene), "A(a1(a3)) B(b2)");
    scene.Sweep();
    EXPECT_EQ(Shape(scene), "A B(b2)") << "destroyed while the last sweep ran";

    // A root from another scene, with a node destroyed before this scene's last sweep.
    Scene other("Other");
    Node* c = other.CreateRoot("C");
    c->CreateChild("c1")->Destroy();
    c->CreateChild("c2");
    scene.Sweep();
    scene.AddRoot(other.ReleaseRoot(c));
    scene.Sweep();
    EXPECT_EQ(Shape(scene), "A B(b2) C(c2)");

    b2->Destroy();
    a->Destroy();
    scene.Sweep();
    EXPECT_EQ(Shape(scene), "B C(c2)");
}

// Moved after it was destroyed, or with a destroyed node below it, and before the sweep.
TEST(SceneSweep, DropsADestroyedNodeWhereItWasMovedTo) {
    Scene scene("Main");
    Node* a = scene.CreateRoot("A");
    Node* a1 = a->CreateChild("a1");
    Node* a2 = a1->CreateChild("a2");
    Node* a3 = a->CreateChild("a3");
    Node* b = scene.CreateRoot("B");
    scene.Sweep();
    a2->Destroy();
    a1->SetParent(b);
    a3->Destroy();
    b->AddChild(a->ReleaseChild(a3));
    EXPECT_EQ(Shape(scene), "A B(a1(a2) a3)");
    scene.Sweep();
    EXPECT_EQ(Shape(scene), "A B(a1)");
}

}  // namespace
}  // namespace engine
