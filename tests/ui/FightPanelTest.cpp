/*
 * Drives the fight page inside the combat window and compares its texts, sliders and buttons with
 * the record, the hero and the energy. Changes reach the panel in different ways: notifications
 * invoked directly, health set on the hero's card, and a chest time written into the record, which
 * the panel picks up when it next counts. The fixture's own listeners catch the events the buttons
 * send, so a press is judged by what it sends out. The chest tests depend on exact timing and
 * first line the clock up to a fraction of a second.
 */
#include <cmath>

#include "RunFixture.h"
#include "board/Card.h"
#include "engine/core/Due.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "model/UIEventDefine.h"
#include "ui/UIPanelFight.h"

namespace tarnel {
namespace {

class FightPanelTest : public testing::RunFixture {
  protected:
    // The base set-up comes first because the combat window, where the panel is found, belongs to
    // the running game. The listeners are added before any test presses a button.
    void SetUp() override {
        RunFixture::SetUp();
        _events.AddListener<UIEventDefine::ShowEnergyPanel>(
            [this](const engine::IEventMessage&) { ++energyPanels; });
        _events.AddListener<UIEventDefine::PremiumTreasure>([this](const engine::IEventMessage& m) {
            treasures = static_cast<const UIEventDefine::PremiumTreasure&>(m).itemList;
        });
        panel = CombatWindow()->GetNode()->GetComponentInChildren<UIPanelFight>();
        ASSERT_NE(panel, nullptr);
    }

    // A flash enlarges the text for a moment. The margin of 0.01 keeps rounding in a resting scale
    // of 1 from counting as one.
    static bool Flashing(const engine::Text* text) {
        return text->GetNode()->LocalScale().x > 1.01f;
    }

    // Marks the premium chest as taken `seconds` ago, to the fraction, and
    // lets the countdown run on the next frame.
    void TakePremiumChestAgo(double seconds) {
        // For 899.5 this is 0.5, the fraction of a second the clock must show on the next frame.
        const double wanted = seconds - std::floor(seconds);
        // Game time only has whole seconds; wait until the clock's fraction,
        // one frame on, is the one asked for.
        while (std::abs(std::fmod(SinceStart() + 1.0 / 60, 1.0) - wanted) > 0.5 / 60)
            game.Frames(1);
        // The time already run since the start is taken off, as the stored time is relative to
        // initDataTime. With 899.5 wanted and the next frame at 12.5 seconds, whole is 899 - 12 =
        // 887, and 887 + 12.5 gives 899.5.
        const double whole = std::floor(seconds) - std::floor(SinceStart() + 1.0 / 60);
        Record().premium_treasure_time = Time().initDataTime().AddSeconds(-whole);
        panel->frameCount = {};  // counts again from the next frame
        game.Frames(1);
    }

    UIPanelFight* panel = nullptr;
    int energyPanels = 0;
    // The list from the latest PremiumTreasure event; it stays empty until a chest has been
    // opened.
    UIEventDefine::ItemList treasures;

  private:
    // The listeners capture this, so the group is a member of the fixture and not shared between
    // tests.
    engine::EventGroup _events;
};

TEST_F(FightPanelTest, ShowsTheRecordTheHeroAndTheLayerWhenActive) {
    EXPECT_EQ(panel->coinsText->GetText(), std::to_string(Record().coins));
    EXPECT_EQ(panel->diamondsText->GetText(), std::to_string(Record().diamonds));
    EXPECT_EQ(panel->levelText->GetText(), std::to_string(Record().level));
    EXPECT_EQ(panel->energyText->GetText(), std::to_string(Record().energy) + "/240");
    EXPECT_EQ(panel->layerText->GetText(), "第" + std::to_string(Record().enemy_level) + "层");
    EXPECT_EQ(panel->healthText->GetText(),
              engine::ToText(TheHero().Health()) + "/" + engine::ToText(TheHero().MaxHealth()));
    EXPECT_FLOAT_EQ(panel->expSlider->maxValue,
                    static_cast<float>(GameDataManager::GetUpLevelExp(Record().level)));
}

TEST_F(FightPanelTest, EnergyButtonsOpenThePanelOnlyBelowTheCeiling) {
    struct Case {
        int energy;
        bool opens;
    };
    // The ceiling itself counts as full: 239 opens, 240 does not.
    for (Case c : {Case{239, true}, Case{240, false}, Case{300, false}}) {
        energyPanels = 0;
        Energy().SetCurrentEnergy(c.energy);
        EXPECT_EQ(panel->energyText->GetText(), std::to_string(c.energy) + "/240");
        EXPECT_EQ(panel->energyAddButton->GetNode()->ActiveSelf(), c.energy < 240) << c.energy;
        // Invoke runs the handlers directly, because from 240 up this button's node is hidden and
        // could not be pressed. The handler must therefore check the ceiling itself. With the
        // button on the energy text pressed as well, two events are expected below 240 and none
        // from there on.
        panel->energyAddButton->onClick.Invoke();
        panel->energyText->GetNode()->GetComponent<engine::Button>()->Press();
        EXPECT_EQ(energyPanels, c.opens ? 2 : 0) << c.energy;
    }
}

TEST_F(FightPanelTest, NotificationsUpdateTheirTextWithAFlashButTheSameLevelDoesNot) {
    // Lets any flash from the set-up die down, so that the ones seen below come from the
    // notifications.
    game.Seconds(0.5);
    Data().OnCoinsUpdateAction.Invoke(1234);
    Data().OnDiamondsUpdateAction.Invoke(56);
    // Repeats the level already shown, which must not flash.
    Data().OnLevelUpdateAction.Invoke(Record().level);
    game.Frames(3);
    EXPECT_EQ(panel->coinsText->GetText(), "1234");
    EXPECT_TRUE(Flashing(panel->coinsText));
    EXPECT_EQ(panel->diamondsText->GetText(), "56");
    EXPECT_TRUE(Flashing(panel->diamondsText));
    EXPECT_FALSE(Flashing(panel->levelText));

    Data().OnLevelUpdateAction.Invoke(Record().level + 1);
    game.Frames(3);
    EXPECT_TRUE(Flashing(panel->levelText));
    // The flash is over within 0.3 seconds more, and has to leave both the scale and the white
    // colour as they were.
    game.Seconds(0.3);
    EXPECT_FALSE(Flashing(panel->levelText));
    EXPECT_EQ(panel->levelText->GetNode()->GetColor(), engine::Color::White());
}

TEST_F(FightPanelTest, TheHeroCardsHealthReachesThePanelAndStillTheRecord) {
    Card* card = TheHero().card;
    card->SetHealth(87.5, 150.0);
    EXPECT_EQ(panel->healthText->GetText(), "87.5/150");
    EXPECT_FLOAT_EQ(panel->healthSlider->maxValue, 150);
    EXPECT_FLOAT_EQ(panel->healthSlider->Value(), 87.5f);
    // The card's own listener, which copies the health into the record, still runs.
    EXPECT_DOUBLE_EQ(Record().health, TheHero().Health());

    // An empty health means "unchanged": the 87.5 stays and just the maximum is given.
    panel->UpdateHealth(std::nullopt, 150.0);
    EXPECT_EQ(panel->healthText->GetText(), "87.5/150");

    // A new maximum shows at once, and so does the earlier one when it comes back.
    card->SetHealth(90.0, 160.0);
    EXPECT_EQ(panel->healthText->GetText(), "90/160");
    card->SetHealth(80.0, 150.0);
    EXPECT_EQ(panel->healthText->GetText(), "80/150");
}

TEST_F(FightPanelTest, AnInactivePanelHearsNothingAndCatchesUpWhenShownAgain) {
    // While inactive the panel must let go of its listeners, the one on the hero's card included,
    // without taking the card's own listener with it.
    panel->GetNode()->SetActive(false);
    Energy().SetCurrentEnergy(100);
    Data().OnCoinsUpdateAction.Invoke(999);
    TheHero().card->SetHealth(42.0, 150.0);
    EXPECT_NE(panel->coinsText->GetText(), "999");
    EXPECT_NE(panel->energyText->GetText(), "100/240");
    EXPECT_NE(panel->healthText->GetText(), "42/150");
    // The card's own listener is back in place.
    EXPECT_DOUBLE_EQ(Record().health, TheHero().Health());

    panel->GetNode()->SetActive(true);
    EXPECT_EQ(panel->energyText->GetText(), "100/240");
    // The 999 was only announced and not put into the record by this test. On becoming active the
    // panel reads the record again, so missed notifications are not replayed.
    EXPECT_EQ(panel->coinsText->GetText(), std::to_string(Record().coins));
}

TEST_F(FightPanelTest, ThePremiumChestIsReadyOnlyAfterFifteenMinutes) {
    struct Case {
        double ago;
        const char* text;
        bool ready;
    };
    // The wait is 900 seconds. At 899.5 there is 0.5 left, rounded up to 1; at 60.2 there is 839.8
    // left, shown as 840. The ready case stands between the two others, so the last one also
    // checks that the panel goes back from ready to counting.
    for (Case c : {Case{899.5, "<color=#D7D7D7>1</color>", false}, Case{900.5, "极品宝箱", true},
                   Case{60.2, "<color=#D7D7D7>840</color>", false}}) {
        TakePremiumChestAgo(c.ago);
        EXPECT_EQ(panel->PremiumTreasureText->GetText(), c.text) << c.ago;
        EXPECT_EQ(panel->PremiumTreasureButton->interactable, c.ready) << c.ago;
        EXPECT_EQ(panel->PremiumTreasureBG->ActiveSelf(), c.ready) << c.ago;
        if (!c.ready) {
            // An exact comparison: a chest that is not ready leaves the button at its resting
            // size, even after the ready case before it.
            EXPECT_EQ(panel->PremiumTreasureButton->GetNode()->LocalScale().x, 1.f);
        }
    }
}

// Frames ahead may be skipped whole while the shown chest stays ready, but
// not past the next refresh once the chest was taken since it was shown.
TEST_F(FightPanelTest, AShownReadyChestSkipsEveryFrameAheadUntilItIsTaken) {
    constexpr int kMax = 600;
    // Asks, as from the next frame on, how many of up to kMax frames the panel can do without.
    auto skippable = [&] {
        engine::Engine* engine = engine::Engine::Current();
        const engine::FramesAhead ahead{engine::Engine::Time() + 1.0 / 60, engine->FrameCount() + 1,
                                        1.0 / 60};
        return panel->SkippableFrames(ahead, 1.f / 60, kMax);
    };
    TakePremiumChestAgo(905.5);
    ASSERT_EQ(panel->PremiumTreasureText->GetText(), UIPanelFight::PremiumTreasureReadyText);
    EXPECT_EQ(skippable(), kMax);
    // Written behind the panel's back: it still shows the ready text. The answer must now fall
    // below CountdownFrames, or the refresh that notices the change would itself be skipped.
    Record().premium_treasure_time = Time().GetCurrentTime();
    EXPECT_LT(skippable(), UIPanelFight::CountdownFrames);
}

TEST_F(FightPanelTest, AReadyChestSendsItsTreasuresAndANewPlayersFirstIsReadyAfterSevenMinutes) {
    // Without a stored time the first count writes one, eight minutes before initDataTime. Of the
    // fifteen minutes, seven are then left at the start of the game.
    Record().premium_treasure_time.reset();
    panel->frameCount = {};  // counts again from the next frame
    game.Frames(1);
    ASSERT_TRUE(Record().premium_treasure_time.has_value());
    EXPECT_EQ(*Record().premium_treasure_time, Time().initDataTime().AddSeconds(-8 * 60));
    EXPECT_FALSE(panel->PremiumTreasureButton->interactable);
    // The button is not interactable yet, so the press must send no treasures.
    panel->PremiumTreasureButton->Press();
    game.Frames(2);
    EXPECT_TRUE(treasures.empty());

    // One second past the 900, so the same button now sends its event, with one treasure in it.
    TakePremiumChestAgo(901);
    panel->PremiumTreasureButton->Press();
    game.Frames(2);
    EXPECT_EQ(treasures.size(), 1u);
}

}  // namespace
}  // namespace tarnel
