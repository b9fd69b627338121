#include <cmath>

#include "board/Card.h"
#include "combat/Pawn.h"
#include "engine/services/ModuleRegistry.h"
#include "player/GameDataManager.h"
#include "player/ItemManager.h"

namespace tarnel {

namespace {
const ItemUserData* OwnedItem(const GameUserData& record, const std::string& uid) {
    for (const auto& item : record.inventory_items)
        if (item && item->uid == uid) return item.get();
    return nullptr;
}

const ItemProductData* CatalogueEntry(int32_t itemId) {
    auto* items = engine::ModuleRegistry::TryGetInstance<ItemManager>();
    return items ? items->GetItemProductData(itemId) : nullptr;
}
}  // namespace

void Hero::Init(ItemRarity rarity, int level, double health, double maxHealth, double attack,
                double defense, double attackSpeed, const std::string& name,
                const std::string& sprite, const std::string& effect,
                const std::string& /*weaponString*/, Card* onCard) {
    Pawn::Init(rarity, level, health, maxHealth, attack, defense, attackSpeed, 0, 0, 0, 0);
    combatComponent->stats.InitStateBaseValue(StatType::Golden, 100);
    combatComponent->stats.InitStateBaseValue(StatType::DropEquipmentPercent, 100);
    Effect = effect;
    Name = name;
    card = onCard;
    spriteLoc = sprite;
    UpdateAddAttribute();
    UpdateEquipments(true);
    combatComponent->AddSkillModifier(kBaseHealSkillId, 1, kBaseSkillSource);
    if (card)
        card->OnHealthUpdateAction = [](OptionalDouble, OptionalDouble) {
            if (auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>())
                data->UpdateHealthData();
        };
}

void Hero::UpdateAddAttribute() {
    CombatStats& stats = combatComponent->stats;
    stats.RemoveSource(kAddAttributeSource);
    const GameUserData* record = GameDataManager::LiveRecord();
    if (!record) return;
    for (size_t i = 0; i < record->add_attrbutes.size(); ++i)
        stats.AddValue(static_cast<StatType>(i), record->add_attrbutes[i], kAddAttributeSource);
}

void Hero::UpdateEquipments(bool isInit) {
    const double oldHealth = Health();
    const double oldMaxHealth = MaxHealth();
    const GameUserData* record = GameDataManager::LiveRecord();
    CombatStats& stats = combatComponent->stats;
    for (int32_t slot = 0; slot < static_cast<int32_t>(EquipmentSlotCount); ++slot) {
        stats.RemoveSource(slot);
        combatComponent->RemoveSkillModifier(slot);
        const std::string uid = record ? record->equipment_slots[slot] : std::string();
        if (uid.empty()) continue;
        const ItemUserData* owned = OwnedItem(*record, uid);
        const ItemProductData* entry = owned ? CatalogueEntry(owned->item_id) : nullptr;
        if (!entry) continue;
        for (const EquipmentAttributeData& attribute :
             owned->attributes.value_or(std::vector<EquipmentAttributeData>{}))
            stats.AddValue(attribute.type, attribute.value, static_cast<int32_t>(entry->item_type));
        combatComponent->AddSkillModifier(entry->skill_id, owned->level, slot);
        for (int32_t skillId : owned->skill_ids)
            combatComponent->AddSkillModifier(skillId, owned->level, slot);
    }
    double health;
    if (isInit)
        health = std::min(MaxHealth(), record ? record->health : oldHealth);
    else if (oldMaxHealth > 0)
        health = std::trunc(oldHealth * MaxHealth() / oldMaxHealth);
    else
        // Nothing to scale by: the health is kept, within the new maximum.
        health = std::min(MaxHealth(), oldHealth);
    SetHealth(health);
    if (!card) return;
    card->SetHealth(Health(), MaxHealth());
    if (auto self = std::static_pointer_cast<Hero>(weak_from_this().lock())) card->Init(self);
}

}  // namespace tarnel
