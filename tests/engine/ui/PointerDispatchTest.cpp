#include "engine/ui/PointerDispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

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
        node->AddComponent<Button>()->onClick.AddListener(
            [this, name] { clicked.push_back(name); });
        return node;
    }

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
    EXPECT_EQ(ClickAt({10, 10}), Names{"Above"});
    EXPECT_EQ(ClickAt({500, 500}), Names{});
    EXPECT_FALSE(hit);
}

TEST_F(PointerDispatchTest, AChildTakesTheClickBeforeItsParent) {
    Node* root = Root("Canvas");
    Node* parent = AddButton(root, "Parent");
    parent->SetSize({300, 300});
    AddButton(parent, "Child", {100, 100});
    EXPECT_EQ(ClickAt({100, 100}), Names{"Child"});
    EXPECT_EQ(ClickAt({-100, -100}), Names{"Parent"});
}

TEST_F(PointerDispatchTest, HiddenOrDisabledControlsLetTheClickThrough) {
    Node* root = Root("Canvas");
    AddButton(root, "Below");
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
    picture->AddComponent<Image>();
    EXPECT_EQ(ClickAt({0, 0}), Names{"Card"});
}

TEST_F(PointerDispatchTest, ThePersistentSceneIsAboveTheActiveOne) {
    Node* kept = Root("Kept");
    AddButton(kept, "Persistent");
    SceneManager::Get().DontDestroyOnLoad(kept);
    AddButton(Root("Scene"), "Active");
    EXPECT_EQ(ClickAt({0, 0}), Names{"Persistent"});
}

TEST_F(PointerDispatchTest, HitsFollowTheWorldTransform) {
    Node* root = Root("Canvas");
    root->SetLocalPosition({200, 0, 0});
    root->SetLocalScale(2);
    Node* button = AddButton(root, "Moved", {50, 0});
    EXPECT_EQ(ClickAt({0, 0}), Names{});
    EXPECT_EQ(ClickAt({390, 90}), Names{"Moved"});
    EXPECT_EQ(ClickAt(RectWorldCenter(*button)), Names{"Moved"});
}

}  // namespace
}  // namespace engine
