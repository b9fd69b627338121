#include <gtest/gtest.h>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

class Shape : public Component {
  public:
    virtual int Sides() const = 0;
};
class Square : public Shape {
  public:
    int Sides() const override { return 4; }
};
// A square with a mark: a lookup of Square must still find it.
class MarkedSquare : public Square {};
class Label final : public Component {};
class Other : public Component {};

// Lookups answer by the class tree whether the component is of the asked
// class itself, of a subclass, of a final class, or of an abstract base.
TEST(ComponentLookup, FindsTheFirstComponentOfTheClassOrOfASubclass) {
    Node plain("plain");
    auto* other = plain.AddComponent<Other>();
    auto* square = plain.AddComponent<Square>();
    auto* label = plain.AddComponent<Label>();

    Node marked("marked");
    marked.AddComponent<Other>();
    auto* markedSquare = marked.AddComponent<MarkedSquare>();

    EXPECT_EQ(plain.GetComponent<Other>(), other);
    EXPECT_EQ(plain.GetComponent<Square>(), square);
    EXPECT_EQ(plain.GetComponent<Shape>(), square);
    EXPECT_EQ(plain.GetComponent<Label>(), label);
    EXPECT_EQ(plain.GetComponent<MarkedSquare>(), nullptr);

    EXPECT_EQ(marked.GetComponent<Square>(), markedSquare);
    EXPECT_EQ(marked.GetComponent<Shape>(), markedSquare);
    EXPECT_EQ(marked.GetComponent<MarkedSquare>(), markedSquare);
    EXPECT_EQ(marked.GetComponent<Label>(), nullptr);
}

}  // namespace
}  // namespace engine
