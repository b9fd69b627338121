/*
 * Keeps a pawn's health and weapon and reports changes to the arena it fights in. Stats live in
 * the combat component, which Pawn::Init creates, so the maximum reads 0 until then. Damage and
 * healing both pass through SetHealth, so a Health outcome goes out before the Damage or Heal one.
 * Items and weapons lying on cards are plain records that tell no arena.
 */
#include "combat/Pawn.h"

#include "combat/FightArena.h"

namespace tarnel {

// The component is copied with `this`, so it is bound to the new pawn and not to the original.
// Health is copied straight into the field, bypassing SetHealth, so making a copy tells no arena.
// The card, arena and update callback keep their null defaults.
Pawn::Pawn(const Pawn& other)
    : std::enable_shared_from_this<Pawn>(),
      spriteLoc(other.spriteLoc),
      weaponSpriteLoc(other.weaponSpriteLoc),
      Rarity(other.Rarity),
      Level(other.Level),
      Name(other.Name),
      Weapon(other.Weapon),
      combatComponent(other.combatComponent
                          ? std::make_unique<CombatComponent>(*other.combatComponent, this)
                          : nullptr),
      attackCount(other.attackCount),
      isFirstHand(other.isFirstHand),
      isDeathNotified(other.isDeathNotified),
      _health(other._health) {}

FightArena& Pawn::Arena() const {
    return _arena ? *_arena : FightArena::Current();
}

void Pawn::Init(ItemRarity rarity, int level, double health, double maxHealth, double attack,
                double defense, double attackSpeed, double crit, double critDamage, double hit,
                double dodge) {
    Rarity = rarity;
    Level = level;
    // Replaces any earlier component, so modifiers and skills from before a second Init are gone
    // and must be granted again.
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
    NoteUpdatesChanged();
}

// Sets no bounds: callers clamp to 0 or to the maximum. Halves go to the even neighbour, so 2.5 is
// stored as 2 and 3.5 as 4.
void Pawn::SetHealth(double value) {
    _health = engine::RoundHalfEven(value);
    Arena().Tell({.kind = FightOutcomeKind::Health, .actor = this, .amount = _health});
}

bool Pawn::IsAlive() const {
    return engine::RoundHalfEven(_health) > 0;
}

void Pawn::TakeDamage(double damage, std::optional<engine::Vec3> pos) {
    const double d = engine::RoundHalfEven(damage);
    const double before = _health;
    // With health 5 and damage 12 the health stops at 0, and the outcome carries amount 12 but
    // lost 5. `before` has to be read ahead of this call for that difference.
    SetHealth(std::max(0.0, _health - d));
    Arena().Tell({.kind = FightOutcomeKind::Damage,
                  .actor = this,
                  .amount = d,
                  .lost = before - _health,
                  .at = pos.value_or(engine::Vec3{}),
                  .hasAt = pos.has_value()});
}

void Pawn::Heal(double value) {
    const double h = engine::RoundHalfEven(value);
    // Health 95 of 100 healed by 10 stops at 100, while the outcome still says 10.
    SetHealth(std::min(MaxHealth(), _health + h));
    Arena().Tell({.kind = FightOutcomeKind::Heal, .actor = this, .amount = h});
}

void Pawn::AddWeapon(const WeaponData& weapon) {
    // Stores the data only: the picture stays as it was and no outcome is told, unlike the
    // overload below.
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
    weaponSpriteLoc = sprite;
    Arena().Tell({.kind = FightOutcomeKind::Weapon, .actor = this});
}

void Pawn::RemoveWeapon() {
    weaponSpriteLoc.clear();
    // Told between the two steps: the picture is already empty, but Weapon still holds the old
    // data while the arena handles the outcome.
    Arena().Tell({.kind = FightOutcomeKind::Weapon, .actor = this});
    Weapon.reset();
}

void Enemy::Init(ItemRarity rarity, double health, double attack, double defense,
                 double attackSpeed, int level, const std::string& name, const std::string& sprite,
                 Card* onCard, bool isHide) {
    // The one health value serves as both current and maximum, so an enemy starts unhurt.
    Pawn::Init(rarity, level, health, health, attack, defense, attackSpeed, 0, 0, 0, 0);
    IsHide = isHide;
    Name = name;
    card = onCard;
    spriteLoc = sprite;
}

void Enemy::RefreshValues() {
    Arena().Tell({.kind = FightOutcomeKind::Refresh, .actor = this});
}

void Item::Init(ItemRarity rarity, int level, int value, const std::string& name,
                const std::string& effect, const std::string& sprite, Card* onCard) {
    Rarity = rarity;
    Level = level;
    // Sets the number and leaves StringValue alone; the overload taking a string does the reverse.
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

void Weapon::Init(int value, const std::string& name, const std::string& effect,
                  const std::string& sprite, const std::string& soundPrefix, Card* onCard) {
    Damage = value;
    Name = name;
    Effect = effect;
    spriteLoc = sprite;
    SoundPrefix = soundPrefix;
    card = onCard;
}

}  // namespace tarnel
