// New items: equipment with a rolled rarity, attributes and skills; plain
// items by id; and the drops, chest offers and premium treasures built on them.
#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>

#include "combat/RollManager.h"
#include "combat/skills/SkillManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "player/GameDataManager.h"
#include "player/ItemId.h"
#include "player/RunStoryManager.h"

namespace tarnel {

namespace {

// Percent points either way: a rolled attribute lies between 85 and 115 percent of its base value.
constexpr int32_t AttributeVariation = 15;
// From Rare enemies on, drops are rolled as if the lucky level were at least this.
constexpr int32_t RareEnemyLuckyLevel = 5;
constexpr int32_t PremiumTreasureLevelBonus = 3;
constexpr int32_t ChestGroupSize = 3;
constexpr int32_t TestRarityDraws = 10000;

// A uniform integer in [min, max], both ends included.
int32_t Between(int32_t min, int32_t max) {
    // Range leaves out its upper bound, hence the added one; max must therefore stay below the
    // largest int32_t.
    return engine::Random::Global().Range(min, max + 1);
}

// The catalogue's equipment entries that `keep`, in catalogue order, without copying them.
template <typename Keep>
std::vector<const ItemProductData*> ProductsWhere(const ItemManager& items, Keep keep) {
    // The pointers lead into the catalogue's own list, so they hold only while that list is
    // unchanged; the callers here use them at once and keep just the id.
    std::vector<const ItemProductData*> products;
    for (const ItemProductData& entry : items.equipmentProductDatas)
        if (keep(entry)) products.push_back(&entry);
    return products;
}

// Epic enemies drop no Common pieces, Mythic ones nothing below Rare.
bool RowKeptForEnemy(const ItemRarityData& row, int32_t enemyRarity) {
    // The comparison is exact: an enemy of any rarity other than these two keeps every row.
    // CreateNewEquipment uses this test only for its trace count; its draw leaves the weighting to
    // GetWeight.
    if (enemyRarity == static_cast<int32_t>(ItemRarity::Epic))
        return row.rarity != ItemRarity::Common;
    if (enemyRarity == static_cast<int32_t>(ItemRarity::Mythic))
        return row.rarity >= ItemRarity::Rare;
    return true;
}

// Gives the item a new uid but no attributes, skills or group, and puts it in no list; the callers
// fill it in and store it.
std::shared_ptr<ItemUserData> NewItem(int32_t itemId, int32_t level) {
    auto item = std::make_shared<ItemUserData>();
    item->uid = NewItemId();
    item->item_id = itemId;
    item->count = 1;
    item->level = level;
    return item;
}

// The ten starting drops are level-1 Common pieces made by the same generation.
class GeneratedStartingEquipment : public IStartingEquipmentSource {
  public:
    // The module and the catalogue are held by reference and must outlive this object, while the
    // Common row is kept as a copy.
    GeneratedStartingEquipment(const GameDataManager& data, const ItemManager& items)
        : _data(data),
          _items(items),
          _common(items.GetItemRarityDataByRarity(ItemRarity::Common)) {}

    std::optional<int32_t> DrawCommonItemId(ItemType type) override {
        const auto pieces = ProductsWhere(_items, [type](const ItemProductData& e) {
            return e.rarity == ItemRarity::Common && e.item_type == type;
        });
        // RollIn returns a pointer to an element of `pieces`, which is itself a pointer; hence the
        // double dereference below, done while `pieces` still exists.
        const auto* drawn = RollManager::Instance()->RollIn(
            pieces, [](const ItemProductData* e) { return e->GetWeight(1); });
        if (!drawn) return std::nullopt;
        return (*drawn)->id;
    }
    std::vector<EquipmentAttributeData> GenerateCommonAttributes(int32_t level) override {
        return _data.GenerateEquipmentAttributes(level, _common);
    }
    std::vector<int32_t> GenerateCommonSkills(int32_t level) override {
        return _data.GenerateEquipmentSkills(level, _common);
    }

  private:
    const GameDataManager& _data;
    const ItemManager& _items;
    ItemRarityData _common;
};

}  // namespace

// The catalogue must be created first, because Items() throws without it. The last step replaces a
// starting equipment source that was set earlier.
void GameDataManager::InitItemModules() {
    engine::ModuleRegistry::CreateModule<ItemManager>();
    _randomAttributeDatas = RandomAttributeData::CreateList();
    _startingEquipment = std::make_shared<GeneratedStartingEquipment>(*this, Items());
}

// Throwing here lets callers use the reference without a check of their own.
const ItemManager& GameDataManager::Items() const {
    ItemManager* items = engine::ModuleRegistry::GetInstance<ItemManager>();
    if (!items) throw std::runtime_error("GameDataManager: the item catalogue is not running");
    return *items;
}

// Draws twice: first a rarity row, then a piece of that rarity. The same row then shapes the
// attributes and skills. The item is only returned; placing it among the drops is left to the
// caller.
std::shared_ptr<ItemUserData> GameDataManager::CreateNewEquipment(int32_t level, int32_t luckyLevel,
                                                                  int32_t enemyRarity) const {
    // A lucky level of 2 is rolled as 5 here, while 8 stays 8. Only this local value changes, not
    // the record.
    if (enemyRarity > static_cast<int32_t>(ItemRarity::Uncommon))
        luckyLevel = std::max(luckyLevel, RareEnemyLuckyLevel);
    const ItemManager& items = Items();
    const std::vector<ItemRarityData>& rows = items.rarityDataList;
    if (engine::Log::Tracing())
        engine::Log::Trace(engine::Format(
            "lucky_level:{0},rarityDataList.Count:{1}", luckyLevel,
            static_cast<int>(std::count_if(rows.begin(), rows.end(), [=](const ItemRarityData& r) {
                return RowKeptForEnemy(r, enemyRarity);
            }))));
    const ItemRarityData* row = RollManager::Instance()->RollIn(
        rows, [=](const ItemRarityData& r) { return r.GetWeight(luckyLevel, enemyRarity); });
    // Callers have to expect this null: DropNewEquipment passes it on, the chest offer skips it
    // and the premium treasures stay empty.
    if (!row) {
        engine::Log::Error("not rarityData");
        return nullptr;
    }
    // Filtering by rarity before the draw means the level weights choose only among pieces of the
    // rarity already drawn.
    const auto pieces =
        ProductsWhere(items, [=](const ItemProductData& e) { return e.rarity == row->rarity; });
    const auto* product = RollManager::Instance()->RollIn(
        pieces, [=](const ItemProductData* e) { return e->GetWeight(level); });
    if (!product)
        throw std::runtime_error("CreateNewEquipment: no catalogue entry of rarity " +
                                 EnumName(row->rarity));
    std::shared_ptr<ItemUserData> item = NewItem((*product)->id, level);
    item->attributes = GenerateEquipmentAttributes(level, *row);
    item->skill_ids = GenerateEquipmentSkills(level, *row);
    return item;
}

std::shared_ptr<ItemUserData> GameDataManager::CreateNewItem(int32_t itemId) const {
    if (!Items().GetItemProductData(itemId)) {
        engine::Log::Error("not productData:" + std::to_string(itemId));
        return nullptr;
    }
    // Plain items carry level 0 and get no rolled attributes or skills.
    return NewItem(itemId, 0);
}

// Yields one attribute for each kind in the list, in list order, each with its own variation; a
// low roll on one says nothing about the next.
std::vector<EquipmentAttributeData> GameDataManager::GenerateEquipmentAttributes(
    int32_t level, const ItemRarityData& row) const {
    std::vector<EquipmentAttributeData> attributes;
    for (const RandomAttributeData& kind : _randomAttributeDatas) {
        const int32_t variation = Between(-AttributeVariation, AttributeVariation);
        const double base = kind.generateValuFunc(level, row);
        // A base of 200 with variation -10 gives 90 percent, so 180, and grade D. The grade comes
        // from the variation rather than the rounded value, so small bases are graded like large
        // ones.
        attributes.push_back({kind.statType, engine::RoundHalfEven((variation + 100) * 0.01 * base),
                              GetAttributeGrade(variation)});
    }
    return attributes;
}

// Returns from zero to two skills. The rounds know nothing of each other, so the same skill can
// come up twice.
std::vector<int32_t> GameDataManager::GenerateEquipmentSkills(int32_t,
                                                              const ItemRarityData& row) const {
    const int32_t extraDraw = Between(0, 999);
    // The draw has a thousand equally likely values. At 25 percent the limit is 250, so draws 0 to
    // 249 give a second round; at 0 percent none does.
    const int rounds = row.extraSkillPercent / 100.0 * 1000 > extraDraw ? 2 : 1;
    std::vector<int32_t> skills;
    for (int round = 0; round < rounds; ++round) {
        // Out of 101: the rest above the four grades' weights adds no skill.
        const int32_t draw = Between(0, 100);
        // Running total of the grade weights. If the first two are 40 and 30, a draw of 55 passes
        // 40 but is below 70 and selects the second grade; a draw of exactly 40 also goes to the
        // second.
        int32_t sum = 0;
        for (size_t grade = 0; grade < row.randomSkillPercent.size(); ++grade) {
            sum += row.randomSkillPercent[grade];
            if (draw >= sum) continue;
            // The round ends here even if the grade has no skill to give; no other grade is tried
            // instead.
            if (auto skill = DrawSkillId(static_cast<SkillGrade>(grade))) skills.push_back(*skill);
            break;
        }
    }
    return skills;
}

std::optional<int32_t> GameDataManager::DrawSkillId(SkillGrade grade) const {
    // Outside a board there is no skill catalogue, and so no skill to give.
    auto* catalogue = engine::ModuleRegistry::TryGetInstance<SkillManager>();
    if (!catalogue) return std::nullopt;
    auto skill = RollManager::Instance()->Roll(
        catalogue->GetSkillDataByGrade(grade),
        [](const SkillData* s) { return static_cast<float>(s->weight); });
    if (!skill) return std::nullopt;
    return (*skill)->id;
}

// Splits the variations -15 to 15 into D up to -9, C from -8 to -1, B from 0 to 4, A from 5 to 10
// and S from 11.
AttributeGrade GameDataManager::GetAttributeGrade(int32_t variation) {
    if (variation < -8) return AttributeGrade::D;
    if (variation < 0) return AttributeGrade::C;
    if (variation < 5) return AttributeGrade::B;
    if (variation <= 10) return AttributeGrade::A;
    return AttributeGrade::S;
}

// Returns copies in their original order and leaves the given list as it is.
std::vector<ItemRarityData> GameDataManager::GetItemRarityDataListByEnemyRarity(
    const std::vector<ItemRarityData>& list, int32_t enemyRarity) {
    std::vector<ItemRarityData> rows;
    std::copy_if(list.begin(), list.end(), std::back_inserter(rows),
                 [=](const ItemRarityData& r) { return RowKeptForEnemy(r, enemyRarity); });
    return rows;
}

// Relies on the enum order: the types below Currency are equipment, and their numeric value is the
// slot index. Adding or moving a type shifts the slots.
std::optional<size_t> GameDataManager::GetEquipmentSlot(ItemType type) {
    if (static_cast<int32_t>(type) >= static_cast<int32_t>(ItemType::Currency)) return std::nullopt;
    return static_cast<size_t>(type);
}

// The record must be loaded, as it is read here without a check. The item takes the current layer
// as its level.
engine::Task<std::shared_ptr<ItemUserData>> GameDataManager::DropNewEquipment(int32_t enemyRarity) {
    std::shared_ptr<ItemUserData> item =
        CreateNewEquipment(gameUserData()->enemy_level, gameUserData()->lucky_level, enemyRarity);
    if (!item) co_return item;
    // The story module is optional; without it the piece still drops and just goes unreported.
    if (auto* story = engine::ModuleRegistry::TryGetInstance<RunStoryManager>()) {
        const ItemProductData& product = ProductOf(*item);
        story->OnPieceFound({item->item_id, product.name, product.rarity, item->level});
    }
    co_await AddItemToDropItems(item);
    co_return item;
}

engine::Task<GameDataManager::DroppedItem> GameDataManager::DropNewItem(int32_t itemId) {
    std::shared_ptr<ItemUserData> item = CreateNewItem(itemId);
    // Turns the null of CreateNewItem into an exception, so a completed call always carries both
    // an item and its product.
    if (!item)
        throw std::runtime_error("DropNewItem: no catalogue entry " + std::to_string(itemId));
    co_await AddItemToDropItems(item);
    co_return DroppedItem{item, &ProductOf(*item)};
}

engine::Task<ItemUserDataList> GameDataManager::DropChestGroupEuipments() {
    // One fresh id serves as the shared key of the offer, by which PickupItemGroup can find its
    // pieces.
    const std::string group = NewItemId();
    ItemUserDataList offer;
    for (int i = 0; i < ChestGroupSize; ++i) {
        // Passing Rare also lifts the lucky level to at least 5 for these rolls. Each piece joins
        // the drops on its own inside this call.
        std::shared_ptr<ItemUserData> item =
            co_await DropNewEquipment(static_cast<int32_t>(ItemRarity::Rare));
        // A failed roll is not repeated, so the offer can hold fewer than three pieces.
        if (!item) continue;
        item->group = group;
        offer.push_back(item);
    }
    co_return offer;
}

// On layer 7 the piece is rolled at level 10. It is not added to the drops or the inventory, so it
// is lost unless the caller stores it. The list holds one piece or none.
engine::Task<ItemUserDataList> GameDataManager::GetPermiumTreasures() {
    ItemUserDataList treasures;
    if (auto piece = CreateNewEquipment(gameUserData()->enemy_level + PremiumTreasureLevelBonus,
                                        gameUserData()->lucky_level,
                                        static_cast<int32_t>(ItemRarity::Legendary)))
        treasures.push_back(piece);
    co_return treasures;
}

void GameDataManager::TestRarity() {
    // Builds its own rows, so the test runs without the item catalogue.
    const std::vector<ItemRarityData> rows = ItemRarityData::CreateRows();
    constexpr int32_t strongestEnemy = static_cast<int32_t>(ItemRarity::Legendary);
    // The first row sets how many lucky levels are tested, so there must be at least one row.
    for (int32_t lucky = 1; lucky <= static_cast<int32_t>(rows.front().probabilityByLevels.size());
         ++lucky) {
        // Indexed by the numeric rarity, which must stay within 0 to 5; a further rarity needs a
        // larger array.
        std::array<int, 6> counts{};
        for (int i = 0; i < TestRarityDraws; ++i) {
            auto row = RollManager::Instance()->Roll(
                rows, [=](const ItemRarityData& r) { return r.GetWeight(lucky, strongestEnemy); });
            // Draws without a row are left out, so the counts of a line can add up to less than
            // 10,000.
            if (row) ++counts[static_cast<size_t>(row->rarity)];
        }
        std::string line = "等级" + std::to_string(lucky) + "分布：";
        for (size_t r = 0; r < counts.size(); ++r)
            line += (r ? "," : "") + std::to_string(counts[r]);
        engine::Log::Info(line);
    }
}

}  // namespace tarnel
