/*
 * Lays out the settings tab as four blocks from top to bottom: sale thresholds, preferences,
 * account and version line. BuildSettingsPanel creates the page frame with its UIPanelSettings,
 * and each block builder then adds nodes to the panel and stores the controls in that component.
 * Text size, reduced motion and fight odds go to a second component, UIStoredSettings, on the same
 * panel. Small helpers for cards, labels, dropdowns and switches keep the rows aligned. The
 * controls get no saved values here.
 */
#include "ui/SettingsPanelPrefab.h"

#include <utility>

#include "engine/core/Accessibility.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "model/LocalizationUtils.h"
#include "player/ItemManager.h"
#include "ui/SettingsCloudActions.h"
#include "ui/TabPageFrame.h"
#include "ui/UIPanelSettings.h"
#include "ui/UIStoredSettings.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
using engine::TextAlignment;
using engine::Vec2;
using ui::kGold;
using ui::kMuted;

constexpr float kCardWidth = 980;
// Positions are centres within a card that reaches from -490 to 490. Labels span -440 to 40 and
// dropdowns 50 to 450, which leaves 10 between them.
constexpr float kLabelX = -200, kLabelWidth = 480;
constexpr float kControlX = 250;
constexpr Vec2 kDropdownSize{400, 100};
constexpr Vec2 kSwitchSize{150, 76};
constexpr Vec2 kAccountButton{420, 120};

// `y` is the card's centre on the panel. The title is placed from the card's top left corner: its
// box starts 30 inside the left edge and its middle lies 45 below the top, whatever the height.
engine::Node* AddCard(engine::Node* panel, const char* name, float y, float height,
                      const char* title) {
    engine::Node* card = ui::Child(panel, name, {0, y}, {kCardWidth, height});
    ui::AddImage(card, "UI/Panel", true);
    engine::Node* heading =
        ui::Child(card, "Title", {-kCardWidth / 2 + 130, height / 2 - 45}, {200, 60});
    heading->SetColor(kGold);
    ui::AddText(heading, title, 40, TextAlignment::MiddleLeft, true);
    return card;
}

void AddLabel(engine::Node* card, const char* name, float y, const char* text) {
    ui::AddText(ui::Child(card, name, {kLabelX, y}, {kLabelWidth, 80}), text, 46,
                TextAlignment::MiddleLeft, true);
}

// Each rarity from Common up, in its colour: made once, as the rarity table
// is the program's own, while the panel is built at every room load.
const std::vector<std::string>& RarityThresholds() {
    // The lambda runs on the first call; later calls return the same vector, so the reference
    // stays valid for the rest of the program.
    static const std::vector<std::string> thresholds = [] {
        std::vector<std::string> names;
        const auto rows = ItemRarityData::CreateRows();
        // Walks the enum by number and uses the same number as the row index, so the table must
        // list the rarities in enum order, without gaps, at least up to Mythic.
        for (int r = 0; r <= static_cast<int>(ItemRarity::Mythic); ++r) {
            const auto rarity = static_cast<ItemRarity>(r);
            const std::string& name = rows[static_cast<size_t>(r)].name;
            // Each threshold includes what lies below it, hence the suffix "及以下". The lowest
            // rarity has nothing below it and shows its bare name.
            names.push_back(LocalizationUtils::SetColor(name, ItemManager::RarityColor(rarity)) +
                            (r == 0 ? "" : "及以下"));
        }
        return names;
    }();
    return thresholds;
}

// Index 0 is `off`; then the rarities.
std::vector<std::string> ThresholdOptions(const char* off) {
    // The leading entry shifts the rest by one: option 1 is rarity 0, option 2 is rarity 1. Code
    // that turns a selection into a rarity has to subtract that one.
    std::vector<std::string> options{off};
    const auto& rarities = RarityThresholds();
    options.insert(options.end(), rarities.begin(), rarities.end());
    return options;
}

engine::Dropdown* AddDropdown(engine::Node* card, const char* name, float y,
                              std::vector<std::string> options) {
    engine::Node* node = ui::Child(card, name, {kControlX, y}, kDropdownSize);
    ui::AddImage(node, "UI/Chip", true);
    auto* dropdown = node->AddComponent<engine::Dropdown>();
    dropdown->options = std::move(options);
    dropdown->captionText = ui::AddText(ui::Child(node, "Label", {-20, 0}, {330, 90}), "", 40,
                                        TextAlignment::MiddleCenter, true);
    ui::AddText(ui::Child(node, "Arrow", {165, 0}, {50, 90}), "▼", 30);
    // Comes after the options and the caption text are set, since it shows the selected option in
    // that caption.
    dropdown->RefreshShownValue();
    return dropdown;
}

// A switch: a grey track with its knob on the left, covered while on by a
// green track with the knob on the right.
engine::Toggle* AddSwitch(engine::Node* card, const char* name, float y) {
    // Shifted by 125 so that the switch, 150 wide, ends at x 450, flush with the right edge of the
    // dropdowns.
    engine::Node* node = ui::Child(card, name, {kControlX + 125, y}, kSwitchSize);
    ui::AddImage(node, "UI/SwitchOff", true);
    // Puts the knob against the end of the track: (150 - 76) / 2 = 37. The knob is 64 wide, so it
    // ends at 69 and leaves a rim of 6 before the track's edge at 75.
    const float knobX = (kSwitchSize.x - kSwitchSize.y) / 2;
    const Vec2 knob{kSwitchSize.y - 12, kSwitchSize.y - 12};
    ui::AddImage(ui::Child(node, "Knob", {-knobX, 0}, knob), "UI/SwitchKnob");
    // Added after the grey knob so that it is drawn over it. The green knob is a child of this
    // node and therefore appears and vanishes with it.
    engine::Node* on = ui::Child(node, "Checkmark", {0, 0}, kSwitchSize);
    ui::AddImage(on, "UI/SwitchOn");
    ui::AddImage(ui::Child(on, "Knob", {knobX, 0}, knob), "UI/SwitchKnob");
    auto* toggle = node->AddComponent<engine::Toggle>();
    toggle->SetGraphic(on);
    return toggle;
}

void BuildSales(engine::Node* panel, UIPanelSettings* settings) {
    // Spans y from 725 down to 415, which leaves a gap of 20 above the preferences card, whose top
    // is at 395.
    engine::Node* card = AddCard(panel, "Sales", 570, 310, "出售");
    AddLabel(card, "OneKeySaleLabel", 35, "一键出售品质");
    settings->oneKeySaleDropdown =
        AddDropdown(card, "OneKeySaleDropdown", 35, ThresholdOptions("不设置"));
    AddLabel(card, "AutoSaleLabel", -85, "自动出售品质");
    settings->autoSaleDropdown =
        AddDropdown(card, "AutoSaleDropdown", -85, ThresholdOptions("关闭"));
}

// The record's toggles, then the stored text size, reduced motion and fight odds.
void BuildPreferences(engine::Node* panel, UIPanelSettings* settings) {
    // Rows below the title, the card's top edge where it always was.
    constexpr float kTop = 395, kFirstRow = 130, kBelowLast = 90, kRowStep = 95, kRows = 6;
    // 130 + 5 * 95 + 90 = 695, so the card reaches from 395 down to -300, 20 above the account
    // card's top at -320. A further row needs kRows raised by one, makes the card 95 taller and
    // would run into the account card unless that moves too.
    constexpr float kHeight = kFirstRow + (kRows - 1) * kRowStep + kBelowLast;
    engine::Node* card = AddCard(panel, "Preferences", kTop - kHeight / 2, kHeight, "偏好");
    float y = kHeight / 2 - kFirstRow;
    // Returns the current row's y and steps down to the next row. The label of a row must
    // therefore be added with plain `y` before its control calls next(); the other way round the
    // label would land one row too low.
    const auto next = [&y] { return std::exchange(y, y - kRowStep); };
    AddLabel(card, "SoundLabel", y, "音效");
    settings->soundToggle = AddSwitch(card, "SoundToggle", next());
    AddLabel(card, "TipsLabel", y, "隐藏获得提示");
    settings->tipsToggle = AddSwitch(card, "TipsToggle", next());
    AddLabel(card, "AutoPickLabel", y, "自动拾取");
    settings->autoPickToggle = AddSwitch(card, "AutoPickToggle", next());
    auto* stored = panel->AddComponent<UIStoredSettings>();
    AddLabel(card, "TextSizeLabel", y, "文字大小");
    std::vector<std::string> sizes;
    // Options follow the order of TextSizes, so an option's index is also the index of its
    // percentage there.
    for (int percent : engine::Accessibility::TextSizes)
        sizes.push_back(std::to_string(percent) + "%");
    stored->textSizeDropdown = AddDropdown(card, "TextSizeDropdown", next(), sizes);
    AddLabel(card, "ReducedMotionLabel", y, "减少动态效果");
    stored->reducedMotionToggle = AddSwitch(card, "ReducedMotionToggle", next());
    AddLabel(card, "FightOddsLabel", y, "显示胜率");
    stored->fightOddsToggle = AddSwitch(card, "FightOddsToggle", next());
}

void BuildAccount(engine::Node* panel, UIPanelSettings* settings) {
    // Spans y from -320 to -660. The upload and download buttons stand side by side with 40
    // between them, and log-out sits 20 below.
    engine::Node* card = AddCard(panel, "Account", -490, 340, "账号");
    settings->uploadCloudButton =
        ui::AddButton(card, UIPanelSettings::UploadCloudButtonName, {-230, 25}, kAccountButton,
                      "UI/Button", "上传存档", 48);
    settings->downloadCloudButton =
        ui::AddButton(card, UIPanelSettings::DownloadCloudButtonName, {230, 25}, kAccountButton,
                      "UI/Button", "下载存档", 48);
    settings->logoutButton = ui::AddButton(card, UIPanelSettings::LogoutButtonName, {0, -105},
                                           {520, 100}, "UI/ButtonRed", "退出登录", 48);
    // Where the cloud copy goes, or where to say so.
    engine::Node* address = ui::Child(card, "CloudAddress", {120, 140}, {680, 60});
    address->SetColor(kMuted);
    auto* addressText = ui::AddText(address, SettingsCloudActions::CloudAddressText(), 26,
                                    TextAlignment::MiddleRight);
    // An address can be of any length, so the text shrinks to fit its box.
    addressText->bestFit = true;
    // The four actions are given by position: log-out, upload, download, user id. Log-out is a
    // coroutine and is wrapped so that it is started without being awaited; the user id is passed
    // as the task itself, since its result is wanted.
    settings->SetAccountActions({[] { SettingsCloudActions::OnLogoutAction().Forget(); },
                                 SettingsCloudActions::OnUploadCloudAction,
                                 SettingsCloudActions::OnDownloadCloudAction,
                                 SettingsCloudActions::UserId});
}

void BuildVersion(engine::Node* panel, UIPanelSettings* settings) {
    settings->versionButton =
        ui::AddButton(panel, "VersionButton", {0, -705}, {700, 80}, "", "", 36);
    settings->versionButton->pressFeedback = false;
    // The button has no sprite and serves as a click area, so its image must not paint a blank
    // rectangle behind the text.
    settings->versionButton->GetNode()->GetComponent<engine::Image>()->drawWhenEmpty = false;
    // Relies on AddButton naming its caption node "Text" and creating it even for an empty
    // caption.
    engine::Node* text = settings->versionButton->GetNode()->Find("Text");
    text->SetColor(kMuted);
    settings->versionText = text->GetComponent<engine::Text>();
    settings->versionText->bestFit = true;
}
}  // namespace

UIPanelSettings* BuildSettingsPanel(engine::Node* page) {
    auto* settings = ui::AddTabPageFrame<UIPanelSettings>(page, "UIPanelSettings", "设置");
    engine::Node* panel = settings->GetNode();
    BuildSales(panel, settings);
    BuildPreferences(panel, settings);
    BuildAccount(panel, settings);
    BuildVersion(panel, settings);
    // Done last, when the controls of all four blocks are in place.
    panel->SetActive(true);
    return settings;
}

}  // namespace tarnel
