#pragma once
// What stands on a card: a fighting piece (the hero or an enemy), a board
// item or a weapon. The card refers to its entity and the entity to its card.
// Pawns are held by shared pointer (cards, the board, queued fight steps).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "combat/CombatComponent.h"
#include "combat/CombatData.h"
#include "engine/core/Math.h"
#include "model/Enums.h"

namespace tarnel {

class Card;
class FightArena;

class Pawn : public std::enable_shared_from_this<Pawn> {
  public:
    Pawn() = default;
    // A copy with its own stats, skills and timers, standing on no card and
    // fighting in no arena of its own: for fights played out aside.
    Pawn(const Pawn& other);
    Pawn& operator=(const Pawn&) = delete;
    virtual ~Pawn() = default;

    // Creates a fresh combat component and sets the base stats.
    void Init(ItemRarity rarity, int level, double health, double maxHealth, double attack,
              double defense, double attackSpeed, double crit, double critDamage, double hit,
              double dodge);

    double Health() const { return _health; }
    // Stores the value rounded (halves to even) and tells the arena.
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
    CombatStats* stats() { return combatComponent ? &combatComponent->stats : nullptr; }
    // Where this pawn fights: its own arena, else FightArena::Current().
    FightArena& Arena() const;
    void SetArena(FightArena* arena) { _arena = arena; }
    Stat& GetStat(StatType type) { return combatComponent->stats.GetStat(type); }

    // Takes the damage rounded, never below 0 health; `pos` places the hit effect.
    void TakeDamage(double damage, std::optional<engine::Vec3> pos = std::nullopt);
    // Heals the value rounded, up to the maximum; the outcome tells the amount asked for.
    void Heal(double value);
    // The weapon's number enters no stat.
    void AddWeapon(const WeaponData& weapon);
    void AddWeapon(const std::string& name, const std::string& effect, double damage,
                   ItemRarity rarity, const std::string& spriteLoc, const std::string& soundPrefix);
    void RemoveWeapon();

    std::string spriteLoc;
    // The held weapon's picture.
    std::string weaponSpriteLoc;
    // The board's: the rules never look at it, the board shows what the
    // pawn's arena is told.
    Card* card = nullptr;
    // Called when the pawn's frame work (its OnUpdate listeners, or its combat
    // component) may have come or gone, so the card showing it can rest while
    // there is none. A copy starts without one.
    std::function<void()> onUpdatesChanged;
    void NoteUpdatesChanged() const {
        if (onUpdatesChanged) onUpdatesChanged();
    }
    ItemRarity Rarity = ItemRarity::Common;
    int Level = 0;
    std::string Name;
    std::optional<WeaponData> Weapon;
    std::unique_ptr<CombatComponent> combatComponent;
    // Strikes left in the current exchange.
    int attackCount = 0;
    // This pawn opened the current exchange.
    bool isFirstHand = false;
    // Set when its kill was announced, so it is announced only once.
    bool isDeathNotified = false;

  protected:
    double Value(StatType type) const {
        return combatComponent ? combatComponent->stats.GetValue(type) : 0;
    }
    double _health = 0;
    FightArena* _arena = nullptr;
};

class Hero : public Pawn {
  public:
    // Stats from the arguments (crit, crit damage, hit and dodge 0), the
    // permanent bonuses and the equipment of the record's loadout
    // (HeroLoadout), and the base regeneration skill. `weaponString` is not used.
    void Init(ItemRarity rarity, int level, double health, double maxHealth, double attack,
              double defense, double attackSpeed, const std::string& name,
              const std::string& spriteLoc, const std::string& effect,
              const std::string& weaponString, Card* card);
    // Reapplies the player's permanent bonus attributes (source -2).
    void UpdateAddAttribute();
    // Reapplies what the worn pieces give: attributes under their item type,
    // skills under their slot. At `isInit` the health comes from the
    // loadout, otherwise it keeps its share of the maximum.
    void UpdateEquipments(bool isInit);

    std::string Effect;

    static constexpr int32_t kBaseHealSkillId = 10000;
    static constexpr int32_t kBaseSkillSource = -1;
    static constexpr int32_t kAddAttributeSource = -2;
};

class Enemy : public Pawn {
  public:
    void Init(ItemRarity rarity, double health, double attack, double defense, double attackSpeed,
              int level, const std::string& name, const std::string& spriteLoc, Card* card,
              bool isHide);
    // Has the enemy shown anew (a Refresh outcome).
    void RefreshValues();

    bool IsHide = false;
};

class Item {
  public:
    void Init(ItemRarity rarity, int level, int value, const std::string& name,
              const std::string& effect, const std::string& spriteLoc, Card* card);
    void Init(ItemRarity rarity, int level, const std::string& stringValue, const std::string& name,
              const std::string& effect, const std::string& spriteLoc, Card* card);

    std::string spriteLoc;
    Card* card = nullptr;
    ItemRarity Rarity = ItemRarity::Common;
    int Level = 0;
    int Value = 0;
    // For a dropped piece of equipment: the uid of its owned-item record.
    std::string StringValue;
    std::string Name;
    std::string Effect;
};

class Weapon {
  public:
    void Init(int value, const std::string& name, const std::string& effect,
              const std::string& spriteLoc, const std::string& soundPrefix, Card* card);

    std::string spriteLoc;
    Card* card = nullptr;
    int Damage = 0;
    std::string Name;
    std::string Effect;
    std::string SoundPrefix;
};

}  // namespace tarnel
