#include <gtest/gtest.h>

#include <vector>

#include "EmptyBoard.h"
#include "board/AnimationManager.h"
#include "board/Card.h"
#include "board/MapInitializerManager.h"
#include "board/MapManager.h"
#include "board/MovementManager.h"
#include "combat/CombatDataManager.h"
#include "combat/Pawn.h"
#include "engine/input/Input.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "model/GameConfigDataManager.h"
#include "player/GameDataConfig.h"

namespace tarnel {
namespace {

TEST_F(BoardTest, UpIsTestedBeforeRightWhenBothGoDownTogether) {
    engine::Input::Get().PressKey(engine::Key::Right);
    engine::Input::Get().PressKey(engine::Key::Up);
    game.Frames(1);
    EXPECT_TRUE(map->IsBusy());
    game.Seconds(1);
    EXPECT_EQ(HeroAt(), (engine::Vec2{1, 2}));
    EXPECT_FALSE(map->IsBusy());
}

TEST_F(BoardTest, MoveSlidesTheLineBehindTheHeroAndRefillsTheFarEnd) {
    Card* left = At(0, 1);
    engine::Input::Get().PressKey(engine::Key::Right);
    game.Seconds(1);
    EXPECT_EQ(HeroAt(), (engine::Vec2{2, 1}));
    EXPECT_EQ(left->MapPosition, (engine::Vec2{1, 1}));
    ASSERT_NE(At(0, 1), nullptr);
    EXPECT_NE(At(0, 1), left);
    EXPECT_EQ(map->GetCards().size(), 9u);
}

TEST_F(BoardTest, SelectionsThatAreNotNeighboursDoNothingAndStayPending) {
    for (Card* target : {map->Hero->card, At(0, 0)}) {
        map->cardTouched = target;
        game.Frames(3);
        EXPECT_FALSE(map->IsBusy());
        EXPECT_EQ(map->cardTouched, target);
        EXPECT_EQ(HeroAt(), (engine::Vec2{1, 1}));
    }
}

TEST_F(BoardTest, QueuedSequencesPlayInOrderAndTheTurnEndsAfterTheLast) {
    std::vector<std::string> order;
    map->cardTouched = At(1, 2);
    game.Frames(1);  // the move's own sequence is queued first
    auto first = engine::CreateSequence();
    first->AppendInterval(0.2f);
    first->AppendCallback([&] { order.push_back("first"); });
    auto second = engine::CreateSequence();
    second->AppendCallback([&] { order.push_back("second starts"); });
    second->AppendInterval(0.2f);
    second->AppendCallback([&] { order.push_back("second ends"); });
    map->PlayAnimation(first);
    map->PlayAnimation(second);
    EXPECT_EQ(map->QueuedAnimations(), 3u);
    game.Seconds(0.6);
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(map->IsBusy());
    game.Seconds(0.15);  // the move takes 0.45 s, the first sequence 0.2 s
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second starts"}));
    EXPECT_TRUE(map->IsBusy());
    game.Seconds(0.25);
    EXPECT_EQ(order.back(), "second ends");
    EXPECT_FALSE(map->IsBusy());
}

TEST_F(BoardTest, ASelectionMadeDuringATurnIsTakenAfterIt) {
    map->cardTouched = At(1, 2);
    game.Frames(1);
    map->cardTouched = At(1, 2);  // the hero's card lands there only at the end of the turn
    game.Seconds(1.5);
    EXPECT_EQ(HeroAt(), (engine::Vec2{1, 2}));
    EXPECT_EQ(map->cardTouched, nullptr);
}

TEST_F(BoardTest, GetBehindCardFindsTheCardStraightBehindInTheBlowsDirection) {
    Card* centre = map->Hero->card;
    EXPECT_EQ(map->GetBehindCard(centre, {0, 1, 0}), At(1, 2));
    EXPECT_EQ(map->GetBehindCard(centre, {-1, 0, 0}), At(0, 1));
    EXPECT_EQ(map->GetBehindCard(centre, {0.5f, 0, 0}), centre);  // 0.5 rounds to 0
}

TEST_F(BoardTest, SetHealthRefusesAnUnchangedHealthAndAnUnchangedMaximum) {
    Card* card = At(0, 0);
    int notified = 0;
    card->OnHealthUpdateAction = [&](OptionalDouble, OptionalDouble) { ++notified; };
    EXPECT_TRUE(card->SetHealth(50, 100));
    EXPECT_FALSE(card->SetHealth(50, std::nullopt));  // same health, no maximum
    EXPECT_FALSE(card->SetHealth(20, 100));           // same maximum, even with a new health
    EXPECT_EQ(*card->Health, 50);
    EXPECT_TRUE(card->SetHealth(20, std::nullopt));
    EXPECT_EQ(*card->Health, 20);
    EXPECT_EQ(notified, 2);
}

TEST_F(BoardTest, StatTextsAreEmptyForZeroOrNegativeValues) {
    Card* card = At(0, 0);
    card->SetAttack(0);
    card->SetDefense(-3);
    EXPECT_EQ(card->GetNode()->Find("Show/Attack")->GetComponent<engine::Text>()->GetText(), "");
    EXPECT_EQ(card->GetNode()->Find("Show/Defense")->GetComponent<engine::Text>()->GetText(), "");
    card->SetAttack(12);
    EXPECT_EQ(card->GetNode()->Find("Show/Attack")->GetComponent<engine::Text>()->GetText(),
              "<size=20>攻击</size>\n12");
}

// The frame passes a card exactly while its pawn has no frame work, so an
// interval skill that comes later, to the pawn or with a new combat
// component, still gets every frame, and one that goes lets the card rest.
TEST_F(BoardTest, ACardRunsItsPawnsFrameWorkExactlyWhileThereIsAny) {
    Card* card = At(0, 0);
    EXPECT_TRUE(card->Resting());
    auto enemy = std::make_shared<Enemy>();
    enemy->Init(ItemRarity::Common, 10, 1, 0, 1, 1, "Slime", "", card, false);
    card->Init(enemy);
    EXPECT_TRUE(card->Resting());
    int ticks = 0;
    const auto tick = [&ticks](ActionStruct record, AbilityStruct*) {
        ++ticks;
        return std::optional(record);
    };
    constexpr int32_t kSource = 77;
    enemy->combatComponent->AddActionListener(ActionPointType::OnUpdate, tick, kSource, 0);
    game.Frames(3);
    EXPECT_EQ(ticks, 3);
    enemy->combatComponent->RemoveAllListenersFromSource(ActionPointType::OnUpdate, kSource);
    EXPECT_TRUE(card->Resting());
    game.Frames(2);
    EXPECT_EQ(ticks, 3);
    // A new combat component with a listener: the pawn made again in place.
    enemy->Init(ItemRarity::Common, 10, 1, 0, 1, 1, "Slime", "", card, false);
    enemy->combatComponent->AddActionListener(ActionPointType::OnUpdate, tick, kSource, 0);
    game.Frames(2);
    EXPECT_EQ(ticks, 5);
    card->ResetCard();
    EXPECT_TRUE(card->Resting());
    game.Frames(2);
    EXPECT_EQ(ticks, 5);
}

// The program's loops follow whichever board is installed: the board that
// installed itself, one installed by hand, or none.
TEST_F(BoardTest, TheShownBoardIsWhicheverBoardIsInstalled) {
    EXPECT_EQ(MapManager::Shown(), map);
    MapManager byHand;
    BoardPawns::Install(&byHand);
    EXPECT_EQ(MapManager::Shown(), &byHand);
    BoardPawns::Install(nullptr);
    EXPECT_EQ(MapManager::Shown(), nullptr);
    BoardPawns::Install(map);
    EXPECT_EQ(MapManager::Shown(), map);
}

}  // namespace
}  // namespace tarnel
