/*
 * Checks a pawn's health arithmetic on plain enemies, then how a hero takes stats from the
 * player's record. The hero tests edit the record held by GameDataManager, call one of the hero's
 * update methods and read the stats back, since a change to the record reaches the hero through
 * that call. The last test leaves the hero aside and follows experience and level in the record.
 */
#include <gtest/gtest.h>

#include "../GameHarness.h"
#include "combat/Pawn.h"
#include "combat/skills/SkillManager.h"
#include "engine/services/ModuleRegistry.h"
#include "player/GameDataManager.h"
#include "player/ItemManager.h"

namespace tarnel {
namespace {

// Attack is 1 and defense 0, so the damage tests see plain subtraction and the weapon test has a
// known attack to compare with.
std::shared_ptr<Enemy> MakeEnemy(double health) {
    auto e = std::make_shared<Enemy>();
    e->Init(ItemRarity::Common, health, 1, 0, 0, 1, "", "", nullptr, false);
    return e;
}

TEST(PawnHealth, HealthIsStoredRoundedHalvesToEven) {
    struct Case {
        double written, stored;
        bool alive;
    };
    // A half goes to the even neighbour: 10.5 becomes 10 and 11.5 becomes 12. Life is judged on
    // the stored value, so writing 0.5 stores 0 and the pawn is dead.
    for (Case c : {Case{10.5, 10, true}, Case{11.5, 12, true}, Case{0.4, 0, false},
                   Case{0.5, 0, false}, Case{0, 0, false}, Case{1.5, 2, true}}) {
        auto pawn = MakeEnemy(100);
        pawn->SetHealth(c.written);
        EXPECT_EQ(pawn->Health(), c.stored) << c.written;
        EXPECT_EQ(pawn->IsAlive(), c.alive) << c.written;
    }
}

TEST(PawnHealth, DamageIsRoundedAndStopsAtZeroAndHealStopsAtTheMaximum) {
    auto pawn = MakeEnemy(100);
    pawn->TakeDamage(2.5);
    EXPECT_EQ(pawn->Health(), 98);
    pawn->TakeDamage(500);
    EXPECT_EQ(pawn->Health(), 0);
    // Healing also works from 0, and 30.5 counts as 30.
    pawn->Heal(30.5);
    EXPECT_EQ(pawn->Health(), 30);
    pawn->Heal(1000);
    EXPECT_EQ(pawn->Health(), 100);
}

TEST(PawnWeapon, AWeaponIsHeldWithoutChangingAnyStat) {
    auto pawn = MakeEnemy(100);
    pawn->AddWeapon("剑", "Sword", 12, ItemRarity::Rare, "Weapon/Sword", "sword");
    ASSERT_TRUE(pawn->Weapon);
    EXPECT_EQ(pawn->Weapon->value, 12);
    EXPECT_EQ(pawn->Attack(), 1);
    pawn->RemoveWeapon();
    EXPECT_FALSE(pawn->Weapon);
}

class HeroEquipmentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ModuleRegistry::Initialize();
        data = engine::ModuleRegistry::CreateModule<GameDataManager>();
        // Starts from an empty record, so nothing loaded earlier can reach the hero's stats.
        data->gameUserData() = GameUserData{};
        data->gameUserData()->health = FullHealth;
        engine::ModuleRegistry::CreateModule<SkillManager>();
        // The record module brings up the item catalogue with it.
        items = engine::ModuleRegistry::Contains<ItemManager>()
                    ? engine::ModuleRegistry::GetInstance<ItemManager>()
                    : engine::ModuleRegistry::CreateModule<ItemManager>();
        // The catalogue entry that EquipHelmet's item points to; the two ids must stay equal.
        ItemProductData helmet;
        helmet.id = 5001;
        helmet.item_type = ItemType::Head;
        items->itemProductDatas.push_back(helmet);
        hero = std::make_shared<Hero>();
        hero->Init(ItemRarity::Common, 1, 800, 800, 100, 50, 0, "勇者", "", "", "", nullptr);
    }
    // Equips a helmet in slot 0 that gives `hp` maximum health.
    void EquipHelmet(double hp) {
        // Three links have to agree: the slot names a uid, the inventory holds the item with that
        // uid, and its item_id names the catalogue entry. The hero notices nothing until
        // UpdateEquipments runs.
        auto owned = std::make_shared<ItemUserData>();
        owned->uid = "helmet";
        owned->item_id = 5001;
        owned->attributes =
            std::vector<EquipmentAttributeData>{{StatType::Hp, hp, AttributeGrade::D}};
        data->gameUserData()->inventory_items = {owned};
        data->gameUserData()->equipment_slots[0] = "helmet";
    }

    testing::GameHarness game;
    GameDataManager* data = nullptr;
    ItemManager* items = nullptr;
    std::shared_ptr<Hero> hero;
};

TEST_F(HeroEquipmentTest, ARaisedMaximumKeepsTheHealthShareTruncated) {
    // 400 of 800 is half, so 500 of 1000. 401 of 800 gives 501.25, which is kept as 501.
    for (auto [before, after] : {std::pair{400.0, 500.0}, std::pair{401.0, 501.0}}) {
        // Takes the helmet off again so that the second pair also starts from a maximum of 800.
        data->gameUserData()->equipment_slots[0].clear();
        hero->UpdateEquipments(false);
        hero->SetHealth(before);
        EquipHelmet(200);
        hero->UpdateEquipments(false);
        EXPECT_EQ(hero->MaxHealth(), 1000);
        EXPECT_EQ(hero->Health(), after);
    }
}

TEST_F(HeroEquipmentTest, AtInitTheStoredHealthIsCappedByTheNewMaximum) {
    EquipHelmet(200);
    data->gameUserData()->health = 5000;
    // With true, the health comes from the record instead of the hero's current share: 5000 is cut
    // to 1000, and 300 stays 300.
    hero->UpdateEquipments(true);
    EXPECT_EQ(hero->Health(), 1000);
    data->gameUserData()->health = 300;
    hero->UpdateEquipments(true);
    EXPECT_EQ(hero->Health(), 300);
}

TEST_F(HeroEquipmentTest, ASlotPointingToNoItemGivesNothingAndLosesItsOldModifiers) {
    EquipHelmet(200);
    hero->UpdateEquipments(false);
    // The uid matches no owned item, so the helmet's 200 must go and the maximum returns to 800.
    data->gameUserData()->equipment_slots[0] = "gone";
    hero->UpdateEquipments(false);
    EXPECT_EQ(hero->MaxHealth(), 800);
}

TEST_F(HeroEquipmentTest, AMaximumOfZeroBeforeTheUpdateKeepsTheHealthWithinTheNewMaximum) {
    // A maximum of 0 gives no share to carry over. The new maximum is the helmet's 200 alone, and
    // the health must fit in it.
    hero->GetStat(StatType::Hp).SetBaseValue(0);
    hero->SetHealth(300);
    EquipHelmet(200);
    hero->UpdateEquipments(false);
    EXPECT_EQ(hero->MaxHealth(), 200);
    EXPECT_EQ(hero->Health(), 200);
}

TEST_F(HeroEquipmentTest, PermanentBonusesAreReappliedNotStacked) {
    data->gameUserData()->add_attrbutes[static_cast<size_t>(StatType::Attack)] = 7;
    hero->UpdateAddAttribute();
    hero->UpdateAddAttribute();
    // 100 + 7; adding the bonus a second time would give 114.
    EXPECT_EQ(hero->Attack(), 107);
}

TEST_F(HeroEquipmentTest, TheHeroCarriesTheBaseRegenerationSkill) {
    ASSERT_EQ(hero->combatComponent->skillModifierList.size(), 1u);
    EXPECT_EQ(hero->combatComponent->skillModifierList[0].skill_id, Hero::kBaseHealSkillId);
    EXPECT_EQ(hero->combatComponent->skillModifierList[0].source, Hero::kBaseSkillSource);
}

TEST_F(HeroEquipmentTest, EachKillGivesFiveExperienceAndALevelNeedsMoreThanItsShare) {
    EXPECT_EQ(GameDataManager::GetUpLevelExp(1), 50);
    EXPECT_EQ(GameDataManager::GetUpLevelExp(2), 100);
    EXPECT_EQ(GameDataManager::GetUpLevelExp(3), 170);
    GameUserData& record = *data->gameUserData();
    record.level = 1;
    record.exp = 45;
    // No frame is run before the checks, so the experience must be counted before the task first
    // waits.
    data->OnEnemyDead(nullptr).Forget();
    EXPECT_EQ(record.level, 1);  // 50 is not more than 50
    data->OnEnemyDead(nullptr).Forget();
    EXPECT_EQ(record.level, 2);
    // 50 + 5 = 55 is more than the 50 needed, and the remaining 5 carry over to level 2.
    EXPECT_EQ(record.exp, 5);
}

}  // namespace
}  // namespace tarnel
