/*
 * Builds the node trees of the home window, the about window and the home scene. The two window
 * builders return a root that the caller owns, with the controlling component added after the
 * children so that the tree is complete by then. The scene builder instead gives its root to the
 * scene and adds only a background and the component that opens the home window.
 */
#include "ui/HomePrefabs.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIAboutWindow.h"
#include "ui/UIHomeWindow.h"
#include "ui/UILogin.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
constexpr engine::Color kHomeMuted = engine::Color::Rgb(150, 156, 190);
constexpr engine::Vec2 kMenuButton{520, 140};

// The colour is set on the node and not passed to the text, so a caller can recolour the line
// later through the node alone.
engine::Text* AddLine(engine::Node* parent, const std::string& name, engine::Vec2 position,
                      engine::Vec2 size, const std::string& text, float fontSize,
                      engine::Color color, bool bold = false) {
    engine::Node* node = ui::Child(parent, name, position, size);
    node->SetColor(color);
    return ui::AddText(node, text, fontSize, engine::TextAlignment::MiddleCenter, bold);
}
}  // namespace

std::unique_ptr<engine::Node> BuildHomeWindow() {
    auto root = ui::Screen("UIHome");
    ui::AddImage(root.get(), "UI/Background", true);
    ui::AddImage(ui::Child(root.get(), "Emblem", {0, 480}, {380, 380}), "UI/HomeEmblem");
    AddLine(root.get(), "Title", {0, 180}, {960, 180}, "Tarnel", 150, ui::kGold, true);
    AddLine(root.get(), "Subtitle", {0, 50}, {960, 80}, "卡牌地牢 · 一层更比一层深", 48,
            kHomeMuted);
    // The start button's centre within the window is -330 + 170 = -160, the same height that is
    // passed to AddLoginButtons below. Move both together, or the login buttons will no longer
    // take the start button's place.
    engine::Node* buttons = ui::Child(root.get(), "Buttons", {0, -330}, {600, 520});
    ui::AddButton(buttons, "Start", {0, 170}, kMenuButton, "UI/ButtonGreen", "开始游戏", 60);
    ui::AddButton(buttons, "Runs", {0, 0}, kMenuButton, "UI/Button", "冒险记录", 60);
    ui::AddButton(buttons, "About", {0, -170}, kMenuButton, "UI/Button", "关于", 60);
    // Shown instead of the start button once the player has signed out.
    AddLoginButtons(root.get(), -160)->SetActive(false);
    AddLine(root.get(), "version", {0, -880}, {900, 70}, "Ver : ", 36, kHomeMuted);
    root->AddComponent<UIHomeWindow>();
    return root;
}

std::unique_ptr<engine::Node> BuildAboutWindow() {
    auto root = ui::Screen("UIAbout");
    // The mask covers the whole window: a press anywhere closes it.
    engine::Node* mask = ui::Child(root.get(), "mask", {0, 0}, root->Size());
    ui::AddImage(mask, "", true);
    mask->SetColor(engine::Color::Rgb(0, 0, 0, 170));
    mask->AddComponent<engine::Button>()->pressFeedback = false;
    // Its image is added without the flag that the mask's image has, so a press on the panel still
    // counts as a press on the mask.
    engine::Node* panel = ui::Child(root.get(), "Panel", {0, 40}, {860, 760});
    ui::AddImage(panel, "UI/Panel");
    AddLine(panel, "Title", {0, 290}, {760, 100}, "关于 Tarnel", 64, ui::kGold, true);
    // The line breaks are set by hand for this width: the longest line has 17 characters, about 17
    // * 42 = 714 units of the 740 available. Longer wording or a larger font needs a wider box.
    AddLine(panel, "Body", {0, 30}, {740, 360},
            "在一层层的卡牌地牢中前进：\n选择英雄身旁的卡牌，击败敌人，\n收集装备与金币，从矿洞走向"
            "更深处。",
            42, engine::Color::White());
    AddLine(panel, "Hint", {0, -300}, {760, 70}, "点击任意处关闭", 36, kHomeMuted);
    root->AddComponent<UIAboutWindow>();
    return root;
}

// The scene takes over the root, and the returned pointer is only borrowed to finish it.
void BuildHomeScene(engine::Scene& scene) {
    engine::Node* root = scene.AddRoot(ui::Screen("Home"));
    ui::AddImage(root, "UI/Background");
    root->AddComponent<HomeWindowOpener>();
}

}  // namespace tarnel
