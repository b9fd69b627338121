/*
 * Copies the combat tables out of the game configuration and answers queries on those copies, so
 * LoadData has to run before the lookups. Lookups of one row share a helper that throws unless
 * exactly one row matches. Heroes and weapons are handed out as copies, heroes with their upgraded
 * numbers filled in. Item lookups return references into the table instead, and requests for coins
 * or skill picks write the amount into the row they return.
 */
#include "combat/CombatDataManager.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "combat/RollManager.h"
#include "combat/skills/SkillManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/ModuleRegistry.h"
#include "model/GameConfigDataManager.h"

namespace tarnel {

namespace {

// Whether the two are equal once each byte is lowered.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator form also compares lengths, so a prefix does not match. The bytes are
    // taken as unsigned char because std::tolower is undefined for most negative values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

// The one element of `rows` that `matches`; `what()` names the query in the
// error, made only then: items are looked up at every turn.
template <typename Rows, typename Match, typename Describe>
auto& Single(Rows& rows, Match matches, Describe what) {
    // Typed from front(), so a const table gives a const row and a mutable one a row the caller
    // may change.
    auto* found = static_cast<decltype(&rows.front())>(nullptr);
    for (auto& row : rows) {
        if (!matches(row)) continue;
        // The scan goes on past the first match to get here, so a duplicate in the content raises
        // an error instead of the earlier row winning.
        if (found) throw std::runtime_error("More than one row for " + what());
        found = &row;
    }
    if (!found) throw std::runtime_error("No row for " + what());
    return *found;
}

ItemData& RowWithEffect(std::vector<ItemData>& items, const std::string& effect) {
    return Single(
        items, [&](const ItemData& row) { return SameIgnoringCase(row.effect, effect); },
        [&] { return "item effect \"" + effect + "\""; });
}

}  // namespace

void CombatDataManager::OnDestroy() {
    Heroes.clear();
    Weapons.clear();
    Enemies.clear();
    Items.clear();
}

void CombatDataManager::LoadData() {
    auto* config = GameConfigDataManager::Instance();
    if (!config) return;  // the singleton wrote why
    Heroes = config->GetGameData<HeroData>("heroes");
    Enemies = config->GetGameData<EnemyData>("enemies");
    Items = config->GetGameData<ItemData>("items");
    enemyItemRarityList = config->GetGameData<EnemyItemRarity>("enemy_item_rarity");
    engine::Log::Info(
        engine::Format("Heroes:{0},Weapons:{1},Enemies:{2},Items:{3}",
                       static_cast<int>(Heroes.size()), static_cast<int>(Weapons.size()),
                       static_cast<int>(Enemies.size()), static_cast<int>(Items.size())));
}

std::vector<HeroData> CombatDataManager::GetHeroesByPrecedence() const {
    // Sorts a copy, since GetCurrentActiveHero depends on the table's own order; rows of equal
    // precedence stay in table order.
    std::vector<HeroData> heroes = Heroes;
    std::stable_sort(heroes.begin(), heroes.end(), [](const HeroData& a, const HeroData& b) {
        return a.precedence < b.precedence;
    });
    return heroes;
}

HeroData CombatDataManager::GetHeroWithUpgradesById(int32_t id) const {
    // A copy, so the numbers ApplyUpgrades writes do not reach the table.
    HeroData hero = Single(
        Heroes, [id](const HeroData& h) { return h.id == id; },
        [id] { return "hero id " + std::to_string(id); });
    return ApplyUpgrades(hero);
}

HeroData CombatDataManager::GetHeroWithUpgradesByPrecedence(int32_t precedence) const {
    HeroData hero = Single(
        Heroes, [precedence](const HeroData& h) { return h.precedence == precedence; },
        [precedence] { return "hero precedence " + std::to_string(precedence); });
    return ApplyUpgrades(hero);
}

HeroData& CombatDataManager::ApplyUpgrades(HeroData& hero) {
    hero.maxHealth = 800;
    hero.attack = 100;
    hero.defense = 50;
    return hero;
}

// Takes the first row in table order, whatever its precedence. The emptiness check is needed
// because front() on an empty vector is undefined.
const HeroData& CombatDataManager::GetCurrentActiveHero() const {
    if (Heroes.empty()) throw std::runtime_error("The hero table is empty");
    return Heroes.front();
}

int32_t CombatDataManager::GetMaxPrecidence() const {
    if (Heroes.empty()) throw std::runtime_error("The hero table is empty");
    return std::max_element(
               Heroes.begin(), Heroes.end(),
               [](const HeroData& a, const HeroData& b) { return a.precedence < b.precedence; })
        ->precedence;
}

std::optional<EnemyData> CombatDataManager::GetRandomEnemyByLevel(int32_t /*level*/) const {
    return RollManager::Instance()->Roll(Enemies, [](const EnemyData& e) { return e.GetWeight(); });
}

// Any effect but the exact word "random" ignores itemFilter and must match one row. The reference
// points into Items, so it is good only until the table is reloaded or cleared.
ItemData& CombatDataManager::GetItemByEffect(const std::string& effectName,
                                             const std::vector<std::string>& itemFilter) {
    if (effectName != "random") return RowWithEffect(Items, effectName);

    std::vector<ItemData*> candidates;
    for (ItemData& row : Items) {
        // A filter replaces the rarity test instead of adding to it: a row of rarity 0 can be
        // drawn if the filter names it, but not when the filter is empty. Names must match in case
        // too.
        const bool allowed = itemFilter.empty() ? row.rarity > 0
                                                : std::find(itemFilter.begin(), itemFilter.end(),
                                                            row.name) != itemFilter.end();
        if (allowed) candidates.push_back(&row);
    }
    if (candidates.empty()) {
        engine::Log::Warning("No items after filtering, make sure this is intended");
        return GetCoin(5);
    }
    return *candidates[engine::Random::Global().Range(0, static_cast<int>(candidates.size()))];
}

// Writes the amount into the one shared coin row: after GetCoin(5) and then GetCoin(20), both
// references read 20. Copy the row to keep an amount.
ItemData& CombatDataManager::GetCoin(int32_t coinAmount) {
    ItemData& row = RowWithEffect(Items, "coin");
    row.value = coinAmount;
    return row;
}

ItemData& CombatDataManager::GetChoseSkill(int32_t amount) {
    ItemData& row = RowWithEffect(Items, "skill");
    row.value = amount;
    return row;
}

std::optional<ItemData> CombatDataManager::GetSkill(const std::string& skillName) {
    // Without a SkillManager the list is empty, so "random" falls back to coins and a given name
    // is logged as unknown.
    auto* catalogue = engine::ModuleRegistry::TryGetInstance<SkillManager>();
    std::vector<SkillData*> skills = catalogue ? catalogue->GetSkills() : std::vector<SkillData*>{};
    if (skillName == "random") {
        if (skills.empty()) {
            engine::Log::Warning("No items after filtering, make sure this is intended");
            return GetCoin(5);
        }
        return std::nullopt;
    }
    const bool known = std::any_of(skills.begin(), skills.end(), [&](SkillData* s) {
        return SameIgnoringCase(s->name, skillName);
    });
    if (!known) engine::Log::Error("No skill named " + skillName);
    return std::nullopt;
}

WeaponData CombatDataManager::GetWeapon(const std::string& weaponName) const {
    return Single(
        Weapons, [&](const WeaponData& w) { return SameIgnoringCase(w.name, weaponName); },
        [&] { return "weapon \"" + weaponName + "\""; });
}

}  // namespace tarnel
