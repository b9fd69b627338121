/*
 * Converts the shared enumerations to their names and back. Each enumeration has one table of
 * value and name pairs, returned by its NamesOf specialization and used in both directions: NameOf
 * searches it by value for the EnumName overloads, ParseEnum by name. Both fall back to the plain
 * number, so a value without a name still survives a trip to text and back. A new enumerator needs
 * a line in its table; a new enumeration needs a table, an EnumName overload and an instantiation
 * at the end.
 */
#include "model/Enums.h"

#include <charconv>
#include <utility>
#include <vector>

namespace tarnel {

namespace {
// Names as views: a lookup compares lengths first instead of measuring each name.
template <typename E>
using Table = std::vector<std::pair<E, std::string_view>>;

// Has no general definition, so using an enumeration without a table fails at link time instead of
// returning an empty one. The specializations stand before NameOf and ParseEnum because they must
// be declared before the first use that would instantiate them.
template <typename E>
const Table<E>& NamesOf();

// The numbers jump from 12 to 100, so a value such as 50 has no entry and is named "50". The
// spellings are what ParseEnum matches, so changing "Sheild" here would stop text written with it
// from being read.
template <>
const Table<ItemType>& NamesOf() {
    // Built on the first call and kept for the life of the program, so callers may hold the
    // returned reference. The views point at string literals, which live as long.
    static const Table<ItemType> t = {{ItemType::Head, "Head"},
                                      {ItemType::Mask, "Mask"},
                                      {ItemType::Shoulder, "Shoulder"},
                                      {ItemType::Chest, "Chest"},
                                      {ItemType::Belt, "Belt"},
                                      {ItemType::Vest, "Vest"},
                                      {ItemType::Feet, "Feet"},
                                      {ItemType::Gloves, "Gloves"},
                                      {ItemType::Finger, "Finger"},
                                      {ItemType::Cape, "Cape"},
                                      {ItemType::Weapon, "Weapon"},
                                      {ItemType::Sheild, "Sheild"},
                                      {ItemType::EquipmentSlotCount, "EquipmentSlotCount"},
                                      {ItemType::Currency, "Currency"},
                                      {ItemType::Diamond, "Diamond"},
                                      {ItemType::Scroll, "Scroll"},
                                      {ItemType::Book, "Book"},
                                      {ItemType::Potion, "Potion"}};
    return t;
}
template <>
const Table<ItemRarity>& NamesOf() {
    static const Table<ItemRarity> t = {
        {ItemRarity::Common, "Common"},       {ItemRarity::Uncommon, "Uncommon"},
        {ItemRarity::Rare, "Rare"},           {ItemRarity::Epic, "Epic"},
        {ItemRarity::Legendary, "Legendary"}, {ItemRarity::Mythic, "Mythic"}};
    return t;
}
// The closing Max entry is a name like the others: "Max" reads back as 17 here, but as 5 for
// AttributeGrade and LoginType and 4 for SkillGrade.
template <>
const Table<StatType>& NamesOf() {
    static const Table<StatType> t = {{StatType::Hp, "Hp"},
                                      {StatType::HpPercent, "HpPercent"},
                                      {StatType::Attack, "Attack"},
                                      {StatType::AttackPercent, "AttackPercent"},
                                      {StatType::Defense, "Defense"},
                                      {StatType::DefensePercent, "DefensePercent"},
                                      {StatType::CritDamage, "CritDamage"},
                                      {StatType::Crit, "Crit"},
                                      {StatType::AttackSpeed, "AttackSpeed"},
                                      {StatType::AttackSpeedPercent, "AttackSpeedPercent"},
                                      {StatType::Hit, "Hit"},
                                      {StatType::Dodge, "Dodge"},
                                      {StatType::DoubleHit, "DoubleHit"},
                                      {StatType::IsStun, "IsStun"},
                                      {StatType::StunPercent, "StunPercent"},
                                      {StatType::Golden, "Golden"},
                                      {StatType::DropEquipmentPercent, "DropEquipmentPercent"},
                                      {StatType::Max, "Max"}};
    return t;
}
// The values are steps of 100, so the text "200" reads as PercentAdd while "2" gives the value 2,
// which has no name.
template <>
const Table<StatModType>& NamesOf() {
    static const Table<StatModType> t = {{StatModType::Flat, "Flat"},
                                         {StatModType::PercentAdd, "PercentAdd"},
                                         {StatModType::PercentMult, "PercentMult"}};
    return t;
}
template <>
const Table<ActiveEntity>& NamesOf() {
    static const Table<ActiveEntity> t = {{ActiveEntity::None, "None"},
                                          {ActiveEntity::Enemy, "Enemy"},
                                          {ActiveEntity::Hero, "Hero"},
                                          {ActiveEntity::Item, "Item"},
                                          {ActiveEntity::Weapon, "Weapon"}};
    return t;
}
template <>
const Table<ActionPointType>& NamesOf() {
    static const Table<ActionPointType> t = {
        {ActionPointType::OnUpdate, "OnUpdate"}, {ActionPointType::OnMove, "OnMove"},
        {ActionPointType::OnAttack, "OnAttack"}, {ActionPointType::OnBeAttack, "OnBeAttack"},
        {ActionPointType::OnMiss, "OnMiss"},     {ActionPointType::OnCrit, "OnCrit"},
        {ActionPointType::OnKill, "OnKill"},     {ActionPointType::OnBeKill, "OnBeKill"}};
    return t;
}
// "Dodge" is also a StatType name, with 11 there and 4 here, so the type asked for decides the
// result.
template <>
const Table<ActionType>& NamesOf() {
    static const Table<ActionType> t = {{ActionType::Normal, "Normal"},
                                        {ActionType::Damage, "Damage"},
                                        {ActionType::Heal, "Heal"},
                                        {ActionType::GainShield, "GainShield"},
                                        {ActionType::Dodge, "Dodge"}};
    return t;
}
template <>
const Table<AttributeGrade>& NamesOf() {
    static const Table<AttributeGrade> t = {{AttributeGrade::D, "D"}, {AttributeGrade::C, "C"},
                                            {AttributeGrade::B, "B"}, {AttributeGrade::A, "A"},
                                            {AttributeGrade::S, "S"}, {AttributeGrade::Max, "Max"}};
    return t;
}
// The letters are shared with AttributeGrade but the numbers are not: A is 2 here and 3 there, so
// a grade must not be cast from one to the other.
template <>
const Table<SkillGrade>& NamesOf() {
    static const Table<SkillGrade> t = {{SkillGrade::C, "C"},
                                        {SkillGrade::B, "B"},
                                        {SkillGrade::A, "A"},
                                        {SkillGrade::S, "S"},
                                        {SkillGrade::Max, "Max"}};
    return t;
}
template <>
const Table<LoginType>& NamesOf() {
    static const Table<LoginType> t = {{LoginType::Anonymously, "Anonymously"},
                                       {LoginType::TapTap, "TapTap"},
                                       {LoginType::Apple, "Apple"},
                                       {LoginType::QQ, "QQ"},
                                       {LoginType::Weixin, "Weixin"},
                                       {LoginType::Max, "Max"}};
    return t;
}

template <typename E>
std::string NameOf(E v) {
    for (auto& [value, name] : NamesOf<E>())
        if (value == v) return std::string(name);
    return std::to_string(static_cast<int32_t>(v));
}
}  // namespace

// The overloads are the public face of NameOf, whose tables are private to this file; the
// argument's type picks the table.
std::string EnumName(ItemType v) {
    return NameOf(v);
}
std::string EnumName(ItemRarity v) {
    return NameOf(v);
}
std::string EnumName(StatType v) {
    return NameOf(v);
}
std::string EnumName(StatModType v) {
    return NameOf(v);
}
std::string EnumName(ActiveEntity v) {
    return NameOf(v);
}
std::string EnumName(ActionPointType v) {
    return NameOf(v);
}
std::string EnumName(ActionType v) {
    return NameOf(v);
}
std::string EnumName(AttributeGrade v) {
    return NameOf(v);
}
std::string EnumName(SkillGrade v) {
    return NameOf(v);
}
std::string EnumName(LoginType v) {
    return NameOf(v);
}

template <typename E>
std::optional<E> ParseEnum(std::string_view name) {
    // Names are matched exactly, including case, and before numbers.
    for (auto& [value, n] : NamesOf<E>())
        if (name == n) return value;
    int32_t number = 0;
    auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The whole text must be a number: "7" is accepted, while "", "7x", "+7" and a number too
    // large for 32 bits give nullopt. The number is not checked against the table, so "50" as an
    // ItemType gives the unnamed value 50, matching what NameOf writes.
    if (ec == std::errc() && ptr == name.data() + name.size()) return static_cast<E>(number);
    return std::nullopt;
}

// ParseEnum's body is visible only here, so each enumeration read from another source file must be
// instantiated by name; without its line, those calls would not link.
template std::optional<ItemType> ParseEnum<ItemType>(std::string_view);
template std::optional<ItemRarity> ParseEnum<ItemRarity>(std::string_view);
template std::optional<StatType> ParseEnum<StatType>(std::string_view);
template std::optional<StatModType> ParseEnum<StatModType>(std::string_view);
template std::optional<ActiveEntity> ParseEnum<ActiveEntity>(std::string_view);
template std::optional<ActionPointType> ParseEnum<ActionPointType>(std::string_view);
template std::optional<ActionType> ParseEnum<ActionType>(std::string_view);
template std::optional<AttributeGrade> ParseEnum<AttributeGrade>(std::string_view);
template std::optional<SkillGrade> ParseEnum<SkillGrade>(std::string_view);
template std::optional<LoginType> ParseEnum<LoginType>(std::string_view);

}  // namespace tarnel
