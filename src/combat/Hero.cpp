/*
 * Builds a hero's numbers in layers over the base stats: the loadout's permanent bonuses, then the
 * worn pieces, then the base skill. Modifiers carry source numbers, so a layer can be stripped by
 * source and laid again. The loadout is reached through one process-wide pointer; while it is null
 * the hero keeps only its base stats and base skill.
 */
#include <cmath>

#include "combat/FightArena.h"
#include "combat/HeroLoadout.h"
#include "combat/Pawn.h"

namespace tarnel {

namespace {
// Held but not owned: Install swaps the pointer and deletes nothing, so a loadout must outlive its
// use here.
const HeroLoadout* installedLoadout = nullptr;
}  // namespace

const HeroLoadout* HeroLoadout::Current() {
    return installedLoadout;
}

void HeroLoadout::Install(const HeroLoadout* loadout) {
    installedLoadout = loadout;
}

void Hero::Init(ItemRarity rarity, int level, double health, double maxHealth, double attack,
                double defense, double attackSpeed, const std::string& name,
                const std::string& sprite, const std::string& effect,
                const std::string& /*weaponString*/, Card* onCard) {
    // Comes first because it creates the combat component the lines below write to.
    Pawn::Init(rarity, level, health, maxHealth, attack, defense, attackSpeed, 0, 0, 0, 0);
    combatComponent->stats.InitStateBaseValue(StatType::Golden, 100);
    combatComponent->stats.InitStateBaseValue(StatType::DropEquipmentPercent, 100);
    Effect = effect;
    Name = name;
    card = onCard;
    spriteLoc = sprite;
    // Bonuses go in before the equipment, whose health step caps at a maximum that must already
    // include them.
    UpdateAddAttribute();
    UpdateEquipments(true);
    combatComponent->AddSkillModifier(kBaseHealSkillId, 1, kBaseSkillSource);
}

void Hero::UpdateAddAttribute() {
    CombatStats& stats = combatComponent->stats;
    stats.RemoveSource(kAddAttributeSource);
    const HeroLoadout* loadout = HeroLoadout::Current();
    if (!loadout) return;
    const std::vector<double> bonuses = loadout->Bonuses();
    for (size_t i = 0; i < bonuses.size(); ++i)
        stats.AddValue(static_cast<StatType>(i), bonuses[i], kAddAttributeSource);
}

void Hero::UpdateEquipments(bool isInit) {
    const double oldHealth = Health();
    const double oldMaxHealth = MaxHealth();
    const HeroLoadout* loadout = HeroLoadout::Current();
    CombatStats& stats = combatComponent->stats;
    for (int32_t slot = 0; slot < static_cast<int32_t>(ItemType::EquipmentSlotCount); ++slot) {
        // Stripping comes before the test for a piece, so a slot emptied since the last call loses
        // its skills.
        stats.RemoveSource(slot);
        combatComponent->RemoveSkillModifier(slot);
        const std::optional<WornPiece> piece = loadout ? loadout->Worn(slot) : std::nullopt;
        if (!piece) continue;
        for (const auto& [type, value] : piece->attributes)
            stats.AddValue(type, value, static_cast<int32_t>(piece->type));
        for (int32_t skillId : piece->skills)
            combatComponent->AddSkillModifier(skillId, piece->level, slot);
    }
    // MaxHealth() now counts the new pieces, while the old pair was read before any stripping.
    // Health 33 of 100 under a new maximum of 150 gives 49.5, cut to 49.
    double health;
    if (isInit)
        health = std::min(MaxHealth(),
                          (loadout ? loadout->KeptHealth() : std::nullopt).value_or(oldHealth));
    else if (oldMaxHealth > 0)
        health = std::trunc(oldHealth * MaxHealth() / oldMaxHealth);
    else
        // Nothing to scale by: the health is kept, within the new maximum.
        health = std::min(MaxHealth(), oldHealth);
    SetHealth(health);
    Arena().Tell({.kind = FightOutcomeKind::Refresh, .actor = this});
}

}  // namespace tarnel
