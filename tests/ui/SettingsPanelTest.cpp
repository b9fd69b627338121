/*
 * Checks that the settings page and the player's record follow each other: the page shows the
 * stored values when it appears, and each control writes back to its field. SetUp builds the
 * page's content while it is still hidden, and Show brings it in through the tab bar as a player
 * would. The tests also cover the effect of the sound switch, the version label and the account
 * buttons.
 */
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "app/ScreenOpener.h"
#include "board/AudioManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/UIPanelSettings.h"

namespace tarnel {
namespace {

class SettingsPanelTest : public testing::RunFixture {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        // Building the page up front gives the tests its controls before it is first shown, so
        // account actions can be set ahead of time.
        page = BuiltPage("PanelSettings")->Find("UIPanelSettings")->GetComponent<UIPanelSettings>();
        ASSERT_NE(page, nullptr);
    }
    void Show(const char* screen = "settings") {
        // The page waits for the fight page to finish sliding in, then slides in itself.
        OpenScreen(screen);
        game.Seconds(1);
    }

    UIPanelSettings* page = nullptr;
};

TEST_F(SettingsPanelTest, ThePageShowsTheRecordAndEachControlWritesItsField) {
    // The record is written before Show, since the page takes its values from there as it appears.
    Record().one_key_sell = 2;
    Record().auto_sell = -1;
    Record().sound_toggle = true;
    Record().tips_toggle = true;
    Record().auto_pick = false;
    Show();
    // A drop-down's index is the stored value plus one: 2 shows as 3, and -1, which is "off",
    // shows as 0.
    EXPECT_EQ(page->oneKeySaleDropdown->Value(), 3);
    EXPECT_EQ(page->autoSaleDropdown->Value(), 0);
    EXPECT_TRUE(page->soundToggle->IsOn());
    EXPECT_TRUE(page->tipsToggle->IsOn());
    EXPECT_FALSE(page->autoPickToggle->IsOn());
    EXPECT_EQ(page->oneKeySaleDropdown->captionText->GetText(),
              page->oneKeySaleDropdown->options[3]);

    // The drop-downs hold "off" first, then Common to Mythic.
    struct Pick {
        int index;
        int32_t stored;
    };
    // The reverse direction, index less one, with both ends covered: 0 stores -1 and 6 stores 5.
    for (Pick p : {Pick{3, 2}, Pick{0, -1}, Pick{6, 5}, Pick{1, 0}}) {
        page->autoSaleDropdown->SetValue(p.index);
        page->oneKeySaleDropdown->SetValue(p.index);
        game.Frames(1);
        EXPECT_EQ(Record().auto_sell, p.stored) << p.index;
        EXPECT_EQ(Record().one_key_sell, p.stored) << p.index;
    }
    for (bool on : {false, true}) {
        page->soundToggle->SetIsOn(on);
        // Tips take the opposite value, so writing to one of the other two fields by mistake would
        // show.
        page->tipsToggle->SetIsOn(!on);
        page->autoPickToggle->SetIsOn(on);
        game.Frames(1);
        EXPECT_EQ(Record().sound_toggle, on);
        EXPECT_EQ(Record().tips_toggle, !on);
        EXPECT_EQ(Record().auto_pick, on);
    }
}

TEST_F(SettingsPanelTest, SoundOffCutsWhatIsSoundingAndSilencesWhatComes) {
    Show();
    auto* audio = engine::ModuleRegistry::TryGetInstance<AudioManager>();
    ASSERT_NE(audio, nullptr);
    ASSERT_FALSE(audio->clips.empty());
    // Something has to be sounding first, or there would be nothing for the switch to cut.
    audio->PlaySound("coin_pickup", false);
    const size_t played = game.audio.played.size();
    ASSERT_GT(played, 0u);
    page->soundToggle->SetIsOn(false);
    game.Frames(1);
    EXPECT_EQ(game.audio.stops, 1);
    audio->PlaySound("coin_pickup", false);
    // The count stays the same because a sound asked for while the switch is off never reaches the
    // audio output.
    EXPECT_EQ(game.audio.played.size(), played);
}

TEST_F(SettingsPanelTest, TheVersionButtonShowsTheUserIdThenTheVersionAgain) {
    Show();
    const std::string version = page->versionText->GetText();
    EXPECT_EQ(version, UIPanelSettings::VersionText());
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // leading "v".
    EXPECT_EQ(version.rfind("v", 0), 0u);
    page->versionButton->Press();
    game.Frames(1);
    EXPECT_EQ(page->versionText->GetText(), "local");
    page->versionButton->Press();
    game.Frames(1);
    EXPECT_EQ(page->versionText->GetText(), version);
}

TEST_F(SettingsPanelTest, AHiddenPageWritesNothingAndTheAccountButtonsRunWhatTheyAreGiven) {
    int logouts = 0, uploads = 0, downloads = 0;
    // The page is handed callbacks and knows nothing of what they do; here they only count. The
    // last one is left empty.
    page->SetAccountActions({[&] { ++logouts; }, [&] { ++uploads; }, [&] { ++downloads; }, {}});
    Show();
    for (engine::Button* button :
         {page->logoutButton, page->uploadCloudButton, page->downloadCloudButton})
        button->Press();
    EXPECT_EQ(logouts + uploads + downloads, 3);
    EXPECT_EQ(page->logoutButton->GetNode()->Name(), UIPanelSettings::LogoutButtonName);

    Show("buildings");
    // The presses below prove something only if the page is really hidden, so this is checked
    // first.
    ASSERT_FALSE(page->GetNode()->ActiveInHierarchy());
    Record().auto_sell = -1;
    // On a visible page index 4 would store 3; here the -1 must remain.
    page->autoSaleDropdown->SetValue(4);
    page->logoutButton->Press();
    game.Frames(1);
    EXPECT_EQ(Record().auto_sell, -1);
    // Still the one call from when the page was showing: a hidden button ignores a press made from
    // code.
    EXPECT_EQ(logouts, 1);
}

}  // namespace
}  // namespace tarnel
