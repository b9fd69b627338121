/*
 * Pins down the exact text that the localization helpers produce: filled-in translations, rich
 * text tags, prefix removal, and the Chinese display names and coloured badges of the game's
 * enums. The helpers are called as free functions and share no state here, so the tests can run in
 * any order. The name tables also hold values that have no translation, which shows the fallback
 * for each enum.
 */
#include <gtest/gtest.h>

#include "model/LocalizationUtils.h"

namespace tarnel {
namespace {

using namespace LocalizationUtils;

TEST(LocalizationUtils, TranslationFillsArgumentsAndRejectsEmptyTerm) {
    EXPECT_EQ(GetTranslation("回复{0}%血量", 30), "回复30%血量");
    // Arguments are matched by index, not by position in the text, and numbers and strings can be
    // mixed.
    EXPECT_EQ(GetTranslation("{1}/{0}", 2, "x"), "x/2");
    EXPECT_EQ(GetTranslation("未知物品"), "未知物品");
    // With no arguments a placeholder stays as it is. Only an empty term gives nullopt, with or
    // without arguments.
    EXPECT_EQ(GetTranslation("{0}"), "{0}");
    EXPECT_EQ(GetTranslation(""), std::nullopt);
    EXPECT_EQ(GetTranslation("", 1, 2), std::nullopt);
}

TEST(LocalizationUtils, RichTextTags) {
    EXPECT_EQ(SetSize("金币", 40), "<size=40>金币</size>");
    // The smallest 32-bit int is written as a subtraction because 2147483648 alone does not fit in
    // an int before the minus sign is applied.
    EXPECT_EQ(SetSize("", -2147483647 - 1), "<size=-2147483648></size>");
    // Braces in the text or the colour must come out untouched; filling the tag in through
    // repeated placeholder replacement would alter them.
    EXPECT_EQ(SetColor("{0}{1}", "{1}"), "<color={1}>{0}{1}</color>");
    EXPECT_EQ(SetColor("金币", "#D7D7D7"), "<color=#D7D7D7>金币</color>");
    // Channels are scaled to 255 and rounded: 0.5 gives 127.5, which becomes 128, or 80 in hex.
    // The alpha of 0.2 leaves no trace in the tag.
    EXPECT_EQ(SetColor("x", engine::Color{1, 0.5f, 0, 0.2f}), "<color=#FF8000>x</color>");
    EXPECT_EQ(SetColor("x", engine::Color::Rgb(0xAB, 0x0C, 0xEF)), "<color=#AB0CEF>x</color>");
    // Channels outside 0 to 1 are clamped, so 2 gives FF and -1 gives 00.
    EXPECT_EQ(SetColor("x", engine::Color{2, -1, 1, 1}), "<color=#FF00FF>x</color>");
}

TEST(LocalizationUtils, RemovePrefixTreatsPrefixAsPatternAtStartOnly) {
    EXPECT_EQ(GetRemovePrefixString("Item_Sword", "Item_"), "Sword");
    EXPECT_EQ(GetRemovePrefixString("Sword_Item_", "Item_"), "Sword_Item_");
    // One match is removed, not a run of them: the second "ab" stays.
    EXPECT_EQ(GetRemovePrefixString("abab", "ab"), "ab");
    EXPECT_EQ(GetRemovePrefixString("Card12x", "Card[0-9]+"), "x");
    // The prefix is a regular expression, so "." matches the "a" here. A caller with a literal
    // prefix must escape such characters.
    EXPECT_EQ(GetRemovePrefixString("a.b", "."), ".b");
}

TEST(LocalizationUtils, RarityNamesForItemsAndEnemies) {
    struct Row {
        ItemRarity rarity;
        const char* item;
        const char* enemy;
    };
    // The same rarity reads differently for items and enemies: "普通的" is Common for an item but
    // Uncommon for an enemy. Only Mythic shares its word. The value 9 has no enumerator and comes
    // out as its number.
    const Row rows[] = {
        {ItemRarity::Common, "普通的", "弱小的"},
        {ItemRarity::Uncommon, "精良的", "普通的"},
        {ItemRarity::Rare, "稀有的", "强力的"},
        {ItemRarity::Epic, "史诗的", "精英的"},
        {ItemRarity::Legendary, "传说的", "首领的"},
        {ItemRarity::Mythic, "神话的", "神话的"},
        {ItemRarity{9}, "9", "9"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(GetItemRarityDisplayName(row.rarity), row.item);
        EXPECT_EQ(GetEnemyItemRarityDisplayName(row.rarity), row.enemy);
    }
}

TEST(LocalizationUtils, ItemTypeNames) {
    // EquipmentSlotCount has no translation, so its enumerator name is returned.
    const std::pair<ItemType, const char*> rows[] = {
        {ItemType::Head, "头部"},     {ItemType::Mask, "面具"},
        {ItemType::Shoulder, "肩膀"}, {ItemType::Chest, "胸部"},
        {ItemType::Belt, "腰带"},     {ItemType::Vest, "背心"},
        {ItemType::Feet, "脚部"},     {ItemType::Gloves, "手套"},
        {ItemType::Finger, "戒指"},   {ItemType::Cape, "披风"},
        {ItemType::Weapon, "武器"},   {ItemType::Sheild, "护盾"},
        {ItemType::Currency, "金币"}, {ItemType::Diamond, "钻石"},
        {ItemType::Scroll, "卷轴"},   {ItemType::Book, "书"},
        {ItemType::Potion, "药水"},   {ItemType::EquipmentSlotCount, "EquipmentSlotCount"},
    };
    for (auto [type, text] : rows) EXPECT_EQ(GetItemTypeDisplayName(type), text);
}

TEST(LocalizationUtils, StatTypeNames) {
    // From DoubleHit on, the rows have no Chinese name and fall back to the enumerator name.
    // Giving one of them a translation means changing its row here.
    const std::pair<StatType, const char*> rows[] = {
        {StatType::Hp, "血量"},
        {StatType::HpPercent, "血量(%)"},
        {StatType::Attack, "攻击"},
        {StatType::AttackPercent, "攻击(%)"},
        {StatType::Defense, "防御"},
        {StatType::DefensePercent, "防御(%)"},
        {StatType::CritDamage, "暴伤"},
        {StatType::Crit, "暴击(%)"},
        {StatType::AttackSpeed, "速度"},
        {StatType::AttackSpeedPercent, "速度(%)"},
        {StatType::Hit, "命中"},
        {StatType::Dodge, "闪避"},
        {StatType::DoubleHit, "DoubleHit"},
        {StatType::IsStun, "IsStun"},
        {StatType::StunPercent, "StunPercent"},
        {StatType::Golden, "Golden"},
        {StatType::DropEquipmentPercent, "DropEquipmentPercent"},
        {StatType::Max, "Max"},
    };
    for (auto [type, text] : rows) EXPECT_EQ(GetStatTypeDisplayName(type), text);
}

TEST(LocalizationUtils, AttributeGradeBadges) {
    // Max has no colour of its own and takes the grey that D uses, with the enumerator name as its
    // text.
    const std::pair<AttributeGrade, const char*> rows[] = {
        {AttributeGrade::D, "<color=#D7D7D7>D</color>"},
        {AttributeGrade::C, "<color=#25D143>C</color>"},
        {AttributeGrade::B, "<color=#32A2E9>B</color>"},
        {AttributeGrade::A, "<color=#D02AE7>A</color>"},
        {AttributeGrade::S, "<color=#F38C24>S</color>"},
        {AttributeGrade::Max, "<color=#D7D7D7>Max</color>"},
    };
    for (auto [grade, text] : rows) EXPECT_EQ(GetAttributeGradeDisplay(grade), text);
}

TEST(LocalizationUtils, SkillGradeBadges) {
    // C to S use the same colours as the attribute grades, and Max falls back to the same grey.
    const std::pair<SkillGrade, const char*> rows[] = {
        {SkillGrade::C, "<color=#25D143>C</color>"},
        {SkillGrade::B, "<color=#32A2E9>B</color>"},
        {SkillGrade::A, "<color=#D02AE7>A</color>"},
        {SkillGrade::S, "<color=#F38C24>S</color>"},
        {SkillGrade::Max, "<color=#D7D7D7>Max</color>"},
    };
    for (auto [grade, text] : rows) EXPECT_EQ(GetSkillGradeDisplay(grade), text);
}

}  // namespace
}  // namespace tarnel
