/*
 * Checks that the text size, reduced motion and fight odds controls agree with the stored settings
 * in both directions. Showing the page copies the settings into the controls; changing a control
 * while the page is shown updates the live setting and its entry in the preferences. While another
 * tab page is shown the same changes are ignored, and the next showing reads the settings afresh.
 */
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "app/ScreenOpener.h"
#include "board/CardOdds.h"
#include "engine/core/Accessibility.h"
#include "engine/core/Prefs.h"
#include "engine/scene/Node.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/TabPages.h"
#include "ui/UIStoredSettings.h"

namespace tarnel {
namespace {

using engine::Accessibility;

class StoredSettingsTest : public testing::RunFixture {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        page = BuiltPage("PanelSettings")->Find("UIPanelSettings");
        ASSERT_NE(page, nullptr);
        controls = page->GetComponent<UIStoredSettings>();
        ASSERT_NE(controls, nullptr);
    }
    void TearDown() override {
        // The settings live behind static functions and outlast a test; the second test relies on
        // starting from these three values.
        Accessibility::SetTextSizePercent(100);
        Accessibility::SetReducedMotion(false);
        CardOdds::SetEnabled(true);
    }
    void ShowSettings() {
        OpenScreen("settings");
        game.Seconds(1);
    }
    void ShowBoardPage() {
        ui::ShowTabPage("PanelFight").Forget();
        game.Seconds(1);
    }

    engine::Node* page = nullptr;
    UIStoredSettings* controls = nullptr;
};

TEST_F(StoredSettingsTest, TheControlsShowTheStoredSettingsAndStoreEachChange) {
    Accessibility::SetTextSizePercent(125);
    Accessibility::SetReducedMotion(true);
    CardOdds::SetEnabled(false);
    ShowSettings();
    EXPECT_EQ(controls->textSizeDropdown->Value(), 1);
    EXPECT_EQ(controls->textSizeDropdown->captionText->GetText(), "125%");
    EXPECT_TRUE(controls->reducedMotionToggle->IsOn());
    EXPECT_FALSE(controls->fightOddsToggle->IsOn());

    // The dropdown stands at index 1 here, so each pick, the last one included, is a real change.
    const std::pair<int, int> picks[] = {{2, 150}, {0, 100}, {1, 125}};
    for (auto [index, percent] : picks) {
        controls->textSizeDropdown->SetValue(index);
        EXPECT_EQ(Accessibility::TextSizePercent(), percent);
        EXPECT_EQ(engine::Prefs::Get().GetInt("TextSize"), percent);
    }
    controls->reducedMotionToggle->SetIsOn(false);
    EXPECT_FALSE(Accessibility::ReducedMotion());
    // The fallback of -1 tells a stored 0 apart from a missing entry.
    EXPECT_EQ(engine::Prefs::Get().GetInt("ReducedMotion", -1), 0);
    controls->fightOddsToggle->SetIsOn(true);
    EXPECT_TRUE(CardOdds::Enabled());
    EXPECT_EQ(engine::Prefs::Get().GetInt("FightOdds", -1), 1);
}

TEST_F(StoredSettingsTest, AHiddenPageChangesNothingAndShowsChangesMadeMeanwhile) {
    ShowSettings();
    ShowBoardPage();
    controls->textSizeDropdown->SetValue(2);
    controls->reducedMotionToggle->SetIsOn(true);
    controls->fightOddsToggle->SetIsOn(false);
    EXPECT_EQ(Accessibility::TextSizePercent(), 100);
    EXPECT_TRUE(CardOdds::Enabled());
    EXPECT_FALSE(Accessibility::ReducedMotion());
    Accessibility::SetTextSizePercent(150);
    ShowSettings();
    EXPECT_EQ(controls->textSizeDropdown->Value(), 2);
    // Switched on while hidden, the toggle is off again because showing the page reloads it from
    // the unchanged setting.
    EXPECT_FALSE(controls->reducedMotionToggle->IsOn());
}

}  // namespace
}  // namespace tarnel
