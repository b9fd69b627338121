/*
 * Assembles the node tree of the item window and gives the caller ownership of it.
 * BuildItemInfoWindow makes the screen root first, hangs the backdrop and the content under it,
 * and puts the title, the two detail sides and the buttons inside the content. UIItemInfo is added
 * once that tree is complete and is handed no pointers here, so its parts can be told apart by
 * their node names.
 */
#include "ui/ItemInfoPrefab.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BoardInputBlocker.h"
#include "ui/ItemDetailPrefab.h"
#include "ui/UIItemInfo.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
using engine::TextAlignment;
using engine::Vec2;

constexpr Vec2 kContentSize{980, 1780};
constexpr Vec2 kSideSize{920, 700};
// Centres, with y pointing up. At 700 high the worn side covers 70 to 770 and the new one -680 to
// 20, a gap of 50; the upper one just meets the bottom of the title, 820 - 50 = 770.
constexpr float kCurrentPanelY = 420, kNewPanelY = -330;
constexpr Vec2 kActionButton{205, 110};

void AddActionButtons(engine::Node* newPanel) {
    // Centred at -350 - 80 = -430, the row hangs 20 below the panel's lower edge. It has room for
    // four buttons side by side (820 of 920), not for five (1025).
    engine::Node* buttons =
        ui::Child(newPanel, "Buttons", {0, -kSideSize.y / 2 - 80}, {kSideSize.x, 120});
    // The window lays out the ones it shows, left to right.
    struct Action {
        const char* name;
        const char* sprite;
        const char* label;
    };
    for (Action action : {Action{"Use Button", "UI/ButtonGreen", "使用"},
                          Action{"Sale Button", "UI/ButtonGold", ""},
                          Action{"Equip Button", "UI/ButtonGreen", "装备"},
                          Action{"UnEquip Button", "UI/Button", "卸下"},
                          Action{"Strength Button", "UI/Button", "强化"}}) {
        engine::Button* button = ui::AddButton(buttons, action.name, {0, 0}, kActionButton,
                                               action.sprite, action.label, 44);
        // The string_view compares characters; comparing the two pointers would depend on how
        // literals are stored.
        if (std::string_view(action.name) != "Sale Button") continue;
        // "出售" above the price, which the window writes into "Text".
        engine::Node* price = button->GetNode()->Find("Text");
        // Moved down to leave the upper half to the fixed label. The "Text" child must exist even
        // for an empty label, as it is used at once.
        price->SetLocalPosition({0, -20, 0});
        price->SetSize({kActionButton.x - 20, 56});
        price->GetComponent<engine::Text>()->fontSize = 34;
        ui::AddText(ui::Child(button->GetNode(), "Label", {0, 24}, {kActionButton.x, 46}), "出售",
                    32, TextAlignment::MiddleCenter, true);
    }
}
}  // namespace

std::unique_ptr<engine::Node> BuildItemInfoWindow() {
    auto root = ui::Screen(UIItemInfo::Location);
    engine::Node* bg = ui::Child(root.get(), "Bg", {0, 0}, root->Size());
    ui::AddImage(bg, "", true);
    bg->SetColor(engine::Color::Clear());
    engine::Node* content = ui::Child(root.get(), "Content", {0, 0}, kContentSize);
    ui::AddImage(content, "UI/Panel", true);

    engine::Node* title = ui::Child(content, "Title", {0, kContentSize.y / 2 - 70}, {900, 100});
    engine::Node* heading = ui::Child(title, "Text", {0, 0}, {600, 90});
    ui::AddText(heading, "物品详情", 54, TextAlignment::MiddleCenter, true);
    heading->SetColor(ui::kGold);
    ui::AddButton(title, "CloseButton", {410, 0}, {84, 84}, "UI/CloseButton", "×", 48);

    BuildWornSide(content, {0, kCurrentPanelY}, kSideSize);
    ItemDetailSide looked =
        BuildItemDetailSide(content, "New Panel", {0, kNewPanelY}, kSideSize, true, true);
    engine::Node* newPanel = looked.view.panel;
    ui::AddButton(newPanel, "Lock Button", {kSideSize.x / 2 - 95, kSideSize.y / 2 - 115}, {150, 64},
                  "UI/Button", "锁定", 32);
    AddActionButtons(newPanel);
    root->AddComponent<UIItemInfo>();
    // A managed window, not a popup: it holds the board itself.
    root->AddComponent<BoardInputBlocker>();
    return root;
}

}  // namespace tarnel
