#pragma once
// What stands on a card: a fighting piece (the hero or an enemy), a board
// item or a weapon. The card refers to its entity and the entity to its card.
#include <memory>
#include <optional>
#include <string>

#include "combat/CombatComponent.h"
#include "combat/Enums.h"
#include "engine/core/Math.h"

namespace tarnel {

class Card;

class Pawn {
public:
    virtual ~Pawn() = default;

    void Init(ItemRarity rarity, int level, double health, double maxHealth, double attack, double defense,
              double attackSpeed, double crit, double critDamage, double hit, double dodge);

    double Health() const { return _health; }
    // Stores the value rounded (halves to even) and shows it on the card.
    void SetHealth(double value);
    double MaxHealth() const { return Value(StatType::Hp); }
    double Attack() const { return Value(StatType::Attack); }
    double Defense() const { return Value(StatType::Defense); }
    double AttackSpeed() const { return Value(StatType::AttackSpeed); }
    double Crit() const { return Value(StatType::Crit); }
    double CirtDamage() const { return Value(StatType::CritDamage); }
    double Hit() const { return Value(StatType::Hit); }
    double Dodge() const { return Value(StatType::Dodge); }
    double DoubleHit() const { return Value(StatType::DoubleHit); }
    double StunPercent() const { return Value(StatType::StunPercent); }
    double Golden() const { return Value(StatType::Golden); }
    double DropEquipmentPercent() const { return Value(StatType::DropEquipmentPercent); }
    bool IsStun() const { return Value(StatType::IsStun) > 0; }
    bool IsAlive() const;
    engine::Vec2 MapPosition() const;
    CombatStats* stats() { return combatComponent ? &combatComponent->stats : nullptr; }
    Stat& GetStat(StatType type) { return combatComponent->stats.GetStat(type); }

    std::string spriteLoc;
    std::string weaponSpriteLoc;
    Card* card = nullptr;
    ItemRarity Rarity = ItemRarity::Common;
    int Level = 0;
    std::string Name;
    std::unique_ptr<CombatComponent> combatComponent;
    int attackCount = 0;
    bool isFirstHand = false;

protected:
    double Value(StatType type) const { return combatComponent ? combatComponent->stats.GetValue(type) : 0; }
    double _health = 0;
};

class Hero : public Pawn {
public:
    std::string Effect;
};

class Enemy : public Pawn {
public:
    void Init(ItemRarity rarity, double health, double attack, double defense, double attackSpeed, int level,
              const std::string& name, const std::string& spriteLoc, Card* card, bool isHide);
    bool IsHide = false;
};

class Item {
public:
    void Init(ItemRarity rarity, int level, int value, const std::string& name, const std::string& effect,
              const std::string& spriteLoc, Card* card);
    void Init(ItemRarity rarity, int level, const std::string& stringValue, const std::string& name,
              const std::string& effect, const std::string& spriteLoc, Card* card);
    engine::Vec2 MapPosition() const;

    std::string spriteLoc;
    Card* card = nullptr;
    ItemRarity Rarity = ItemRarity::Common;
    int Level = 0;
    int Value = 0;
    std::string StringValue;
    std::string Name;
    std::string Effect;
};

class Weapon {
public:
    void Init(int value, const std::string& name, const std::string& effect, const std::string& spriteLoc,
              const std::string& soundPrefix, Card* card);
    engine::Vec2 MapPosition() const;

    std::string spriteLoc;
    Card* card = nullptr;
    int Damage = 0;
    std::string Name;
    std::string Effect;
    std::string SoundPrefix;
};

}  // namespace tarnel
