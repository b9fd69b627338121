/*
 * Builds the tip line and the question box, each with its component's fields pointing into the
 * returned tree, which the caller owns. The texts start empty and are set to shrink, since their
 * wording and length are not known here. Confirm also collects its buttons and their captions in
 * two lists for later use.
 */
#include "ui/PopupPrefabs.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIConfirm.h"
#include "ui/UITips.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
constexpr engine::Vec2 kPopupButtonSize{320, 120};
}  // namespace

std::unique_ptr<engine::Node> BuildTips() {
    auto root = std::make_unique<engine::Node>("Tips");
    root->SetSize({860, 110});
    auto* tips = root->AddComponent<UITips>();
    tips->bgImage = ui::AddImage(root.get(), "UI/Tip");
    tips->text = ui::AddText(ui::Child(root.get(), "Text", {0, 0}, {800, 96}), "", 46);
    // Long tips shrink from 46 down to 28 to fit the 800 × 96 box.
    tips->text->bestFit = true;
    tips->text->minFontSize = 28;
    return root;
}

std::unique_ptr<engine::Node> BuildConfirm() {
    auto root = ui::Screen("Confirm");
    auto* confirm = root->AddComponent<UIConfirm>();
    // The dim catches clicks, so nothing below answers while the question is open.
    confirm->bg = ui::Child(root.get(), "bg", {0, 0}, root->Size());
    ui::AddImage(confirm->bg, "", true);
    confirm->bg->SetColor(engine::Color::Clear());

    engine::Node* panel = ui::Child(root.get(), "Panel", {0, 0}, {860, 620});
    confirm->panel = panel;
    confirm->bgImage = ui::AddImage(panel, "UI/Panel", true);
    engine::Node* title = ui::Child(panel, "Title", {0, 230}, {760, 80});
    ui::AddText(title, "提示", 54, engine::TextAlignment::MiddleCenter, true);
    title->SetColor(ui::kGold);
    confirm->text = ui::AddText(ui::Child(panel, "Text", {0, 40}, {740, 240}), "", 50);
    confirm->text->bestFit = true;
    confirm->text->minFontSize = 30;

    engine::Node* buttons = ui::Child(panel, "Buttons", {0, -200}, {800, 140});
    // The order matters: index 0 is the confirming button and index 1 the cancelling one.
    for (auto [name, sprite, label] : {std::tuple{"GreenButton", "UI/ButtonGreen", "确定"},
                                       std::tuple{"CancelButton", "UI/Button", "取消"}}) {
        // Both start at the centre of the row, one on the other, and are not spread out here. Side
        // by side they need 640 of its 800.
        engine::Button* button =
            ui::AddButton(buttons, name, {0, 0}, kPopupButtonSize, sprite, label, 50);
        confirm->buttons.push_back(button);
        // Kept parallel to `buttons`, so one index gives a button and its caption. The lookup
        // relies on AddButton naming the caption node "Text".
        confirm->buttonTexts.push_back(
            button->GetNode()->Find("Text")->GetComponent<engine::Text>());
    }
    return root;
}

}  // namespace tarnel
