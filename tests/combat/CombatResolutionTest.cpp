/*
 * Checks how a blow is worked out and how two pawns trade blows. The first tests call the formulas
 * or trigger a pawn's OnAttack chain directly, and some predict each random roll with a second
 * generator that starts from the same seed. The ExchangeTest cases start whole fights on a board,
 * let frames pass, and use extra listeners to record who struck and who was told of a kill.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FightBoard.h"
#include "engine/core/Random.h"

namespace tarnel {
namespace {

using testing::FightBoard;
using testing::PawnStats;

constexpr uint64_t kGeneratorStart = 20240601;

// Draws the same numbers the fight draws once the generator restarts from kGeneratorStart.
struct Mirror {
    // Restarts the global generator so that it and the private one give the same numbers. They
    // stay in step only while every draw the combat code makes is matched by one Next call with
    // the same range, in the same order.
    Mirror() { engine::Random::Global().Reseed(kGeneratorStart); }
    int Next(int n) { return random.Range(0, n); }
    engine::Random random{kGeneratorStart};
};

ActionStruct Blow(Pawn& striker, Pawn& struck) {
    ActionStruct a;
    a.actionType = ActionType::Damage;
    a.owner = &striker;
    a.target = &struck;
    return a;
}

std::shared_ptr<Enemy> MakeEnemy(double health, double attack, double defense) {
    auto e = std::make_shared<Enemy>();
    // The null takes the place of the card, so these enemies stand on no board and serve only for
    // the formulas and listener chains.
    e->Init(ItemRarity::Common, health, attack, defense, 0, 1, "", "", nullptr, false);
    return e;
}

TEST(CombatPercent, PercentFunctions) {
    EXPECT_DOUBLE_EQ(CombatManager::GetPercent(15, 100, 1000), 150);
    // The result is a / (a + b) * scale: 100 / 200 * 1000 = 500 and 300 / 400 * 1000 = 750, so
    // more of the stat helps less and less.
    EXPECT_DOUBLE_EQ(CombatManager::GetDivisionPercent(100, 100, 1000), 500);
    EXPECT_DOUBLE_EQ(CombatManager::GetDivisionPercent(300, 100, 1000), 750);
    EXPECT_DOUBLE_EQ(CombatManager::GetDivisionPercent(0, 100, 1000), 0);
    Mirror mirror;
    for (int i = 0; i < 200; ++i) {
        // 15 percent of 1000 is 150, so a draw below 150 succeeds. This call and the next must use
        // exactly one draw each, or later rounds drift apart.
        EXPECT_EQ(CombatManager::GetPercentTrue(engine::Random::Global(), 15, 100, 1000),
                  150 > mirror.Next(1000));
        EXPECT_EQ(CombatManager::GetAttackCount(engine::Random::Global(), 25),
                  mirror.Next(100) < 25 ? 2 : 1);
    }
}

TEST(CombatRolls, DamageIsAttackSquaredOverAttackPlusDefenseTimesTheCritMultiplier) {
    auto striker = MakeEnemy(100, 100, 0);
    auto struck = MakeEnemy(100, 0, 50);
    // Crit 0 never crits, whatever the draw.
    for (int i = 0; i < 50; ++i)
        EXPECT_NEAR(CombatManager::OnCalculateDamageAction(Blow(*striker, *struck), nullptr)->value,
                    66.6667, 1e-3);
    striker->GetStat(StatType::Crit).SetBaseValue(100);
    Mirror mirror;
    int crits = 0;
    for (int i = 0; i < 200; ++i) {
        // A crit stat of 100 gives 100 / 200 * 1000 = 500, so about half the draws crit and lift
        // 66.67 by 1.5 to 100.
        const bool crit = 500 > mirror.Next(1000);
        crits += crit;
        EXPECT_NEAR(CombatManager::OnCalculateDamageAction(Blow(*striker, *struck), nullptr)->value,
                    crit ? 100 : 66.6667, 1e-3);
    }
    EXPECT_GT(crits, 60);
    EXPECT_LT(crits, 140);
    striker->SetHealth(0);
    EXPECT_FALSE(CombatManager::OnCalculateDamageAction(Blow(*striker, *struck), nullptr));
}

TEST(CombatRolls, ABlowOf66Point67TakesSixtySevenAndTheStrikerKeepsItsRecord) {
    auto striker = MakeEnemy(100, 100, 0);
    auto struck = MakeEnemy(800, 0, 50);
    // No listener is added here, so the damage comes from those the pawn already carries. The
    // 66.67 is rounded to 67, and 800 - 67 leaves 733.
    auto out = striker->combatComponent->TriggerAllActions(ActionPointType::OnAttack,
                                                           Blow(*striker, *struck));
    ASSERT_TRUE(out);
    EXPECT_EQ(struck->Health(), 733);
}

TEST(CombatRolls, ADodgedBlowDealsNothingButTheStrikersLaterListenersStillRun) {
    auto striker = MakeEnemy(100, 100, 0);
    auto struck = MakeEnemy(100000, 0, 50);
    struck->GetStat(StatType::Dodge).SetBaseValue(100);
    int afterBlow = 0;
    // Order 5 runs after the blow, so the final count of 40 shows that a dodge does not break off
    // the chain.
    striker->combatComponent->AddActionListener(
        ActionPointType::OnAttack,
        [&](ActionStruct a, AbilityStruct*) {
            ++afterBlow;
            return std::optional(a);
        },
        99, 5);
    Mirror mirror;
    int dodged = 0;
    for (int i = 0; i < 40; ++i) {
        // All three rolls use up a draw on each blow, even though crit and stun are left without a
        // chance here and a dodged blow deals nothing. Leaving one out would shift the rolls of
        // the next blow.
        mirror.Next(1000);                           // crit roll
        const bool dodge = 500 > mirror.Next(1000);  // dodge roll
        mirror.Next(1000);                           // stun roll
        const double before = struck->Health();
        striker->combatComponent->TriggerAllActions(ActionPointType::OnAttack,
                                                    Blow(*striker, *struck));
        EXPECT_EQ(struck->Health(), dodge ? before : before - 67);
        dodged += dodge;
    }
    EXPECT_GT(dodged, 0);
    EXPECT_EQ(afterBlow, 40);
}

TEST(CombatRolls, StunIsRolledPerBlowAndNeverStunsTheDead) {
    auto striker = MakeEnemy(100, 1000, 0);
    striker->GetStat(StatType::StunPercent).SetBaseValue(100);
    auto struck = MakeEnemy(100000, 0, 0);
    striker->combatComponent->TriggerAllActions(ActionPointType::OnAttack, Blow(*striker, *struck));
    EXPECT_TRUE(struck->IsStun());
    // The blow deals 1000, which kills this pawn of 10 health at once while the first target keeps
    // 99000, so a stun here would fall on a dead pawn.
    auto victim = MakeEnemy(10, 0, 0);
    striker->combatComponent->TriggerAllActions(ActionPointType::OnAttack, Blow(*striker, *victim));
    EXPECT_FALSE(victim->IsAlive());
    EXPECT_FALSE(victim->IsStun());
}

class ExchangeTest : public ::testing::Test {
  protected:
    // Strikers in the order their blows land.
    void RecordStrikes() {
        // Order -100 puts the recorder ahead of the blow itself, and returning the action
        // unchanged lets the rest of the chain run.
        for (Pawn* p :
             {static_cast<Pawn*>(board.hero.get()), static_cast<Pawn*>(board.enemy.get())})
            p->combatComponent->AddActionListener(
                ActionPointType::OnAttack,
                [this, p](ActionStruct a, AbilityStruct*) {
                    strikes.push_back(p == board.hero.get() ? "hero" : "enemy");
                    return std::optional(a);
                },
                99, -100);
    }
    FightBoard board;
    std::vector<std::string> strikes;
};

TEST_F(ExchangeTest, EqualSpeedLetsTheFirstArgumentOpenEveryExchange) {
    board.SetHero({100, 10, 0, 0});
    board.SetEnemy({100, 10, 0, 0});
    RecordStrikes();
    CombatManager::PlayAttackTarget(board.hero, board.enemy);
    EXPECT_TRUE(board.hero->isFirstHand);
    EXPECT_FALSE(board.enemy->isFirstHand);
    board.PlayOut(2);
    ASSERT_GE(strikes.size(), 4u);
    EXPECT_EQ((std::vector<std::string>(strikes.begin(), strikes.begin() + 4)),
              (std::vector<std::string>{"hero", "enemy", "hero", "enemy"}));
}

TEST_F(ExchangeTest, TheFasterPawnOpensAndADoubleHitFollowsAtOnce) {
    board.SetHero({100, 10, 0, 0});
    board.SetEnemy({100, 10, 0, 5});
    board.enemy->GetStat(StatType::DoubleHit).SetBaseValue(100);
    RecordStrikes();
    CombatManager::PlayAttackTarget(board.hero, board.enemy);
    EXPECT_TRUE(board.enemy->isFirstHand);
    board.PlayOut(0.5);  // two strikes of 0.15 s with no pause between them
    EXPECT_EQ(strikes, (std::vector<std::string>{"enemy", "enemy"}));
}

TEST_F(ExchangeTest, BothStunnedLoseTheirStrikesAndTheFightEndsWithBothAlive) {
    board.SetHero({100, 10, 0, 0});
    board.SetEnemy({100, 10, 0, 0});
    for (Pawn* p : {static_cast<Pawn*>(board.hero.get()), static_cast<Pawn*>(board.enemy.get())})
        p->GetStat(StatType::IsStun).AddModifier(1, 0, StatModType::Flat);
    RecordStrikes();
    CombatManager::PlayAttackTarget(board.hero, board.enemy);
    EXPECT_EQ(board.map->QueuedAnimations(), 2u);  // the two pauses
    // No frame has run since the call, so the stun is used up when the exchange is queued, not
    // when its pause plays.
    EXPECT_FALSE(board.hero->IsStun());
    EXPECT_FALSE(board.enemy->IsStun());
    board.game.Seconds(1.5);
    EXPECT_EQ(board.map->QueuedAnimations(), 0u);
    EXPECT_FALSE(board.map->IsBusy());
    EXPECT_TRUE(strikes.empty());
    EXPECT_TRUE(board.hero->IsAlive() && board.enemy->IsAlive());
}

TEST_F(ExchangeTest, AKillIsToldToTheKillerThenTheKilledOnce) {
    board.SetHero({100, 1000, 0, 0});
    board.SetEnemy({100, 1, 0, 0});
    std::vector<std::string> told;
    auto record = [&](const char* what) {
        // Captures what by value because the parameter is gone once record returns; told is shared
        // so that one list shows the order across both pawns.
        return [&told, what](ActionStruct a, AbilityStruct*) {
            told.push_back(std::string(what) + (a.boolValue ? " by skill" : ""));
            return std::optional(a);
        };
    };
    board.hero->combatComponent->AddActionListener(ActionPointType::OnKill, record("hero kills"),
                                                   99, 0);
    board.enemy->combatComponent->AddActionListener(ActionPointType::OnBeKill,
                                                    record("enemy killed"), 99, 0);
    CombatManager::PlayAttackTarget(board.hero, board.enemy);
    board.PlayOut();
    EXPECT_EQ(told, (std::vector<std::string>{"hero kills", "enemy killed"}));
    EXPECT_TRUE(board.game.Logged("EnemyDead"));
}

TEST_F(ExchangeTest, APawnKilledBySkillDamageDuringABlowIsToldOnlyByTheSkill) {
    board.SetHero({100, 1, 0, 0});
    board.SetEnemy({10, 1, 0, 0});
    // A skill's own damage before the blow lands, announced as skills do.
    board.hero->combatComponent->AddActionListener(
        ActionPointType::OnAttack,
        [](ActionStruct a, AbilityStruct*) {
            a.target->TakeDamage(50);
            // The skill's 50 kills the 10 health before the hero's own blow and announces it with
            // the flag true. The blow then meets a dead target and must not announce the kill
            // again.
            if (!a.target->IsAlive())
                CombatManager::NotifyKill(*a.owner, *a.target, a.vector3, true);
            return std::optional(a);
        },
        99, -2);
    int killed = 0;
    bool bySkill = false;
    board.enemy->combatComponent->AddActionListener(
        ActionPointType::OnBeKill,
        [&](ActionStruct a, AbilityStruct*) {
            ++killed;
            bySkill = a.boolValue;
            return std::optional(a);
        },
        99, 0);
    CombatManager::PlayAttackTarget(board.hero, board.enemy);
    board.PlayOut();
    EXPECT_EQ(killed, 1);
    EXPECT_TRUE(bySkill);
    EXPECT_EQ(board.hero->Health(), 100);  // the dead enemy never struck back
}

TEST_F(ExchangeTest, ABlowOfNothingLeavesAHiddenEnemyHidden) {
    board.SetHero({100, 0, 0, 0});
    board.SetEnemy({100, 0, 10, 0});
    board.enemy->card->SetHide(true);
    RecordStrikes();
    CombatManager::PlayAttackTarget(board.hero, board.enemy);
    // Neither side can deal damage, so the fight is cut off after 0.3 s; the check on strikes
    // below shows that a blow did run.
    board.PlayOut(0.3);
    ASSERT_FALSE(strikes.empty());
    EXPECT_TRUE(board.enemy->card->isHide);
    EXPECT_EQ(board.enemy->Health(), 100);
}

}  // namespace
}  // namespace tarnel
