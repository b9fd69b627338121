/*
 * Fills combat rows from JSON objects, one overload per row type, so the type of the row passed
 * picks the fields read. A member without a line here keeps the value the row came with, so a new
 * column needs both.
 */
#include "combat/CombatData.h"

#include "model/GameConfigFields.h"

namespace tarnel {

void ReadRow(const engine::JsonValue& j, HeroData& row) {
    ReadField(j, "id", row.id);
    ReadField(j, "rarity", row.rarity);
    ReadField(j, "maxHealth", row.maxHealth);
    // The upgrade lookups of CombatDataManager leave this number as read, while they overwrite
    // maxHealth, attack and defense.
    ReadField(j, "health", row.health);
    ReadField(j, "attack", row.attack);
    ReadField(j, "defense", row.defense);
    ReadField(j, "name", row.name);
    ReadField(j, "sprite", row.sprite);
    ReadField(j, "weapon", row.weapon);
    ReadField(j, "effect", row.effect);
    ReadField(j, "description", row.description);
    ReadField(j, "upgradeCosts", row.upgradeCosts);
    ReadField(j, "weaponFilter", row.weaponFilter);
    ReadField(j, "itemFilter", row.itemFilter);
    ReadField(j, "nextUpgradeCost", row.nextUpgradeCost);
    ReadField(j, "precedence", row.precedence);
}

void ReadRow(const engine::JsonValue& j, EnemyData& row) {
    ReadField(j, "id", row.id);
    ReadField(j, "health", row.health);
    ReadField(j, "attack", row.attack);
    ReadField(j, "defense", row.defense);
    ReadField(j, "name", row.name);
    ReadField(j, "rarity", row.rarity);
    ReadField(j, "level", row.level);
    ReadField(j, "sprite", row.sprite);
    ReadField(j, "is_hide", row.is_hide);
}

void ReadRow(const engine::JsonValue& j, ItemData& row) {
    ReadField(j, "id", row.id);
    ReadField(j, "name", row.name);
    ReadField(j, "value", row.value);
    ReadField(j, "effect", row.effect);
    // A plain number, not an ItemRarity as in the other rows; the unfiltered random draw compares
    // it with 0.
    ReadField(j, "rarity", row.rarity);
    ReadField(j, "sprite", row.sprite);
    ReadField(j, "desc", row.desc);
}

void ReadRow(const engine::JsonValue& j, EnemyItemRarity& row) {
    ReadField(j, "rarity", row.rarity);
    // Gates the weight: with 5 here, GetWeight gives 0 for enemy level 4 and the row's weight from
    // level 5 on.
    ReadField(j, "appear_level", row.appear_level);
    ReadField(j, "weight", row.weight);
}

void ReadRow(const engine::JsonValue& j, WeaponData& row) {
    ReadField(j, "id", row.id);
    ReadField(j, "name", row.name);
    ReadField(j, "value", row.value);
    ReadField(j, "valueDeviance", row.valueDeviance);
    ReadField(j, "effect", row.effect);
    ReadField(j, "rarity", row.rarity);
    ReadField(j, "sprite", row.sprite);
    ReadField(j, "soundPrefix", row.soundPrefix);
}

}  // namespace tarnel
