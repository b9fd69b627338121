/*
 * Checks which control receives a click at a world point, and which button shows hover or press as
 * the pointer moves. AddButton gives a button a listener that appends its name to a shared list;
 * ClickAt clears that list, dispatches one click and returns the names, leaving the dispatcher's
 * own answer in a flag. Most tests build overlapping nodes and compare names. The last one feeds
 * an Input to UpdatePointerStates instead and reads button states and colours. The global scene is
 * reset around each test, so no nodes carry over.
 */
#include "engine/ui/PointerDispatch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHover.h"

namespace engine {
namespace {

class PointerDispatchTest : public ::testing::Test {
  protected:
    void SetUp() override { SceneManager::Get().Reset(); }
    void TearDown() override { SceneManager::Get().Reset(); }

    Node* Root(const std::string& name) { return SceneManager::Get().Active().CreateRoot(name); }

    // A 100 x 100 button at `position` that records its name when clicked.
    Node* AddButton(Node* parent, const std::string& name, Vec2 position = {}) {
        Node* node = parent->CreateChild(name);
        node->SetSize({100, 100});
        node->SetLocalPosition({position.x, position.y, 0});
        // The name is copied into the listener, because the parameter is gone by the time a click
        // arrives.
        node->AddComponent<Button>()->onClick.AddListener(
            [this, name] { clicked.push_back(name); });
        return node;
    }

    // Clearing first means the result holds this click's presses alone. An empty result has two
    // meanings, told apart by hit: true when something took the click without a button firing,
    // false when nothing was there.
    std::vector<std::string> ClickAt(Vec2 point) {
        clicked.clear();
        hit = DispatchClick(point);
        return clicked;
    }

    std::vector<std::string> clicked;
    bool hit = false;
};

using Names = std::vector<std::string>;

TEST_F(PointerDispatchTest, TheTopMostSiblingWins) {
    Node* root = Root("Canvas");
    AddButton(root, "Below");
    AddButton(root, "Above");
    // Both buttons cover -50 to 50 at the same place, so order alone decides: the later sibling is
    // drawn on top and wins.
    EXPECT_EQ(ClickAt({10, 10}), Names{"Above"});
    EXPECT_EQ(ClickAt({500, 500}), Names{});
    EXPECT_FALSE(hit);
}

TEST_F(PointerDispatchTest, AChildTakesTheClickBeforeItsParent) {
    Node* root = Root("Canvas");
    Node* parent = AddButton(root, "Parent");
    parent->SetSize({300, 300});
    // The child covers 50 to 150 on both axes and lies inside the parent's -150 to 150. Point
    // {100, 100} is in both, while {-100, -100} is in the parent alone.
    AddButton(parent, "Child", {100, 100});
    EXPECT_EQ(ClickAt({100, 100}), Names{"Child"});
    EXPECT_EQ(ClickAt({-100, -100}), Names{"Parent"});
}

TEST_F(PointerDispatchTest, HiddenOrDisabledControlsLetTheClickThrough) {
    Node* root = Root("Canvas");
    AddButton(root, "Below");
    // Four separate ways to take a button out of play: inactive node, zero group alpha, not
    // interactable, component disabled. After each, the click must reach the button beneath and
    // not be swallowed.
    const std::function<void(Node*)> hide[] = {
        [](Node* n) { n->SetActive(false); },
        [](Node* n) { n->SetGroupAlpha(0); },
        [](Node* n) { n->GetComponent<Button>()->interactable = false; },
        [](Node* n) { n->GetComponent<Button>()->SetEnabled(false); },
    };
    for (size_t i = 0; i < std::size(hide); ++i) {
        Node* above = AddButton(root, "Above");
        hide[i](above);
        EXPECT_EQ(ClickAt({0, 0}), Names{"Below"}) << i;
        // The altered button is removed before the next round, so that just one button at a time
        // lies above "Below". The flush completes the removal.
        above->Destroy();
        SceneManager::Get().FlushDestroyed();
    }
}

TEST_F(PointerDispatchTest, ARaycastPictureBlocksButtonsBelowIt) {
    Node* root = Root("Canvas");
    AddButton(root, "Below");
    Node* panel = root->CreateChild("Panel");
    panel->SetSize({400, 400});
    auto* image = panel->AddComponent<Image>();
    // The image has no button on itself or on its parent, so the click stops there: handled, but
    // with no name recorded.
    EXPECT_EQ(ClickAt({0, 0}), Names{});
    EXPECT_TRUE(hit);

    image->raycastTarget = false;
    EXPECT_EQ(ClickAt({0, 0}), Names{"Below"});
}

TEST_F(PointerDispatchTest, APictureInsideAButtonPressesIt) {
    Node* root = Root("Canvas");
    Node* button = AddButton(root, "Card");
    Node* picture = button->CreateChild("Picture");
    picture->SetSize({50, 50});
    // The picture is hit first, yet has no button of its own, so the click goes up to the parent
    // that has one. In the panel test above no ancestor could take it.
    picture->AddComponent<Image>();
    EXPECT_EQ(ClickAt({0, 0}), Names{"Card"});
}

TEST_F(PointerDispatchTest, ThePersistentSceneIsAboveTheActiveOne) {
    Node* kept = Root("Kept");
    AddButton(kept, "Persistent");
    // "Kept" starts in the active scene and is moved out before "Scene" is created. The later root
    // would win by creation order alone, so the result shows that the persistent scene comes
    // first.
    SceneManager::Get().DontDestroyOnLoad(kept);
    AddButton(Root("Scene"), "Active");
    EXPECT_EQ(ClickAt({0, 0}), Names{"Persistent"});
}

TEST_F(PointerDispatchTest, HitsFollowTheWorldTransform) {
    Node* root = Root("Canvas");
    root->SetLocalPosition({200, 0, 0});
    root->SetLocalScale(2);
    // The button's centre is at 200 + 50 * 2 = 300 and its half size is 50 * 2 = 100, so it covers
    // x from 200 to 400 and y from -100 to 100. The origin misses and {390, 90} is just inside.
    Node* button = AddButton(root, "Moved", {50, 0});
    EXPECT_EQ(ClickAt({0, 0}), Names{});
    EXPECT_EQ(ClickAt({390, 90}), Names{"Moved"});
    EXPECT_EQ(ClickAt(RectWorldCenter(*button)), Names{"Moved"});
}

TEST_F(PointerDispatchTest, TheButtonUnderThePointerShowsHoverAndPressedAndLetsGoAfter) {
    Node* root = Root("Canvas");
    Node* left = AddButton(root, "left", {-200, 0});
    Node* right = AddButton(root, "right", {200, 0});
    Node* over = AddButton(root, "over", {-200, 0});  // drawn over "left"
    left->SetColor({1, 0.5f, 0.5f, 1});
    auto state = [](Node* n) { return n->GetComponent<Button>()->GetPointerState(); };
    using S = Button::PointerState;
    Input input;
    struct Step {
        const char* what;
        std::optional<Vec2> pointer;
        bool held;
        S left, over, right;
    };
    // The rows run in order on the same Input and buttons, so each begins in the state the last
    // one left. Pressed follows the held pointer: dragging onto "right" presses it, though the
    // hold began on "over". "left" stays Normal because "over" covers it.
    const Step steps[] = {
        {"no mouse", std::nullopt, false, S::Normal, S::Normal, S::Normal},
        {"over the top one", Vec2{-200, 0}, false, S::Normal, S::Hovered, S::Normal},
        {"held down", Vec2{-200, 0}, true, S::Normal, S::Pressed, S::Normal},
        {"dragged across", Vec2{200, 0}, true, S::Normal, S::Normal, S::Pressed},
        {"let go", Vec2{200, 0}, false, S::Normal, S::Normal, S::Hovered},
        {"between buttons", Vec2{0, 0}, false, S::Normal, S::Normal, S::Normal},
    };
    for (const Step& step : steps) {
        input.MovePointer(step.pointer);
        input.HoldPointer(step.held);
        UpdatePointerStates(input);
        EXPECT_EQ(state(left), step.left) << step.what;
        EXPECT_EQ(state(over), step.over) << step.what;
        EXPECT_EQ(state(right), step.right) << step.what;
    }
    // This button has been both pressed and hovered by now, so any shade left over would show
    // here.
    EXPECT_EQ(right->GetColor(), Color::White()) << "its own colour back";

    // The top button goes away while hovered: the one beneath takes over, and
    // its own tint is kept under the shade and given back.
    input.MovePointer(Vec2{-200, 0});
    UpdatePointerStates(input);
    // The pointer stays still; the next update alone must notice that the top button no longer
    // counts and pass the hover down.
    over->GetComponent<Button>()->interactable = false;
    UpdatePointerStates(input);
    EXPECT_EQ(state(left), S::Hovered);
    EXPECT_LT(left->GetColor().r, 1);
    // The shade darkens red and green by the same factor, so their ratio remains 0.5 / 1, whatever
    // the strength of the shade.
    EXPECT_FLOAT_EQ(left->GetColor().g / left->GetColor().r, 0.5f);
    input.MovePointer(std::nullopt);
    UpdatePointerStates(input);
    EXPECT_EQ(left->GetColor(), (Color{1, 0.5f, 0.5f, 1}));
}

}  // namespace
}  // namespace engine
