#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
// A base that is no component, placed first so the component inside sits
// away from the object's start.
class Named {
  public:
    virtual ~Named() = default;
    std::string name = "named";
};
class NamedSquare : public Named, public Square {};
class Label final : public Component {};
class Other : public Component {};
class Third : public Component {};
class Fourth : public Component {};

// Lookups answer by the class tree whether the component is of the asked
// class itself, of a subclass, of a final class, of an abstract base or of a
// base that is no component. Each is asked twice in turn, and more classes
// pass than a lookup remembers, so remembered answers must match the first.
TEST(ComponentLookup, FindsTheFirstComponentOfTheClassOrOfASubclass) {
    Node plain("plain");
    auto* other = plain.AddComponent<Other>();
    auto* square = plain.AddComponent<Square>();
    auto* label = plain.AddComponent<Label>();

    Node marked("marked");
    marked.AddComponent<Third>();
    marked.AddComponent<Fourth>();
    marked.AddComponent<Other>();
    auto* markedSquare = marked.AddComponent<MarkedSquare>();

    Node named("named");
    named.AddComponent<Label>();
    auto* namedSquare = named.AddComponent<NamedSquare>();

    struct Case {
        const char* what;
        std::function<const void*()> look;
        const void* expected;
    };
    const std::vector<Case> cases = {
        {"own class", [&] { return plain.GetComponent<Other>(); }, other},
        {"own class after another", [&] { return plain.GetComponent<Square>(); }, square},
        {"abstract base", [&] { return plain.GetComponent<Shape>(); }, square},
        {"final class", [&] { return plain.GetComponent<Label>(); }, label},
        {"subclass absent", [&] { return plain.GetComponent<MarkedSquare>(); }, nullptr},
        {"subclass of the asked", [&] { return marked.GetComponent<Square>(); }, markedSquare},
        {"abstract base of a subclass", [&] { return marked.GetComponent<Shape>(); },
         static_cast<Shape*>(markedSquare)},
        {"own subclass", [&] { return marked.GetComponent<MarkedSquare>(); }, markedSquare},
        {"final class absent", [&] { return marked.GetComponent<Label>(); }, nullptr},
        {"component away from the start", [&] { return named.GetComponent<Square>(); },
         static_cast<Square*>(namedSquare)},
        {"base that is no component", [&] { return named.GetComponent<Named>(); },
         static_cast<Named*>(namedSquare)},
        {"no such base", [&] { return plain.GetComponent<Named>(); }, nullptr},
    };
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases)
            EXPECT_EQ(c.look(), c.expected) << c.what << ", round " << round;
    EXPECT_EQ(named.GetComponent<Named>()->name, "named");
}

}  // namespace
}  // namespace engine
