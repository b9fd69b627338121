#include <gtest/gtest.h>

#include <vector>

#include "FightBoard.h"
#include "engine/input/Input.h"
#include "engine/services/EventBus.h"
#include "engine/ui/Text.h"
#include "model/CombatEventDefine.h"

namespace tarnel {
namespace {

std::string HealthText(Card* card) {
    return card->GetNode()->Find("Show/HealthText")->GetComponent<engine::Text>()->GetText();
}

// The hero steps onto the enemy above it; the fight plays blow by blow
// through the board's queue until the enemy falls and its card is cleared.
TEST(FightScenario, TheHeroBeatsASlimeBlowByBlow) {
    testing::FightBoard board;
    board.SetHero({800, 100, 50, 0});
    board.SetEnemy({300, 60, 10, 0});
    Card* heroCard = board.hero->card;
    Card* enemyCard = board.enemy->card;
    EXPECT_EQ(HealthText(enemyCard), "300/300");
    std::vector<double> heroHealth, enemyHealth;
    heroCard->OnHealthUpdateAction = [&](OptionalDouble h, OptionalDouble) {
        heroHealth.push_back(*h);
    };
    enemyCard->OnHealthUpdateAction = [&](OptionalDouble h, OptionalDouble) {
        if (h) enemyHealth.push_back(*h);
    };

    engine::Input::Get().PressKey(engine::Key::Up);
    board.game.Frames(1);
    EXPECT_TRUE(board.map->IsBusy());
    // The first blow lands during the hero's lunge: 100 / 110 * 100 = 90.9, shown as 91.
    board.game.Seconds(0.1);
    EXPECT_EQ(enemyHealth, (std::vector<double>{209}));
    EXPECT_EQ(HealthText(enemyCard), "209/300");

    board.PlayOut();
    // Equal speed: the hero opens every exchange; the slime strikes back for 33 (32.7).
    EXPECT_EQ(enemyHealth, (std::vector<double>{209, 118, 27, 0}));
    EXPECT_EQ(heroHealth, (std::vector<double>{767, 734, 701}));
    EXPECT_EQ(HealthText(heroCard), "701/800");
    EXPECT_TRUE(board.game.Logged("attackCount:1,1"));
    EXPECT_TRUE(board.game.Logged("EnemyDead"));
    // The slime's card flipped and was cleared for its loot; the hero stays where it stood.
    EXPECT_EQ(enemyCard->GetEntity(), ActiveEntity::None);
    EXPECT_EQ(board.hero->card, heroCard);
    EXPECT_FALSE(board.map->IsBusy());
}

TEST(FightScenario, AHeroThatFallsFoldsTheBoardAway) {
    testing::FightBoard board;
    board.SetHero({100, 10, 0, 0});
    board.SetEnemy({1000, 100, 0, 5});
    bool playerDead = false;
    engine::EventGroup events;
    events.AddListener<CombatEventDefine::PlayerDead>(
        [&](const engine::IEventMessage&) { playerDead = true; });
    engine::Input::Get().PressKey(engine::Key::Up);
    board.game.Frames(1);
    board.PlayOut();
    EXPECT_FALSE(board.hero->IsAlive());
    EXPECT_TRUE(playerDead);
    EXPECT_EQ(board.Centre()->GetNode()->LocalScale().x, 0);
    EXPECT_TRUE(board.enemy->IsAlive());
}

}  // namespace
}  // namespace tarnel
