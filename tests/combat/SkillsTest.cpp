/*
 * Checks the skill catalogue and what a skill does for the pawn that carries it, mostly as exact
 * health or stat values. Grant puts a skill on a pawn's combat component; Strike and Kill then
 * send an action through the listeners of one action point, and the result is read from the pawns.
 * Time-driven skills are run by calling OnUpdate with a chosen time step. A second fixture adds
 * the card board for skills that reach pawns other than the two in the blow.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../GameHarness.h"
#include "board/Card.h"
#include "board/MapManager.h"
#include "combat/CombatComponent.h"
#include "combat/Pawn.h"
#include "combat/skills/BlowSkills.h"
#include "combat/skills/SkillManager.h"
#include "engine/core/Random.h"
#include "engine/services/ModuleRegistry.h"
#include "player/GameDataManager.h"

namespace tarnel {
namespace {

constexpr engine::Vec3 kRight{1, 0, 0};
// Down is negative y; some skills judge a blow by this direction.
constexpr engine::Vec3 kDown{0, -1, 0};

// A hero at half health (500 of 1000, attack 100, defense 50) and an enemy at
// full health (1000, attack 100, defense 50). A plain blow either way is
// 100 / 150 * 100 = 66.67, taken as 67; crit, dodge and stun are all 0.
class SkillsTest : public ::testing::Test {
  public:
    void SetUp() override {
        engine::ModuleRegistry::Initialize();
        skills = engine::ModuleRegistry::CreateModule<SkillManager>();
        // A fixed seed gives the chance skills the same outcomes on every run.
        engine::Random::Global().Reseed(7);
        Reset();
    }

    // Builds both pawns anew, so skills, wounds and flags from one case cannot reach the next.
    void Reset() {
        hero = std::make_shared<Hero>();
        // Calls the base class's Init on purpose: a hero set up by its own Init already carries
        // the base regeneration skill, which would disturb the exact health values below.
        hero->Pawn::Init(ItemRarity::Common, 1, 500, 1000, 100, 50, 0, 0, 0, 0, 0);
        enemy = MakeEnemy(1000);
    }
    static std::shared_ptr<Enemy> MakeEnemy(double health) {
        auto e = std::make_shared<Enemy>();
        e->Init(ItemRarity::Common, health, 100, 50, 0, 1, "Foe", "", nullptr, false);
        return e;
    }
    // The source is the tag that RemoveSkillModifier later takes, so copies to be removed
    // separately need different sources.
    static void Grant(Pawn& pawn, int id, int level = 1, int source = 0) {
        pawn.combatComponent->AddSkillModifier(id, level, source);
    }
    // One blow through the striker's OnAttack chain, as a fight's strike runs it.
    static ActionStruct Strike(Pawn& striker, Pawn& struck, engine::Vec3 dir = kRight) {
        // The amount starts at 0 because the chain works out the damage. The opener flag is copied
        // here, so a test must set isFirstHand before it strikes.
        ActionStruct blow{ActionType::Damage, &striker, &struck, 0, 0, dir, striker.isFirstHand};
        return striker.combatComponent->TriggerAllActions(ActionPointType::OnAttack, blow)
            .value_or(ActionStruct{});
    }
    // Only announces the kill to the killer's skills; the killed pawn is not harmed, so callers
    // pass one that already has 0 health.
    static void Kill(Pawn& killer, Pawn& killed) {
        ActionStruct kill{ActionType::Normal, &killer, &killed, 0, 0, kRight, false};
        killer.combatComponent->TriggerAllActions(ActionPointType::OnKill, kill);
    }
    // The striker's crit while its blow's damage is computed.
    static double CritDuringBlow(Pawn& striker, Pawn& struck) {
        // Stays at -1 if the listener is not reached, which no case expects.
        double seen = -1;
        striker.combatComponent->AddActionListener(
            ActionPointType::OnAttack,
            [&](ActionStruct a, AbilityStruct*) {
                seen = striker.Crit();
                // Handing the action back unchanged lets the blow go on as if nobody had looked.
                return std::optional<ActionStruct>(a);
            },
            1, -25);
        // The listener's priority of -25 puts it where the sneak attack's raise is in force: the
        // cases expect a crit of 20 here and 0 once the blow is over.
        Strike(striker, struck);
        return seen;
    }

    testing::GameHarness game;
    SkillManager* skills = nullptr;
    std::shared_ptr<Hero> hero;
    std::shared_ptr<Enemy> enemy;
};

TEST_F(SkillsTest, CatalogueHoldsEverySkillInOrderWithItsGradeUniquenessAndValue) {
    struct Row {
        int id;
        const char* name;
        SkillGrade grade;
        bool unique;
        double valueAt1, valueAt3;
    };
    // The rows follow the catalogue's own order, which is not sorted by id: 10010 comes after
    // 10020, and 10025 and 10026 close the list. A new skill needs its row at the same position.
    const std::vector<Row> rows = {
        {10000, "基础回复", SkillGrade::C, false, 30, 50},
        {10001, "重击", SkillGrade::C, true, 30, 30},
        {10002, "击晕", SkillGrade::S, true, 25, 25},
        {10003, "连击", SkillGrade::S, true, 25, 25},
        {10004, "破甲之击", SkillGrade::A, true, 10, 10},
        {10005, "先发制人", SkillGrade::A, true, 25, 25},
        {10006, "后发制人", SkillGrade::A, true, 25, 25},
        {10008, "下切之力", SkillGrade::A, true, 25, 25},
        {10009, "顶上之御", SkillGrade::A, true, 25, 25},
        {10011, "黄金手套", SkillGrade::B, true, 15, 15},
        {10012, "反伤", SkillGrade::A, true, 30, 30},
        {10014, "汲血", SkillGrade::C, false, 15, 25},
        {10015, "火花蹦击", SkillGrade::C, false, 23, 39},
        {10018, "强化攻击", SkillGrade::A, false, 10, 10},
        {10019, "强化血量", SkillGrade::A, false, 10, 10},
        {10020, "强化防御", SkillGrade::A, false, 10, 10},
        {10010, "偷袭", SkillGrade::A, false, 20, 20},
        {10021, "战争荣耀", SkillGrade::A, false, 30, 30},
        {10022, "神罚天降", SkillGrade::S, true, 15, 15},
        {10023, "嗜血", SkillGrade::B, false, 170, 170},
        {10024, "战魂", SkillGrade::A, false, 7, 7},
        {10029, "血刃", SkillGrade::A, false, 2, 2},
        {10030, "提取攻击", SkillGrade::A, false, 2, 2},
        {10031, "提取防御", SkillGrade::A, false, 1, 1},
        {10032, "提取生命", SkillGrade::A, false, 10, 10},
        {10033, "一击必杀", SkillGrade::S, true, 999, 999},
        {10025, "探宝专家", SkillGrade::A, false, 12, 12},
        {10026, "穿刺", SkillGrade::S, true, 50, 50},
    };
    const std::vector<SkillData*> all = skills->GetSkills();
    // Must stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(all.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(all[i]->id, rows[i].id);
        EXPECT_EQ(all[i]->GetName(), rows[i].name);
        EXPECT_EQ(all[i]->grade, rows[i].grade);
        EXPECT_EQ(all[i]->isOnly, rows[i].unique);
        EXPECT_EQ(all[i]->GetValue(1), rows[i].valueAt1);
        // Just three skills grow with level: 10000 from 30 to 50, 10014 from 15 to 25 and 10015
        // from 23 to 39.
        EXPECT_EQ(all[i]->GetValue(3), rows[i].valueAt3);
        // A weight of 0 keeps the base regeneration out of weighted draws; the others are equally
        // likely.
        EXPECT_EQ(all[i]->GetWeight(), rows[i].id == 10000 ? 0.f : 1.f);
    }
    std::vector<int> gradeS;
    for (SkillData* skill : skills->GetSkillDataByGrade(SkillGrade::S)) gradeS.push_back(skill->id);
    // Grade lists keep the catalogue order, so 10026 comes after 10033.
    EXPECT_EQ(gradeS, (std::vector<int>{10002, 10003, 10022, 10033, 10026}));
}

TEST_F(SkillsTest, DuplicateIdIsRefusedAndTheFirstSkillStays) {
    SkillData* first = skills->GetSkillData(10001);
    skills->AddSkillData(std::make_shared<ThumpSkill>());
    // Comparing pointers shows that the first object itself stayed, not an equal one put in its
    // place.
    EXPECT_EQ(skills->GetSkillData(10001), first);
    EXPECT_EQ(skills->GetSkills().size(), 28u);
    EXPECT_TRUE(game.Logged("技能ID重复：10001"));
}

TEST_F(SkillsTest, DescriptionsFillInTheValueAndMarkUniqueSkills) {
    EXPECT_EQ(skills->GetSkillData(10001)->GetDesc(1), "(唯一)攻击时25%概率造成额外30%伤害。");
    EXPECT_EQ(skills->GetSkillData(10014)->GetDesc(3), "每次攻击后回复25点生命");
    EXPECT_EQ(skills->GetSkillData(10000)->GetDesc(1), "每5秒回复30点血量");
    // Equal texts collapse into one; different ones are joined as old and new value.
    EXPECT_EQ(SkillManager::GetUpLevelString("15", "15"), "15");
    EXPECT_EQ(SkillManager::GetUpLevelString("15", "20"), "15=>20");
}

// Each skill's effect, carried by the hero with one copy at level 1 unless noted.
TEST_F(SkillsTest, EachSkillActsAtItsMoment) {
    // The measure acts on the fixture's pawns and returns the number to compare. It gets the
    // fixture as an argument because the pawns are replaced before each case.
    struct Case {
        const char* skill;
        int id;
        int level;
        std::function<double(SkillsTest&)> measure;
        double expected;
    };
    const std::vector<Case> cases = {
        {"stun chance", 10002, 1, [](SkillsTest& t) { return t.hero->StunPercent(); }, 25},
        {"double hit", 10003, 1, [](SkillsTest& t) { return t.hero->DoubleHit(); }, 25},
        {"golden hand", 10011, 1, [](SkillsTest& t) { return t.hero->Golden(); }, 15},
        {"attack +10 %", 10018, 1, [](SkillsTest& t) { return t.hero->Attack(); }, 110},
        {"health +10 %", 10019, 1, [](SkillsTest& t) { return t.hero->MaxHealth(); }, 1100},
        {"defense +10 %", 10020, 1, [](SkillsTest& t) { return t.hero->Defense(); }, 55},
        {"treasure hunt", 10025, 1, [](SkillsTest& t) { return t.hero->DropEquipmentPercent(); },
         12},
        {"first hand raises the opener's blow", 10005, 1,
         [](SkillsTest& t) {
             // 66.67 raised by 25 % is 83.33, taken as 83.
             t.hero->isFirstHand = true;
             Strike(*t.hero, *t.enemy);
             return t.enemy->Health();
         },
         1000 - 83},
        {"first hand does nothing when striking back", 10005, 1,
         [](SkillsTest& t) {
             Strike(*t.hero, *t.enemy);
             return t.enemy->Health();
         },
         1000 - 67},
        {"second hand shields the pawn that did not open", 10006, 1,
         [](SkillsTest& t) {
             // 66.67 lowered by 25 % is 50. The enemy opens, so the hero is the second hand.
             t.enemy->isFirstHand = true;
             Strike(*t.enemy, *t.hero);
             return t.hero->Health();
         },
         500 - 50},
        {"second hand does nothing for the opener", 10006, 1,
         [](SkillsTest& t) {
             // Here the carrier is marked as the opener, so the blow lands in full.
             t.hero->isFirstHand = true;
             Strike(*t.enemy, *t.hero);
             return t.hero->Health();
         },
         500 - 67},
        {"down attack raises a downward blow", 10008, 1,
         [](SkillsTest& t) {
             // The same 25 % raise as for the first hand, but tied to the direction: 83 instead of
             // 67.
             Strike(*t.hero, *t.enemy, kDown);
             return t.enemy->Health();
         },
         1000 - 83},
        {"down attack ignores a sideways blow", 10008, 1,
         [](SkillsTest& t) {
             Strike(*t.hero, *t.enemy, kRight);
             return t.enemy->Health();
         },
         1000 - 67},
        {"up defense lowers a blow from above", 10009, 1,
         [](SkillsTest& t) {
             // The enemy strikes downward, so for the hero the blow comes from above and shrinks
             // to 50.
             Strike(*t.enemy, *t.hero, kDown);
             return t.hero->Health();
         },
         500 - 50},
        {"armor break: three blows leave 70 % defense", 10004, 1,
         [](SkillsTest& t) {
             // Each blow takes 10 % of the original 50, so three leave 35. Taking 10 % of what is
             // left each time would give 36.45.
             for (int i = 0; i < 3; ++i) Strike(*t.hero, *t.enemy);
             return t.enemy->Defense();
         },
         35},
        {"sneak attack raises crit during a blow on a healthy enemy", 10010, 1,
         [](SkillsTest& t) { return CritDuringBlow(*t.hero, *t.enemy); }, 20},
        {"sneak attack leaves crit alone against a wounded enemy", 10010, 1,
         [](SkillsTest& t) {
             // 899 of 1000 already counts as wounded, so the crit stays at 0.
             t.enemy->SetHealth(899);
             return CritDuringBlow(*t.hero, *t.enemy);
         },
         0},
        {"sneak attack's crit is gone after the blow", 10010, 1,
         [](SkillsTest& t) {
             Strike(*t.hero, *t.enemy);
             return t.hero->Crit();
         },
         0},
        {"rebound: the striker takes 30 % of the carrier's defense", 10012, 1,
         [](SkillsTest& t) {
             // 30 % of the hero's defense of 50 is 15, whatever the size of the blow.
             Strike(*t.enemy, *t.hero);
             return t.enemy->Health();
         },
         1000 - 15},
        {"vampire heals the striker (level 3)", 10014, 3,
         [](SkillsTest& t) {
             // At level 3 the heal is 25, so 500 becomes 525.
             Strike(*t.hero, *t.enemy);
             return t.hero->Health();
         },
         525},
        {"spark adds damage of its own", 10015, 1,
         [](SkillsTest& t) {
             // The 23 comes off whole, not lessened by the enemy's defense, next to the ordinary
             // 67.
             Strike(*t.hero, *t.enemy);
             return t.enemy->Health();
         },
         1000 - 67 - 23},
        {"blood blade adds 2 % of the striker's maximum health", 10029, 1,
         [](SkillsTest& t) {
             // 2 % of the maximum of 1000 is 20; the current health of 500 would give 10.
             Strike(*t.hero, *t.enemy);
             return t.enemy->Health();
         },
         1000 - 67 - 20},
        {"honor of war: the blow after a kill uses attack 130", 10021, 1,
         [](SkillsTest& t) {
             // Attack counts twice in the damage: 130 / (130 + 50) * 130 = 93.89, taken as 94.
             Kill(*t.hero, *MakeEnemy(0));
             Strike(*t.hero, *t.enemy);
             return t.enemy->Health();
         },
         1000 - 94},
        {"honor of war lasts one blow", 10021, 1,
         [](SkillsTest& t) {
             // The first blow uses up the bonus, so the attack is back at 100.
             Kill(*t.hero, *MakeEnemy(0));
             Strike(*t.hero, *t.enemy);
             return t.hero->Attack();
         },
         100},
        {"bloodlust heals 170 on a kill", 10023, 1,
         [](SkillsTest& t) {
             Kill(*t.hero, *MakeEnemy(0));
             return t.hero->Health();
         },
         670},
        {"war soul heals 7 % of maximum health on a kill", 10024, 1,
         [](SkillsTest& t) {
             // 7 % of the maximum of 1000 is 70, added to the current 500.
             Kill(*t.hero, *MakeEnemy(0));
             return t.hero->Health();
         },
         570},
        {"base heal: 30 once 5 s have passed", 10000, 1,
         [](SkillsTest& t) {
             // 5.1 s is just over the skill's 5 s, enough for one heal of 30.
             t.hero->combatComponent->OnUpdate(5.1f);
             return t.hero->Health();
         },
         530},
        {"base heal follows the carrier's level, not the grant's", 10000, 1,
         [](SkillsTest& t) {
             // The skill was granted at level 1, yet the pawn's level 3 decides: the heal is 50,
             // not 30.
             t.hero->Level = 3;
             t.hero->combatComponent->OnUpdate(5.1f);
             return t.hero->Health();
         },
         550},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        Reset();
        Grant(*hero, c.id, c.level);
        EXPECT_DOUBLE_EQ(c.measure(*this), c.expected);
    }
}

TEST_F(SkillsTest, ChanceSkillsScaleSomeBlowsAndLeaveTheOthers) {
    struct Case {
        int id;
        double multiplier;
        double lowRate, highRate;
    };
    // The same formula as in the game, left unrounded: attack / (attack + defense) * attack.
    const double plain = 100.0 / 150.0 * 100.0;
    // In 2000 blows, 10001 must act more than 400 and fewer than 600 times, and 10033 more than 30
    // and fewer than 100 times.
    for (const Case& c : {Case{10001, 1.3, 0.20, 0.30}, Case{10033, 9.99, 0.015, 0.05}}) {
        SCOPED_TRACE(c.id);
        Reset();
        // Enough health to outlive all the blows, even those multiplied by 9.99.
        enemy = MakeEnemy(1e12);
        Grant(*hero, c.id);
        int scaled = 0;
        const int blows = 2000;
        for (int i = 0; i < blows; ++i) {
            // Reads the blow's own value, since health is stored rounded and would hide the exact
            // multiplier.
            const double value = Strike(*hero, *enemy).value;
            if (value > plain + 1e-6) {
                EXPECT_NEAR(value, plain * c.multiplier, 1e-6);
                ++scaled;
            } else {
                EXPECT_NEAR(value, plain, 1e-6);
            }
        }
        EXPECT_GT(scaled, blows * c.lowRate);
        EXPECT_LT(scaled, blows * c.highRate);
    }
}

TEST_F(SkillsTest, CopiesOfANonUniqueSkillAddUpAndLeaveOneByOne) {
    // The levels 1 and 3 heal 15 and 25, so one strike gives 40 and the health goes from 500 to
    // 540.
    Grant(*hero, 10014, 1, 0);
    Grant(*hero, 10014, 3, 1);
    Strike(*hero, *enemy);
    EXPECT_EQ(hero->Health(), 540);
    // Removes the level 1 copy; the other still heals 25, which gives 565.
    hero->combatComponent->RemoveSkillModifier(0);
    Strike(*hero, *enemy);
    EXPECT_EQ(hero->Health(), 565);
    hero->combatComponent->RemoveSkillModifier(1);
    Strike(*hero, *enemy);
    EXPECT_EQ(hero->Health(), 565);
}

TEST_F(SkillsTest, StatSkillCopiesCountOnceWhenUniqueAndAddUpOtherwise) {
    // Both skills are granted from both sources, so one removal below takes a copy of each.
    Grant(*hero, 10002, 1, 0);
    Grant(*hero, 10002, 1, 1);
    Grant(*hero, 10018, 1, 0);
    Grant(*hero, 10018, 1, 1);
    // The unique stun skill counts once however many copies there are: 25, not 50.
    EXPECT_EQ(hero->StunPercent(), 25);
    // The two raises are both taken from the base of 100, so 120 and not 121.
    EXPECT_EQ(hero->Attack(), 120);
    hero->combatComponent->RemoveSkillModifier(0);
    // The remaining copy keeps the stun chance at its full 25.
    EXPECT_EQ(hero->StunPercent(), 25);
    EXPECT_EQ(hero->Attack(), 110);
    hero->combatComponent->RemoveSkillModifier(1);
    EXPECT_EQ(hero->StunPercent(), 0);
    EXPECT_EQ(hero->Attack(), 100);
}

TEST_F(SkillsTest, HonorOfWarDoesNotStackOverTwoKills) {
    Grant(*hero, 10021);
    Kill(*hero, *MakeEnemy(0));
    Kill(*hero, *MakeEnemy(0));
    // The second kill leaves the bonus at 30; added up it would make 160.
    EXPECT_EQ(hero->Attack(), 130);
}

TEST_F(SkillsTest, BaseHealGathersTimeAtFullHealthAndKeepsTheRemainder) {
    Grant(*hero, 10000);
    hero->SetHealth(1000);
    hero->combatComponent->OnUpdate(3);
    // The run spends 5 s even though it heals nothing, and the remaining 1 s is carried over.
    hero->combatComponent->OnUpdate(3);  // 6 s: runs, heals nothing at full health
    hero->SetHealth(500);
    hero->combatComponent->OnUpdate(3);  // 4 s gathered
    EXPECT_EQ(hero->Health(), 500);
    hero->combatComponent->OnUpdate(1.5f);  // 5.5 s
    // 5.5 s allow one heal and leave 0.5 s.
    EXPECT_EQ(hero->Health(), 530);
    // 20.5 s would cover four runs, but one update makes one, so the health rises by 30 alone.
    hero->combatComponent->OnUpdate(20);  // at most one run a frame
    EXPECT_EQ(hero->Health(), 560);
}

// The quiet frames a pawn keeps between questions must always be what a
// count made afresh (a copy of its state) finds, across skipped frames, run
// frames, the timer acting, a change of frame time and a new skill.
TEST_F(SkillsTest, KeptQuietFramesMatchAFreshCountAsFramesPass) {
    Grant(*hero, 10000);
    CombatComponent& combat = *hero->combatComponent;
    auto check = [&](float dt, int frames) {
        // The copy counts from the same state without having answered before, so a difference
        // means the kept count has gone stale.
        CombatComponent fresh(combat, hero.get());
        const int quiet = combat.SkippableUpdates(dt, frames);
        EXPECT_EQ(quiet, fresh.SkippableUpdates(dt, frames)) << dt << " " << frames;
        return quiet;
    };
    constexpr float kFrame = 1.f / 60;
    for (int round = 0; round < 40; ++round) {
        // A second copy is added midway, while a count from earlier rounds may still be kept.
        if (round == 25) Grant(*hero, 10000, 2, 1);
        // Every tenth round doubles the frame time, which changes how many frames fit before the
        // next run.
        const float dt = round % 10 == 9 ? 2 * kFrame : kFrame;
        const int asked[] = {1, 7, 100, 5000};
        for (int frames : asked) check(dt, frames);
        // 5 s are about 300 frames at this rate, so asking for 5000 finds the true distance and
        // not the limit asked for.
        const int quiet = check(dt, 5000);
        // Skip some of the quiet frames, run one (the timer may act in it).
        combat.SkipUpdates(dt, quiet - quiet / 3);
        check(dt, 40);
        // Together the two skips use up exactly the quiet frames: of 299, say, 200 go first and 99
        // now.
        combat.SkipUpdates(dt, quiet / 3);
        // Nothing is left to skip, so the next frame has to be run in full.
        EXPECT_EQ(check(dt, 5000), 0);
        combat.OnUpdate(dt);
        combat.OnUpdate(dt);
    }
    EXPECT_GT(hero->Health(), 500);  // the heal acted on the way
}

TEST_F(SkillsTest, SkillDamageThatKillsIsAnnouncedOnceAsASkillKill) {
    // Different sources keep the two skills as separate grants.
    Grant(*hero, 10015, 1);
    Grant(*hero, 10029, 1, 1);
    std::vector<bool> kills;
    hero->combatComponent->AddActionListener(
        ActionPointType::OnKill,
        [&](ActionStruct a, AbilityStruct*) {
            kills.push_back(a.boolValue);
            return std::optional<ActionStruct>(a);
        },
        1, 5);
    enemy = MakeEnemy(30);  // blood blade's 20 and spark's 23 both land before the blow
    Strike(*hero, *enemy);
    EXPECT_FALSE(enemy->IsAlive());
    // Blood blade leaves 10 of the 30 health and spark takes the rest. The blow that follows meets
    // a dead enemy and must not announce a second kill.
    EXPECT_EQ(kills, std::vector<bool>{true});
}

// Skills that look at the board: cards of the 3 x 3 board, hero in the middle.
class BoardSkillsTest : public SkillsTest {
  protected:
    void SetUp() override {
        // The base setup comes first, because it makes the hero that is put on the board here.
        SkillsTest::SetUp();
        engine::SceneManager::Get().LoadScene("Card_Main");
        map = MapManager::Shown();
        map->Hero = hero;
        Place(hero, 1, 1);
    }
    Card* At(float x, float y) { return map->GetCardAtPoint({x, y}); }
    // Links both ways: the pawn knows its card and the card holds the pawn.
    void Place(const std::shared_ptr<Hero>& h, float x, float y) {
        h->card = At(x, y);
        h->card->Init(h);
    }
    std::shared_ptr<Enemy> PlaceEnemy(float x, float y, double health = 1000) {
        auto e = MakeEnemy(health);
        e->card = At(x, y);
        e->card->Init(e);
        return e;
    }

    MapManager* map = nullptr;
};

TEST_F(BoardSkillsTest, HolyPressureHitsEveryEnemyOnTheBoardWhenTheHeroMoves) {
    Grant(*hero, 10022);
    auto near = PlaceEnemy(0, 1);
    auto far = PlaceEnemy(2, 2);
    auto weak = PlaceEnemy(0, 0, 10);
    // A move has no target; the skill finds the enemies through the board.
    ActionStruct move{ActionType::Normal, hero.get(), nullptr, 0, 0, {}, false};
    hero->combatComponent->TriggerAllActions(ActionPointType::OnMove, move);
    // The skill's 15 reaches the neighbour and the enemy in the far corner alike, kills the one
    // with 10 health and spares the hero.
    EXPECT_EQ(near->Health(), 985);
    EXPECT_EQ(far->Health(), 985);
    EXPECT_FALSE(weak->IsAlive());
    EXPECT_EQ(hero->Health(), 500);
}

TEST_F(BoardSkillsTest, PunctureHitsTheEnemyOnTheCardBehindTheStruckOne) {
    Grant(*hero, 10026);
    // Moves the hero left of the middle, so that the middle card can take the struck enemy.
    Place(hero, 0, 1);
    auto struck = PlaceEnemy(1, 1);
    Card* behindCard = map->GetBehindCard(struck->card, kRight);
    // The card's position is read next, so a board edge with no card behind must stop the test
    // here.
    ASSERT_NE(behindCard, nullptr);
    auto behind = PlaceEnemy(behindCard->MapPosition.x, behindCard->MapPosition.y);
    // Next to the struck enemy but not in the line of the blow, so it must stay unhurt.
    auto aside = PlaceEnemy(1, 0);
    Strike(*hero, *struck, kRight);
    EXPECT_EQ(struck->Health(), 1000 - 67);
    // Half of the unrounded 66.67 is 33.33, taken as 33.
    EXPECT_EQ(behind->Health(), 1000 - 33);
    EXPECT_EQ(aside->Health(), 1000);
}

TEST_F(BoardSkillsTest, GrowthSkillsSometimesRaiseTheRecordAndTheHeroForGood) {
    auto* data = engine::ModuleRegistry::CreateModule<GameDataManager>();
    // An empty record makes the bonuses start at 0, so the amount read after the kills is the
    // whole gain.
    data->gameUserData().emplace();
    struct Case {
        int id;
        StatType stat;
        double step;
    };
    for (const Case& c : {Case{10030, StatType::Attack, 2}, Case{10031, StatType::Defense, 1},
                          Case{10032, StatType::Hp, 10}}) {
        SCOPED_TRACE(c.id);
        // The skill's id doubles as its source, so the same number removes it at the end.
        Grant(*hero, c.id, 1, c.id);
        const double before = hero->combatComponent->stats.GetValue(c.stat);
        const int kills = 400;
        for (int i = 0; i < kills; ++i) Kill(*hero, *MakeEnemy(0));
        const double gained = data->gameUserData()->add_attrbutes[static_cast<size_t>(c.stat)];
        const double grants = gained / c.step;
        // The gain must be a whole number of steps, such as 60 kills' worth of 2 making 120.
        EXPECT_DOUBLE_EQ(grants, static_cast<int>(grants));
        // Of 400 kills, more than 40 and fewer than 80 must have raised the stat.
        EXPECT_GT(grants, kills * 0.10);
        EXPECT_LT(grants, kills * 0.20);
        // The hero's live stat must rise by the same amount as the record, without a separate
        // update call.
        EXPECT_EQ(hero->combatComponent->stats.GetValue(c.stat), before + gained);
        hero->combatComponent->RemoveSkillModifier(c.id);
    }
}

}  // namespace
}  // namespace tarnel
