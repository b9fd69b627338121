/*
 * Builds the energy and offline reward popups. Both call AddPopupFrame first, which leaves the
 * root inactive, adds the panel component and gives the panel that the rest hangs from. The texts
 * and buttons are then stored in that component, and the root goes to the caller, who owns the
 * whole tree.
 */
#include "ui/RewardPopupPrefabs.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/IconButton.h"
#include "ui/PopupFrame.h"
#include "ui/UIEnergyPanel.h"
#include "ui/UIOfflineReward.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
using engine::TextAlignment;
using engine::Vec2;

constexpr engine::Color kRewardMuted = engine::Color::Rgb(178, 182, 204);
// Shared by both popups; the positions below are written for its half size, 430 × 450.
constexpr Vec2 kPanelSize{860, 900};

}  // namespace

std::unique_ptr<engine::Node> BuildEnergyPanel() {
    auto root = ui::Screen("EnergyPanel");
    auto* energy = ui::AddPopupFrame<UIEnergyPanel>(root.get(), kPanelSize, "UI/EnergyBig", "体力");
    engine::Node* panel = energy->panel;
    energy->energyText = ui::AddText(ui::Child(panel, "EnergyText", {0, -20}, {740, 230}), "", 44,
                                     TextAlignment::MiddleCenter, true);
    energy->energyText->lineSpacing = 1.3f;
    energy->watchAdButton = ui::AddIconButton(panel, "WatchAdButton", {0, -300}, ui::kWideButton,
                                              "UI/ButtonGreen", "UI/AdSmall", "观看广告", 50);
    // 60 in from the top right corner: 430 - 60 = 370 and 450 - 60 = 390. These are plain numbers,
    // so they must be changed by hand along with kPanelSize.
    energy->closeButton =
        ui::AddButton(panel, "CloseButton", {370, 390}, {84, 84}, "UI/CloseButton", "×", 48);
    return root;
}

std::unique_ptr<engine::Node> BuildOfflineReward() {
    auto root = ui::Screen("OfflineReward");
    auto* reward =
        ui::AddPopupFrame<UIOfflineReward>(root.get(), kPanelSize, "UI/Bank", "离线收益");
    engine::Node* panel = reward->panel;
    engine::Node* caption = ui::Child(panel, "Caption", {0, 70}, {740, 60});
    ui::AddText(caption, "你不在的时候，银行为你攒下了", 38, TextAlignment::MiddleCenter, true);
    caption->SetColor(kRewardMuted);
    engine::Node* coins = ui::Child(panel, "CoinsText", {0, -50}, {740, 130});
    // Starts empty, as the amount is known only when the popup is filled.
    reward->coinsText = ui::AddText(coins, "", 96, TextAlignment::MiddleCenter, true);
    coins->SetColor(ui::kGold);
    // No close button: the board waits until the offline reward has been taken.
    reward->multipleRewardButton =
        ui::AddIconButton(panel, "MultipleRewardButton", {0, -220}, ui::kWideButton,
                          "UI/ButtonGreen", "UI/AdSmall", "看广告双倍领取", 46);
    // Sits 140 below the doubling button, 16 clear of it, and ends at -422, 28 above the panel's
    // lower edge. A third button would not fit beneath.
    reward->rewardButton =
        ui::AddButton(panel, "RewardButton", {0, -360}, ui::kWideButton, "UI/Button", "领取", 50);
    return root;
}

}  // namespace tarnel
