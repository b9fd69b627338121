#pragma once
// The game's shared enumerations (32-bit), with their fixed numbers, and the
// names they are saved and shown under.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

enum class ItemType : int32_t {
    Head = 0,
    Mask = 1,
    Shoulder = 2,
    Chest = 3,
    Belt = 4,
    Vest = 5,
    Feet = 6,
    Gloves = 7,
    Finger = 8,
    Cape = 9,
    Weapon = 10,
    Sheild = 11,
    EquipmentSlotCount = 12,
    Currency = 100,
    Diamond = 101,
    Scroll = 102,
    Book = 103,
    Potion = 104,
};

enum class ItemRarity : int32_t {
    Common = 0,
    Uncommon = 1,
    Rare = 2,
    Epic = 3,
    Legendary = 4,
    Mythic = 5
};

enum class StatType : int32_t {
    Hp = 0,
    HpPercent = 1,
    Attack = 2,
    AttackPercent = 3,
    Defense = 4,
    DefensePercent = 5,
    CritDamage = 6,
    Crit = 7,
    AttackSpeed = 8,
    AttackSpeedPercent = 9,
    Hit = 10,
    Dodge = 11,
    DoubleHit = 12,
    IsStun = 13,
    StunPercent = 14,
    Golden = 15,
    DropEquipmentPercent = 16,
    Max = 17,
};

enum class StatModType : int32_t { Flat = 100, PercentAdd = 200, PercentMult = 300 };

enum class ActiveEntity : int32_t { None = 0, Enemy = 1, Hero = 2, Item = 3, Weapon = 4 };

enum class ActionPointType : int32_t {
    OnUpdate = 0,
    OnMove = 1,
    OnAttack = 2,
    OnBeAttack = 3,
    OnMiss = 4,
    OnCrit = 5,
    OnKill = 6,
    OnBeKill = 7,
};

enum class ActionType : int32_t { Normal = 0, Damage = 1, Heal = 2, GainShield = 3, Dodge = 4 };

enum class AttributeGrade : int32_t { D = 0, C = 1, B = 2, A = 3, S = 4, Max = 5 };

enum class SkillGrade : int32_t { C = 0, B = 1, A = 2, S = 3, Max = 4 };

enum class LoginType : int32_t {
    Anonymously = 0,
    TapTap = 1,
    Apple = 2,
    QQ = 3,
    Weixin = 4,
    Max = 5
};

inline bool IsEquipment(ItemType t) {
    return static_cast<int32_t>(t) >= 0 && static_cast<int32_t>(t) < 12;
}

// The enumerator's name ("Sheild", "Mythic"); a value outside the
// enumeration gives its number as text.
std::string EnumName(ItemType v);
std::string EnumName(ItemRarity v);
std::string EnumName(StatType v);
std::string EnumName(StatModType v);
std::string EnumName(ActiveEntity v);
std::string EnumName(ActionPointType v);
std::string EnumName(ActionType v);
std::string EnumName(AttributeGrade v);
std::string EnumName(SkillGrade v);
std::string EnumName(LoginType v);

// Reads a name back (or a number given as text); nullopt when unknown.
template <typename E>
std::optional<E> ParseEnum(std::string_view name);

}  // namespace tarnel
