/*
 * Checks that the text size dropdown and the reduced motion toggle on the settings page agree with
 * the Accessibility values and the stored preferences. The page takes the values over when it is
 * shown, and passes changes on only while it is visible. Tests switch between the settings tab and
 * the board tab to cross that line.
 */
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "app/ScreenOpener.h"
#include "engine/core/Accessibility.h"
#include "engine/core/Prefs.h"
#include "engine/scene/Node.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/TabPages.h"
#include "ui/UIAccessibilitySettings.h"

namespace tarnel {
namespace {

using engine::Accessibility;

class AccessibilitySettingsTest : public testing::RunFixture {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        page = CombatWindow()->GetNode()->Find("Pages/PanelSettings/UIPanelSettings");
        ASSERT_NE(page, nullptr);
        controls = page->GetComponent<UIAccessibilitySettings>();
        ASSERT_NE(controls, nullptr);
    }
    // The values are set through static functions and could outlast the fixture; the hidden-page
    // test counts on starting from 100 and false.
    void TearDown() override {
        Accessibility::SetTextSizePercent(100);
        Accessibility::SetReducedMotion(false);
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
    UIAccessibilitySettings* controls = nullptr;
};

TEST_F(AccessibilitySettingsTest, TheControlsShowTheStoredSettingsAndStoreEachChange) {
    Accessibility::SetTextSizePercent(125);
    Accessibility::SetReducedMotion(true);
    ShowSettings();
    EXPECT_EQ(controls->textSizeDropdown->Value(), 1);
    EXPECT_EQ(controls->textSizeDropdown->captionText->GetText(), "125%");
    EXPECT_TRUE(controls->reducedMotionToggle->IsOn());

    // The dropdown stands at index 1 here, so beginning with 2 makes each of the three picks a
    // real change.
    const std::pair<int, int> picks[] = {{2, 150}, {0, 100}, {1, 125}};
    for (auto [index, percent] : picks) {
        controls->textSizeDropdown->SetValue(index);
        EXPECT_EQ(Accessibility::TextSizePercent(), percent);
        EXPECT_EQ(engine::Prefs::Get().GetInt("TextSize"), percent);
    }
    controls->reducedMotionToggle->SetIsOn(false);
    EXPECT_FALSE(Accessibility::ReducedMotion());
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::Prefs::Get().GetInt("ReducedMotion", -1), 0);
}

TEST_F(AccessibilitySettingsTest, AHiddenPageChangesNothingAndShowsChangesMadeMeanwhile) {
    ShowSettings();
    ShowBoardPage();
    // Both controls are moved while hidden and neither setting follows. On return the toggle falls
    // back to the unchanged false, and the dropdown shows index 2 for the 150 set meanwhile.
    controls->textSizeDropdown->SetValue(2);
    controls->reducedMotionToggle->SetIsOn(true);
    EXPECT_EQ(Accessibility::TextSizePercent(), 100);
    EXPECT_FALSE(Accessibility::ReducedMotion());
    Accessibility::SetTextSizePercent(150);
    ShowSettings();
    EXPECT_EQ(controls->textSizeDropdown->Value(), 2);
    EXPECT_FALSE(controls->reducedMotionToggle->IsOn());
}

}  // namespace
}  // namespace tarnel
