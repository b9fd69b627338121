/*
 * Chooses what each card holds and builds the hero, item or enemy from the combat tables and the
 * player record. InitializeMap places the hero and the loot kept in the record, and passes the
 * remaining cards to GenerateCard, which counts cards to force a mine and otherwise draws loot, a
 * chest or an enemy. The creators end alike: an entity is initialised with its card, then given to
 * the card. New loot takes a detour, because the record must add it first; the card is filled when
 * that task resumes. Draws come from the global random generator, so their order matters.
 */
#include "board/MapInitializerManager.h"

#include <algorithm>
#include <cmath>

#include "board/Card.h"
#include "board/GameUtils.h"
#include "board/MapManager.h"
#include "combat/CombatDataManager.h"
#include "combat/Pawn.h"
#include "combat/RollManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "model/LocalizationUtils.h"
#include "player/GameDataManager.h"
#include "player/ItemManager.h"
#include "ui/TextCache.h"

namespace tarnel {

namespace {
CombatDataManager& Tables() {
    auto* tables = engine::ModuleRegistry::TryGetInstance<CombatDataManager>();
    if (!tables) throw std::runtime_error("map generation needs the combat tables");
    return *tables;
}

// The layer that enemy numbers are computed from; without a record it is 1.
int EnemyLevel() {
    const GameUserData* record = GameDataManager::LiveRecord();
    return record ? record->enemy_level : 1;
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double RoundHalfEven(double v) {
    return engine::RoundHalfEven(v);
}

// An enemy's name: its rarity's word before its kind's, made once per pair.
const std::string& EnemyName(const std::string& kind, ItemRarity rarity) {
    static ui::TextPerNameAndValue<ItemRarity, static_cast<size_t>(ItemRarity::Mythic) + 1> names(
        [](const std::string& k, ItemRarity r) {
            return LocalizationUtils::GetEnemyItemRarityDisplayName(r) + k;
        });
    return names(kind, rarity);
}

// The room, and its cards with it, may be gone by the time new loot is made.
bool CardAlive(const engine::NodeHandle& node) {
    return node.Get() != nullptr;
}
}  // namespace

void MapInitializerManager::InitializeMap(MapManager& board, const std::shared_ptr<Hero>& hero,
                                          int /*tier*/) {
    GameUserData* record = GameDataManager::LiveRecord();
    if (record && record->health <= 0) {
        // The run ended in death: the hero is set up for the death window only.
        for (Card* card : board.GetCards()) {
            if (card->IsHeroCard) {
                card->GetNode()->SetActive(true);
                InitHero(hero, card);
            }
            card->GetNode()->SetActive(false);
        }
        // Leaves before the loot step, so the record's drop items stay untouched and no card is
        // generated.
        return;
    }
    ItemUserDataList boardLoot;
    if (record) {
        // Items with a group are erased from the record itself, not just left off this board.
        std::erase_if(record->drop_items, [](const auto& item) { return !item->group.empty(); });
        // A copy of the list, so the iterator below stays valid even if the record's own list
        // changes while cards are being filled.
        boardLoot = record->drop_items;
    }
    // Loot goes to the non-hero cards in board order. With 3 items and 8 such cards, the first 3
    // get loot and the other 5 are generated; items beyond the last card are not placed.
    auto nextLoot = boardLoot.begin();
    for (Card* card : board.GetCards()) {
        card->GetNode()->SetActive(true);
        card->CardPosition = card->GetNode()->WorldPosition();
        if (card->IsHeroCard)
            InitHero(hero, card);
        else if (nextLoot != boardLoot.end())
            CreateDropItem(card, card->MapPosition, **nextLoot++);
        else
            GenerateCard(board, card, card->MapPosition);
    }
}

void MapInitializerManager::InitHero(const std::shared_ptr<Hero>& hero, Card* card) {
    const HeroData row = Tables().GetHeroWithUpgradesByPrecedence(0);
    const GameUserData* record = GameDataManager::LiveRecord();
    const int level = record ? record->level : 1;
    // Current health and level carry over from the record, while maximum health, attack and
    // defense come from the upgraded table row. Without a record the hero starts at level 1 with
    // the row's health.
    const double health = record ? record->health : row.health;
    hero->Init(row.rarity, level, health, row.maxHealth, row.attack, row.defense, 0, row.name,
               row.sprite, row.effect, row.weapon, card);
    // The record follows the hero's health as its card shows it.
    card->OnHealthUpdateAction = [](OptionalDouble, OptionalDouble) {
        // Looked up at each update instead of captured, so an update that comes when the module is
        // not there does nothing.
        if (auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>())
            data->UpdateHealthData();
    };
    card->Init(hero);
}

void MapInitializerManager::GenerateCard(const MapManager& board, Card* cardOnMap,
                                         engine::Vec2 mapPosition) {
    ++createCardIndex;
    // While a mine lies on the board the distance is held at 15, below both limits, so no second
    // one is forced. If the last card made beside it was number 100, card 101 counts 16 and card
    // 115 counts 30, which forces the next mine. Development builds already force it at 16, on
    // card 101.
    if (board.GetItemEffectCard("Mine")) createMineIndex = createCardIndex - 15;
    const int sinceMine = createCardIndex - createMineIndex;
    // Both counters start at 0 and InitializeMap does not reset them, so the count runs on from
    // room to room. With no mine about, the 30th card is the first forced one, or the 16th in
    // development builds.
    if (sinceMine > 29 || (GameUtils::IsDevelopmentBuild && sinceMine >= 16)) {
        createMineIndex = createCardIndex;
        CreateItem(cardOnMap, mapPosition, "Mine");
        return;
    }
    // Draws 0 to 99: 0 to 6 is loot (7 in 100), 7 to 21 a chest (15 in 100), and the other 78 an
    // enemy.
    const int r = engine::Random::Global().Range(0, 100);
    if (r <= 6)
        CreateDropItem(cardOnMap, mapPosition, kDropItemId);
    else if (r <= 21)
        CreateItem(cardOnMap, mapPosition, "Chest");
    else
        CreateEnemy(cardOnMap, mapPosition);
}

void MapInitializerManager::CreateItem(Card* cardOnMap, engine::Vec2,
                                       const std::string& effectName) {
    CombatDataManager& tables = Tables();
    // The active hero's item filter takes part in the lookup, so the row can differ between heroes
    // for the same effect name.
    const ItemData& row =
        tables.GetItemByEffect(effectName, tables.GetCurrentActiveHero().itemFilter);
    auto item = std::make_shared<Item>();
    item->Init(ItemRarity::Common, row.value, 0, row.name, row.effect, row.sprite, cardOnMap);
    cardOnMap->Init(item);
}

void MapInitializerManager::CreateCoin(Card* cardOnMap, engine::Vec2, int coinAmount) {
    const ItemData& row = Tables().GetCoin(coinAmount);
    auto item = std::make_shared<Item>();
    // The row's value goes in third place with 0 in second, the reverse of CreateItem. A dropped
    // item passes its level and uid in these two places.
    item->Init(ItemRarity::Common, 0, row.value, row.name, row.effect, row.sprite, cardOnMap);
    cardOnMap->Init(item);
}

void MapInitializerManager::CreateChoseSkill(Card* cardOnMap, engine::Vec2, int amount) {
    const ItemData& row = Tables().GetChoseSkill(amount);
    auto item = std::make_shared<Item>();
    item->Init(ItemRarity::Common, 0, row.value, row.name, row.effect, row.sprite, cardOnMap);
    cardOnMap->Init(item);
}

void MapInitializerManager::CreateDropItem(Card* cardOnMap, engine::Vec2,
                                           const ItemUserData& itemUserData) {
    auto* items = engine::ModuleRegistry::TryGetInstance<ItemManager>();
    const ItemProductData* product =
        items ? items->GetItemProductData(itemUserData.item_id) : nullptr;
    // A missing ItemManager and an unknown item id both end here, before the card is touched.
    if (!product)
        throw std::runtime_error("no catalogue entry for item " +
                                 std::to_string(itemUserData.item_id));
    auto item = std::make_shared<Item>();
    // The uid ties the card's item to its entry in the record.
    item->Init(product->rarity, itemUserData.level, itemUserData.uid, product->DisplayName(),
               "DropItem", product->sprite, cardOnMap);
    cardOnMap->Init(item);
}

void MapInitializerManager::CreateDropItem(Card* cardOnMap, engine::Vec2 mapPosition, int item_id) {
    // Nobody waits for the task: the caller goes on, and the card may be filled only later.
    PlaceNewDropItem(cardOnMap, mapPosition, item_id).Forget();
}

engine::Task<void> MapInitializerManager::PlaceNewDropItem(Card* cardOnMap,
                                                           engine::Vec2 mapPosition, int item_id) {
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    if (!data) throw std::runtime_error("new loot needs the player record");
    // Taken before the wait, while the card surely exists. Afterwards cardOnMap may point to a
    // destroyed card, so the handle has to be asked before the pointer is used.
    const engine::NodeHandle node = cardOnMap->GetNode()->Handle();
    GameDataManager::DroppedItem dropped = co_await data->DropNewItem(item_id);
    // With the card gone or no item returned, nothing is placed. The position and id are held by
    // value, so they outlast the wait.
    if (CardAlive(node) && dropped.item) CreateDropItem(cardOnMap, mapPosition, *dropped.item);
}

void MapInitializerManager::CreateDropEquipment(Card* cardOnMap, engine::Vec2 mapPosition,
                                                ItemRarity rarity) {
    PlaceNewDropEquipment(cardOnMap, mapPosition, rarity).Forget();
}

engine::Task<void> MapInitializerManager::PlaceNewDropEquipment(Card* cardOnMap,
                                                                engine::Vec2 mapPosition,
                                                                ItemRarity rarity) {
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    if (!data) throw std::runtime_error("new loot needs the player record");
    const engine::NodeHandle node = cardOnMap->GetNode()->Handle();
    // Follows the same order as PlaceNewDropItem: handle first, then the wait, then the check, and
    // only then the card.
    std::shared_ptr<ItemUserData> item =
        co_await data->DropNewEquipment(static_cast<int32_t>(rarity));
    if (CardAlive(node) && item) CreateDropItem(cardOnMap, mapPosition, *item);
}

void MapInitializerManager::CreateDropLoot(const MapManager& board, Card* cardOnMap,
                                           engine::Vec2 mapPosition, int /*level*/,
                                           ItemRarity rarity) {
    const int r = engine::Random::Global().Range(0, 100);
    const int base = GetDropEequipmentPercent(rarity);
    if (engine::Log::Tracing()) engine::Log::Trace("Before dropPercent:" + std::to_string(base));
    // The hero's stat is a percentage applied to the base chance; 100, used when there is no hero,
    // leaves it unchanged.
    const double stat = board.Hero ? board.Hero->DropEquipmentPercent() : 100;
    const int p = static_cast<int>(RoundHalfEven(stat * 0.01 * base));
    if (engine::Log::Tracing()) engine::Log::Trace("After dropPercent:" + std::to_string(p));
    // r runs from 0 to 99 and the comparison includes p + 1, so equipment falls in p + 2 of 100
    // cases. A Rare enemy has base 50; with a stat of 120, p is 60 and the chance is 62 in 100.
    // Otherwise the card gets 3 to 5 coins, as the upper bound 6 is excluded.
    if (r <= p + 1)
        CreateDropEquipment(cardOnMap, mapPosition, rarity);
    else
        CreateCoin(cardOnMap, mapPosition, engine::Random::Global().Range(3, 6));
}

void MapInitializerManager::CreateEnemy(Card* cardOnMap, engine::Vec2) {
    const int L = EnemyLevel();
    CombatDataManager& tables = Tables();
    // Weights depend on the layer, so the mix of rarities shifts with it. The kind of enemy is
    // drawn separately below.
    auto rarity = RollManager::Instance()->Roll(
        tables.enemyItemRarityList, [L](const EnemyItemRarity& row) { return row.GetWeight(L); });
    if (!rarity) throw std::runtime_error("no enemy rarity appears at layer " + std::to_string(L));
    const std::optional<EnemyData> row = tables.GetRandomEnemyByLevel(L);
    if (!row) throw std::runtime_error("the enemy table is empty");
    const ItemRarity r = rarity->rarity;
    const EnemyStats base = GetBaseStats(L);
    // The shares are drawn before the attack speed; swapping the two would give other enemies from
    // the same random sequence.
    const std::array<float, 3> share = SplitUndulate(GetUndulate(L, r));
    const int attackSpeed = GenerateEnemyAttackSpeed(r, L);
    // Shares are percentage points on the base, and the extra health is added afterwards, so
    // variation does not scale it. A Common enemy at layer 1 has base 120; a health share of -20
    // gives 120 * 80 * 0.01 = 96, with no extra health below layer 10.
    const double health =
        RoundHalfEven(base.health * (share[0] + 100) * 0.01 + GetExtraHealth(L, r));
    const double attack = RoundHalfEven(base.attack * (share[1] + 100) * 0.01);
    const double defense = RoundHalfEven(base.defense * (share[2] + 100) * 0.01);
    auto enemy = std::make_shared<Enemy>();
    enemy->Init(r, health, attack, defense, attackSpeed, L, EnemyName(row->name, r), row->sprite,
                cardOnMap, row->is_hide);
    cardOnMap->Init(enemy);
}

MapInitializerManager::EnemyStats MapInitializerManager::GetBaseStats(int L) {
    // Each extra term starts at its threshold layer and grows from there.
    auto layered = [L](int perLayer, const std::array<int, 5>& extra) {
        constexpr std::array<int, 5> threshold{15, 30, 50, 75, 100};
        double sum = perLayer * L;
        // The integer division makes a term zero below its threshold, which also cancels the
        // negative last factor. Health at layer 30: 3600 from the layer, 120 * 2 * 16 = 3840 from
        // threshold 15 and 145 * 1 * 1 from threshold 30, together 7585.
        for (size_t i = 0; i < threshold.size(); ++i)
            sum += extra[i] * (L / threshold[i]) * (L - threshold[i] + 1);
        return sum;
    };
    EnemyStats s{layered(120, {120, 145, 180, 240, 336}), layered(60, {12, 15, 18, 24, 34}),
                 layered(30, {6, 7, 10, 12, 17})};
    // The factor is exactly 1 at layer 5, so it sets in without a jump. At layer 15 health is
    // doubled and attack and defense are multiplied by 1.7.
    if (L >= 5) {
        s.health *= (L - 5) * 0.1 + 1;
        s.attack *= (L - 5) * 0.07 + 1;
        s.defense *= (L - 5) * 0.07 + 1;
    }
    return s;
}

std::array<float, 3> MapInitializerManager::SplitUndulate(int undulate) {
    auto& random = engine::Random::Global();
    auto draw = [&random](float rest) {
        // Draws on the absolute value and puts the sign back, so a negative total is split like a
        // positive one and no share has the opposite sign.
        return std::copysign(random.RangeInclusive(0, std::abs(rest)), rest);
    };
    const int k = random.Range(0, 3);
    const float total = static_cast<float>(undulate);
    const float first = draw(total);
    const float second = draw(total - first);
    // The remainder, not a third draw, so the shares add up to the total. For -20, draws of -12
    // and -3 leave -5; with k = 1 attack gets -12, defense -3 and health -5.
    const float third = total - first - second;
    // k fixes which share is drawn first: health, attack, defense in turn.
    std::array<float, 3> shares{};
    shares[k] = first;
    shares[(k + 1) % 3] = second;
    shares[(k + 2) % 3] = third;
    return shares;
}

int MapInitializerManager::GetDropEequipmentPercent(ItemRarity rarity) {
    switch (rarity) {
        case ItemRarity::Common:
            return 10;
        case ItemRarity::Uncommon:
            return 15;
        case ItemRarity::Rare:
            return 50;
        case ItemRarity::Epic:
            return 80;
        case ItemRarity::Legendary:
        case ItemRarity::Mythic:
            return 100;
    }
    // A value outside the listed rarities adds no base chance.
    return 0;
}

int MapInitializerManager::GetUndulate(int /*enemyLevel*/, ItemRarity rarity) {
    // Range leaves out its upper bound, so 1 is added to make both ends possible.
    auto between = [](int low, int high) { return engine::Random::Global().Range(low, high + 1); };
    switch (rarity) {
        case ItemRarity::Common:
            return between(-30, -10);
        case ItemRarity::Uncommon:
            return between(-10, 10);
        case ItemRarity::Rare:
            return between(30, 70);
        case ItemRarity::Epic:
            return between(100, 200);
        case ItemRarity::Legendary:
            return between(350, 499);
        default:
            return 0;
    }
}

double MapInitializerManager::GetExtraHealth(int L, ItemRarity rarity) {
    if (L < 10) return 0;
    // Zero up to layer 14, so layers 10 to 14 get only the part linear in L. At layer 15 it is 1,
    // and a Rare enemy gets 900 + 120 = 1020; at layer 30 it is 16 * 2 = 32, giving 1800 + 3840 =
    // 5640.
    const int a = (L - 14) * (L / 15);
    switch (rarity) {
        case ItemRarity::Common:
        case ItemRarity::Uncommon:
            return 30 * L + 60 * a;
        case ItemRarity::Rare:
            return 60 * L + 120 * a;
        case ItemRarity::Epic:
            return 90 * L + 180 * a;
        case ItemRarity::Legendary:
            return 150 * L + 300 * a;
        default:
            return 0;
    }
}

int MapInitializerManager::GetAttackSpeedUndulate(ItemRarity rarity) {
    auto between = [](int low, int high) { return engine::Random::Global().Range(low, high + 1); };
    switch (rarity) {
        case ItemRarity::Common:
            // Fixed, without a draw, unlike the four rarities below.
            return -10;
        case ItemRarity::Uncommon:
            return between(-12, 12);
        case ItemRarity::Rare:
            return between(-15, 15);
        case ItemRarity::Epic:
            return between(-20, 20);
        case ItemRarity::Legendary:
            return between(-10, 40);
        default:
            return 0;
    }
}

int MapInitializerManager::GenerateEnemyAttackSpeed(ItemRarity rarity, int level) {
    int base = 0;
    switch (rarity) {
        case ItemRarity::Common:
            base = 120;
            break;
        case ItemRarity::Uncommon:
            base = 180;
            break;
        case ItemRarity::Rare:
            base = 250;
            break;
        case ItemRarity::Epic:
            base = 330;
            break;
        case ItemRarity::Legendary:
            base = 460;
            break;
        default:
            // Returns before the variation is drawn, so these rarities get speed 0 and use up no
            // random number.
            return 0;
    }
    const int u = GetAttackSpeedUndulate(rarity);
    // The variation scales the layer part and the base together. Rare at layer 10 is 120 + 250 =
    // 370; a variation of -10 makes it 333.
    return static_cast<int>(RoundHalfEven((12 * level + base) * (u + 100) * 0.01));
}

}  // namespace tarnel
