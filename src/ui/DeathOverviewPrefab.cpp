#include "ui/DeathOverviewPrefab.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BoardInputBlocker.h"
#include "ui/IconButton.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
using engine::TextAlignment;

constexpr engine::Color kDim = engine::Color::Rgb(0, 0, 0, 190);
constexpr engine::Color kBlood = engine::Color::Rgb(232, 84, 84);
constexpr engine::Color kGold = engine::Color::Rgb(245, 197, 66);
constexpr engine::Color kMuted = engine::Color::Rgb(190, 176, 182);
constexpr engine::Vec2 kButtonSize{620, 130};

engine::Node* AddLabel(engine::Node* parent, const char* name, float y, float height,
                       const char* text, float size, engine::Color color) {
    engine::Node* node = ui::Child(parent, name, {0, y}, {800, height});
    ui::AddText(node, text, size, TextAlignment::MiddleCenter, true);
    node->SetColor(color);
    return node;
}
}  // namespace

void BuildDeathOverview(engine::Node* window) {
    engine::Node* overView = ui::Child(window, "OverView", {0, 0}, window->Size());
    overView->AddComponent<BoardInputBlocker>();
    engine::Node* dim = ui::Child(overView, "bg", {0, 0}, window->Size());
    ui::AddImage(dim, "", true);
    dim->SetColor(kDim);
    ui::AddImage(ui::Child(overView, "Panel", {0, 40}, {900, 1120}), "UI/DeathPanel", true);
    ui::AddImage(ui::Child(overView, "Skull", {0, 440}, {200, 200}), "UI/Skull");
    AddLabel(overView, "Title", 290, 100, "英雄阵亡", 80, kBlood);
    AddLabel(overView, "Subtitle", 200, 60, "已退回上一层", 40, kMuted);
    AddLabel(overView, "TimeText", 50, 180, "", 150, kGold);
    AddLabel(overView, "TimeCaption", -70, 60, "秒后自动复活", 40, kMuted);
    ui::AddIconButton(overView, "WatchAdRestart", {0, -230}, kButtonSize, "UI/ButtonGreen",
                      "UI/AdSmall", "观看广告复活", 50);
    ui::AddIconButton(overView, "UsePotionRestart", {0, -390}, kButtonSize, "UI/ButtonGold",
                      "UI/Potion", "使用药水复活", 50);
    overView->SetActive(false);
}

}  // namespace tarnel
