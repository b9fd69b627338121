#include "combat/Pawn.h"

#include "board/Card.h"

namespace tarnel {

void Pawn::Init(ItemRarity rarity, int level, double health, double maxHealth, double attack, double defense,
                double attackSpeed, double crit, double critDamage, double hit, double dodge) {
    Rarity = rarity;
    Level = level;
    combatComponent = std::make_unique<CombatComponent>(this);
    CombatStats& s = combatComponent->stats;
    s.InitStateBaseValue(StatType::Hp, maxHealth);
    s.InitStateBaseValue(StatType::Attack, attack);
    s.InitStateBaseValue(StatType::Defense, defense);
    s.InitStateBaseValue(StatType::AttackSpeed, attackSpeed);
    s.InitStateBaseValue(StatType::Crit, crit);
    s.InitStateBaseValue(StatType::CritDamage, critDamage);
    s.InitStateBaseValue(StatType::Hit, hit);
    s.InitStateBaseValue(StatType::Dodge, dodge);
    s.InitStateBaseValue(StatType::IsStun, 0);
    s.InitStateBaseValue(StatType::DoubleHit, 0);
    SetHealth(health);
}

void Pawn::SetHealth(double value) {
    _health = engine::RoundHalfEven(value);
    if (card) card->SetHealth(_health, std::nullopt);
}

bool Pawn::IsAlive() const { return engine::RoundHalfEven(_health) > 0; }

engine::Vec2 Pawn::MapPosition() const { return card ? card->MapPosition : engine::Vec2{}; }

void Enemy::Init(ItemRarity rarity, double health, double attack, double defense, double attackSpeed, int level,
                 const std::string& name, const std::string& sprite, Card* onCard, bool isHide) {
    Pawn::Init(rarity, level, health, health, attack, defense, attackSpeed, 0, 0, 0, 0);
    IsHide = isHide;
    Name = name;
    card = onCard;
    spriteLoc = sprite;
}

void Item::Init(ItemRarity rarity, int level, int value, const std::string& name, const std::string& effect,
                const std::string& sprite, Card* onCard) {
    Rarity = rarity;
    Level = level;
    Value = value;
    Name = name;
    Effect = effect;
    spriteLoc = sprite;
    card = onCard;
}

void Item::Init(ItemRarity rarity, int level, const std::string& stringValue, const std::string& name,
                const std::string& effect, const std::string& sprite, Card* onCard) {
    Rarity = rarity;
    Level = level;
    StringValue = stringValue;
    Name = name;
    Effect = effect;
    spriteLoc = sprite;
    card = onCard;
}

engine::Vec2 Item::MapPosition() const { return card ? card->MapPosition : engine::Vec2{}; }

void Weapon::Init(int value, const std::string& name, const std::string& effect, const std::string& sprite,
                  const std::string& soundPrefix, Card* onCard) {
    Damage = value;
    Name = name;
    Effect = effect;
    spriteLoc = sprite;
    SoundPrefix = soundPrefix;
    card = onCard;
}

engine::Vec2 Weapon::MapPosition() const { return card ? card->MapPosition : engine::Vec2{}; }

}  // namespace tarnel
