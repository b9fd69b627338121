#include "combat/Pawn.h"

#include "board/Card.h"
#include "board/EffectManager.h"
#include "engine/core/Format.h"
#include "engine/services/ModuleRegistry.h"

namespace tarnel {

namespace {
// Where an entity stands: its card's grid position (the origin while it has no card).
engine::Vec2 PositionOf(const Card* card) {
    return card ? card->MapPosition : engine::Vec2{};
}

EffectManager* Effects() {
    return engine::ModuleRegistry::Contains<EffectManager>()
               ? engine::ModuleRegistry::GetInstance<EffectManager>()
               : nullptr;
}
}  // namespace

void Pawn::Init(ItemRarity rarity, int level, double health, double maxHealth, double attack,
                double defense, double attackSpeed, double crit, double critDamage, double hit,
                double dodge) {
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

bool Pawn::IsAlive() const {
    return engine::RoundHalfEven(_health) > 0;
}

engine::Vec2 Pawn::MapPosition() const {
    return PositionOf(card);
}

void Pawn::TakeDamage(double damage, std::optional<engine::Vec3> pos) {
    const double d = engine::RoundHalfEven(damage);
    SetHealth(std::max(0.0, _health - d));
    if (!card) return;
    card->PlayEffect("OnHit", pos);
    if (EffectManager* effects = Effects())
        effects->PlayDamageText(engine::ToText(d), card->GetNode(), card->CardPosition,
                                static_cast<float>(d / MaxHealth()));
}

void Pawn::Heal(double value) {
    const double h = engine::RoundHalfEven(value);
    SetHealth(std::min(MaxHealth(), _health + h));
    if (!card) return;
    if (EffectManager* effects = Effects())
        effects->PlayHealText(engine::ToText(h), card->GetNode(), card->CardPosition,
                              static_cast<float>(h / MaxHealth()));
}

void Pawn::AddWeapon(const WeaponData& weapon) {
    Weapon = weapon;
}

void Pawn::AddWeapon(const std::string& name, const std::string& effect, double damage,
                     ItemRarity rarity, const std::string& sprite, const std::string& soundPrefix) {
    WeaponData weapon;
    weapon.name = name;
    weapon.effect = effect;
    weapon.value = damage;
    weapon.rarity = rarity;
    weapon.soundPrefix = soundPrefix;
    Weapon = weapon;
    if (card) card->SetWeaponSpriteLoc(sprite);
}

void Pawn::RemoveWeapon() {
    if (card) card->SetWeaponSprite(engine::Sprite{});
    Weapon.reset();
}

void Enemy::Init(ItemRarity rarity, double health, double attack, double defense,
                 double attackSpeed, int level, const std::string& name, const std::string& sprite,
                 Card* onCard, bool isHide) {
    Pawn::Init(rarity, level, health, health, attack, defense, attackSpeed, 0, 0, 0, 0);
    IsHide = isHide;
    Name = name;
    card = onCard;
    spriteLoc = sprite;
}

void Enemy::RefreshValues() {
    if (card) card->Init(std::static_pointer_cast<Enemy>(shared_from_this()));
}

void Item::Init(ItemRarity rarity, int level, int value, const std::string& name,
                const std::string& effect, const std::string& sprite, Card* onCard) {
    Rarity = rarity;
    Level = level;
    Value = value;
    Name = name;
    Effect = effect;
    spriteLoc = sprite;
    card = onCard;
}

void Item::Init(ItemRarity rarity, int level, const std::string& stringValue,
                const std::string& name, const std::string& effect, const std::string& sprite,
                Card* onCard) {
    Rarity = rarity;
    Level = level;
    StringValue = stringValue;
    Name = name;
    Effect = effect;
    spriteLoc = sprite;
    card = onCard;
}

engine::Vec2 Item::MapPosition() const {
    return PositionOf(card);
}

void Weapon::Init(int value, const std::string& name, const std::string& effect,
                  const std::string& sprite, const std::string& soundPrefix, Card* onCard) {
    Damage = value;
    Name = name;
    Effect = effect;
    spriteLoc = sprite;
    SoundPrefix = soundPrefix;
    card = onCard;
}

engine::Vec2 Weapon::MapPosition() const {
    return PositionOf(card);
}

}  // namespace tarnel
