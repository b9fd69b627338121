// Moving items between the board's drops, the inventory and the equipment
// slots; using potions; selling; the sale settings and the capacity.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "combat/BoardPawns.h"
#include "combat/Pawn.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "model/LocalizationUtils.h"
#include "player/GameDataManager.h"

namespace tarnel {

namespace {

// Sale and ordering tell non-equipment by a type above the slot count.
bool IsEquipmentType(ItemType type) {
    // The comparison is inclusive: a type whose number equals EquipmentSlotCount still counts as
    // equipment here.
    return static_cast<int32_t>(type) <= static_cast<int32_t>(ItemType::EquipmentSlotCount);
}

// The uids in the equipment slots, so a piece's uid is told from all of them
// with few compares: a set of the uids' first bytes turns most pieces away at
// once, then each uid's first eight bytes are compared as one number, and
// whole uids only when those match.
class EquippedUids {
  public:
    // Stores views into the slot strings, not copies, so the object must not outlive the array or
    // be used after a slot changes; both users build it for one pass and drop it.
    explicit EquippedUids(const std::array<std::string, EquipmentSlotCount>& slots) {
        for (const std::string& uid : slots) {
            // FirstByte reads uid[0], so an empty slot must be left out here, just as Contains
            // turns away an empty uid before looking.
            if (uid.empty()) continue;
            _uids[_count++] = {Start(uid), uid};
            // One bit for each of the 256 byte values, spread over four words: 'a' is 97, which is
            // word 1, bit 33.
            _firstBytes[FirstByte(uid) / 64] |= uint64_t{1} << (FirstByte(uid) % 64);
        }
    }
    bool Contains(const std::string& uid) const {
        if (uid.empty()) return false;
        // A clear bit proves that no equipped uid starts with this byte; a set bit proves only
        // that one does, so the loop below still has to decide.
        if (!(_firstBytes[FirstByte(uid) / 64] >> (FirstByte(uid) % 64) & 1)) return false;
        const uint64_t start = Start(uid);
        for (size_t i = 0; i < _count; ++i)
            if (_uids[i].start == start && _uids[i].uid == uid) return true;
        return false;
    }

  private:
    static unsigned FirstByte(std::string_view uid) { return static_cast<unsigned char>(uid[0]); }
    static uint64_t Start(std::string_view uid) {
        // Starting from zero gives a uid shorter than eight bytes the same padding on both sides
        // of the compare. The number is used only for equality, so byte order does not matter.
        uint64_t start = 0;
        // A copy of fixed length goes inline; ids are longer than eight bytes.
        if (uid.size() >= sizeof start)
            std::memcpy(&start, uid.data(), sizeof start);
        else
            std::memcpy(&start, uid.data(), uid.size());
        return start;
    }
    struct Entry {
        uint64_t start = 0;
        std::string_view uid;
    };
    std::array<uint64_t, 4> _firstBytes{};
    std::array<Entry, EquipmentSlotCount> _uids;
    size_t _count = 0;
};

// Returns the first match as a shared pointer to the record's own entry, so changes made through
// it change the record. The list must not hold null pointers, as each entry visited is
// dereferenced.
std::shared_ptr<ItemUserData> FindByUid(const ItemUserDataList& items, const std::string& uid) {
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const auto& item) { return item->uid == uid; });
    return it == items.end() ? nullptr : *it;
}

// Sale price of equipment: L × S × perStrengthen + (perLevel × L + base),
// taken in single precision as the price table always was.
int32_t EquipmentSaleCoins(ItemRarity rarity, int32_t level, int32_t strengthen) {
    const int32_t levelTimesStrengthen = level * strengthen;
    // The literal 1.5 is a double, so this sum is made in double. Level 5 strengthened 3 times
    // gives 7.5 + 2 + 7.5 = 17; level 3 unstrengthened gives 6.5, cut to 6.
    if (rarity == ItemRarity::Uncommon)
        return static_cast<int32_t>(level * 1.5 + 2 +
                                    static_cast<float>(levelTimesStrengthen) * 0.5f);
    struct Price {
        float perStrengthen;
        int32_t perLevel;
        int32_t base;
    };
    // Rows are picked by the rarity's number, so their order matters. The all-zero row keeps the
    // later ones in place; Uncommon has returned before the table is read.
    static constexpr Price prices[] = {
        {0.25f, 1, 1}, {0, 0, 0}, {0.75f, 2, 4}, {1.25f, 5, 10}, {2.75f, 11, 22}, {6.25f, 25, 50},
    };
    // There is no range check: a rarity outside 0 to 5 would read past the table, so a new rarity
    // needs a row here.
    const Price& p = prices[static_cast<size_t>(rarity)];
    // For the third row at level 4 with strengthen 3 this is 12 × 0.75 + (2 × 4 + 4) = 21. The
    // cast drops any fraction.
    return static_cast<int32_t>(static_cast<float>(levelTimesStrengthen) * p.perStrengthen +
                                static_cast<float>(p.perLevel * level + p.base));
}

}  // namespace

const ItemProductData& GameDataManager::ProductOf(const ItemUserData& item) const {
    const ItemProductData* product = Items().GetItemProductData(item.item_id);
    if (!product)
        throw std::runtime_error("No catalogue entry for item id " + std::to_string(item.item_id));
    return *product;
}

// For callers that cannot go on without the item: the coroutines that equip, unequip, use or lock
// by uid end with this exception. SaleItem uses the plain lookup instead and answers 0.
std::shared_ptr<ItemUserData> GameDataManager::RequireInventoryItem(const std::string& uid) const {
    std::shared_ptr<ItemUserData> item = GetItemUserData(uid);
    if (!item) throw std::runtime_error("not find uid:" + uid);
    return item;
}

// Finds worn pieces too, because equipping stores only a uid in a slot and leaves the piece in the
// inventory.
std::shared_ptr<ItemUserData> GameDataManager::GetItemUserData(const std::string& uid) const {
    return FindByUid(_store->gameUserData()->inventory_items, uid);
}

// For a countable item this is the stack AddItemToInventory adds to; for others it is merely the
// first of possibly several entries.
std::shared_ptr<ItemUserData> GameDataManager::GetItemUserDataByItemId(int32_t itemId) const {
    const ItemUserDataList& items = _store->gameUserData()->inventory_items;
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const auto& item) { return item->item_id == itemId; });
    return it == items.end() ? nullptr : *it;
}

std::shared_ptr<ItemUserData> GameDataManager::GetDropItemUserData(const std::string& uid) const {
    return FindByUid(_store->gameUserData()->drop_items, uid);
}

// The result holds its own shared pointers, so the pieces stay alive after they are erased from
// the drops. An empty group name matches every ungrouped drop.
ItemUserDataList GameDataManager::GetDropItemUserDataGroup(const std::string& group) const {
    ItemUserDataList members;
    for (const auto& item : _store->gameUserData()->drop_items)
        if (item->group == group) members.push_back(item);
    return members;
}

std::optional<std::string> GameDataManager::GetEquipmentUid(ItemType type) const {
    std::optional<size_t> slot = GetEquipmentSlot(type);
    if (!slot) return std::nullopt;
    const std::string& uid = _store->gameUserData()->equipment_slots[*slot];
    if (uid.empty()) return std::nullopt;
    return uid;
}

std::shared_ptr<ItemUserData> GameDataManager::GetEquipmentUserData(ItemType type) const {
    // The slot gives only a uid, so the result is null both for an empty slot and for a uid with
    // no inventory entry.
    std::optional<std::string> uid = GetEquipmentUid(type);
    return uid ? GetItemUserData(*uid) : nullptr;
}

bool GameDataManager::IsItemEquiped(const std::string& uid) const {
    const auto& slots = _store->gameUserData()->equipment_slots;
    // Empty slots hold an empty string, so without the first test an empty uid would count as
    // equipped whenever a slot is free.
    return !uid.empty() && std::find(slots.begin(), slots.end(), uid) != slots.end();
}

ItemUserDataList GameDataManager::GetNotEquipInventoryItems() const {
    const GameUserData& data = *_store->gameUserData();
    const EquippedUids equipped(data.equipment_slots);
    ItemUserDataList items;
    for (const auto& item : data.inventory_items)
        if (!equipped.Contains(item->uid)) items.push_back(item);
    return items;
}

// Asks whether fewer than `count` places are left; worn pieces take no place. With size 50 and
// count 3, fullAt is 48: 47 loose pieces still leave room for three, 48 do not.
bool GameDataManager::IsInventoryFull(int32_t count) const {
    // The board asks every turn and the soak at every chore: the bag's length
    // settles most questions, and otherwise pieces are counted in place only
    // until the answer is certain.
    const GameUserData& data = *_store->gameUserData();
    const ItemUserDataList& items = data.inventory_items;
    // Full once this many unequipped pieces are found.
    const int64_t fullAt = int64_t{data.inventory_size} - count + 1;
    // More places are asked for than the bag has in total, so even an empty bag counts as full.
    if (fullAt <= 0) return true;
    if (static_cast<int64_t>(items.size()) < fullAt) return false;  // even with none worn
    const EquippedUids equipped(data.equipment_slots);
    int64_t loose = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        // The && keeps the increment from running for a worn piece, so `loose` counts only
        // unequipped ones.
        if (!equipped.Contains(items[i]->uid) && ++loose == fullAt) return true;
        const auto unseen = static_cast<int64_t>(items.size() - i - 1);
        // Stops once the remaining pieces could not reach the limit even if all were loose. With
        // 50 items and fullAt 48, the third worn piece leaves at most 47 and settles it.
        if (loose + unseen < fullAt) return false;
    }
    return false;
}

bool GameDataManager::CanUpgradeInventory() const {
    return _store->gameUserData()->inventory_size < InventoryMaxSize;
}

// Returns whether the item went into an equipment slot. It neither checks the capacity nor saves;
// both are left to the callers.
bool GameDataManager::AddItemToInventory(const std::shared_ptr<ItemUserData>& item) {
    GameUserData& data = *_store->gameUserData();
    const ItemProductData& product = ProductOf(*item);
    std::shared_ptr<ItemUserData> stack =
        product.countable ? GetItemUserDataByItemId(item->item_id) : nullptr;
    // When a stack exists only its count grows, and the object passed in does not enter the
    // inventory.
    if (stack)
        stack->count += 1;
    else
        data.inventory_items.push_back(item);
    std::optional<size_t> slot = GetEquipmentSlot(product.item_type);
    // Only an empty slot is filled, so picking something up never replaces what is worn.
    if (!slot || !data.equipment_slots[*slot].empty()) return false;
    data.equipment_slots[*slot] = item->uid;
    return true;
}

// The item is taken by value because a coroutine keeps its own copy of such parameters across a
// suspension, where a reference could dangle.
engine::Task<void> GameDataManager::AddItemToDropItems(std::shared_ptr<ItemUserData> item) {
    _store->gameUserData()->drop_items.push_back(std::move(item));
    co_await SaveGameUserData(false);
}

engine::Task<GameDataManager::PickedItem> GameDataManager::PickupItem(std::string uid) {
    std::shared_ptr<ItemUserData> item = GetDropItemUserData(uid);
    if (!item) throw std::runtime_error("PickupItem: not find uid:" + uid);
    co_return co_await PickupItem(std::move(item));
}

engine::Task<GameDataManager::PickedItem> GameDataManager::PickupItem(
    std::shared_ptr<ItemUserData> item) {
    // Must come before the group is read below. An ungrouped item is then erased by pointer, since
    // matching on an empty group would clear every ungrouped drop.
    if (!item) throw std::runtime_error("PickupItem: no item");
    ItemUserDataList& drops = _store->gameUserData()->drop_items;
    // Taking one piece of a chest offer takes the others off the board.
    if (item->group.empty())
        std::erase(drops, item);
    else
        std::erase_if(drops, [&](const auto& drop) { return drop->group == item->group; });
    const bool equipped = AddItemToInventory(item);
    co_await SaveGameUserData(false);
    co_return PickedItem{item, equipped};
}

// Unlike PickupItem, which keeps one piece of a group, this takes them all. The members are
// collected first, so the erasing below does not disturb the list being walked.
engine::Task<GameDataManager::PickedGroup> GameDataManager::PickupItemGroup(std::string group) {
    PickedGroup picked{GetDropItemUserDataGroup(group), false};
    for (const auto& item : picked.items) std::erase(_store->gameUserData()->drop_items, item);
    // The |= does not short-circuit, so each piece is added even after one was equipped. Of two
    // pieces for the same empty slot, the first is worn and the second stays loose.
    for (const auto& item : picked.items) picked.equipped |= AddItemToInventory(item);
    co_await SaveGameUserData(true);
    co_return picked;
}

// Takes one unit, not the whole entry: a stack of 3 becomes 2 and stays. Callers that save
// afterwards pass false for `save`.
engine::Task<void> GameDataManager::RemoveItem(std::shared_ptr<ItemUserData> item, bool save) {
    GameUserData& data = *_store->gameUserData();
    if (--item->count <= 0) {
        // The slot is cleared only if it names this very uid, as another piece of the same type
        // may be worn. Clearing it along with the entry keeps a slot from naming an item that is
        // gone.
        if (std::optional<size_t> slot = GetEquipmentSlot(ProductOf(*item).item_type);
            slot && data.equipment_slots[*slot] == item->uid)
            data.equipment_slots[*slot].clear();
        std::erase(data.inventory_items, item);
    }
    if (save) co_await SaveGameUserData(false);
}

// A piece already in the slot is simply overwritten there; it is still in the inventory and counts
// as loose from now on. A type without a slot changes nothing.
engine::Task<void> GameDataManager::EquipItem(std::string uid, bool save) {
    std::shared_ptr<ItemUserData> item = RequireInventoryItem(uid);
    if (std::optional<size_t> slot = GetEquipmentSlot(ProductOf(*item).item_type))
        _store->gameUserData()->equipment_slots[*slot] = item->uid;
    if (save) co_await SaveGameUserData(false);
}

// Emptying the slot is enough, because the piece never left the inventory. It counts against the
// capacity again afterwards.
engine::Task<void> GameDataManager::UnEquipItem(std::string uid, bool save) {
    std::shared_ptr<ItemUserData> item = RequireInventoryItem(uid);
    if (std::optional<size_t> slot = GetEquipmentSlot(ProductOf(*item).item_type))
        _store->gameUserData()->equipment_slots[*slot].clear();
    if (save) co_await SaveGameUserData(false);
}

engine::Task<std::string> GameDataManager::UseItem(std::string uid) {
    co_return co_await UseItem(RequireInventoryItem(uid));
}

engine::Task<std::string> GameDataManager::UseItem(std::shared_ptr<ItemUserData> item) {
    if (!item) throw std::runtime_error("UseItem: no item");
    const ItemProductData& product = ProductOf(*item);
    // Any other effect ends here with a failure message, before the item is used up or anything is
    // saved.
    if (product.effect != "Heal") co_return std::string("使用物品失败");
    // The product's value is a percentage of maximum health: 30 with a maximum of 250 heals 75.
    if (Hero* hero = BoardPawns::HeroOnBoard())
        hero->Heal(engine::RoundHalfEven(product.value * 0.01 * hero->MaxHealth()));
    std::string message =
        LocalizationUtils::GetTranslation("回复{0}%血量", product.value).value_or("");
    UpdateHealthData();
    // Removes without saving, so that the one save below covers the whole use.
    co_await RemoveItem(item, false);
    co_await SaveGameUserData(true);
    co_return message;
}

int32_t GameDataManager::GetItemSaleCoins(const ItemUserData& item) const {
    const ItemProductData& product = ProductOf(item);
    if (!IsEquipmentType(product.item_type)) return product.sale_coin;
    return EquipmentSaleCoins(product.rarity, item.level, item.strengthen);
}

// Answers 0 for an unknown uid and -1 for a locked item, otherwise the coins paid. One unit of a
// stack is sold at a time, and selling a worn piece also empties its slot through RemoveItem.
engine::Task<int32_t> GameDataManager::SaleItem(std::string uid) {
    std::shared_ptr<ItemUserData> item = GetItemUserData(uid);
    if (!item) {
        engine::Log::Error("not find uid:" + uid);
        co_return 0;
    }
    if (item->isLock) co_return -1;
    const int32_t amount = GetItemSaleCoins(*item);
    co_await AddCoins(amount, false);
    co_await RemoveItem(item, false);
    co_await SaveGameUserData(false);
    co_return amount;
}

engine::Task<int32_t> GameDataManager::OneKeySaleItem() {
    const int32_t threshold = _store->gameUserData()->one_key_sell;
    if (threshold < 0) co_return -1;
    int32_t total = 0;
    // A copy: selling removes entries from the inventory.
    const ItemUserDataList items = _store->gameUserData()->inventory_items;
    // Runs from the newest entry to the oldest, as additions go to the end. The copy also keeps
    // `item` valid while RemoveItem is awaited.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const std::shared_ptr<ItemUserData>& item = *it;
        const ItemProductData& product = ProductOf(*item);
        // Locked pieces, worn pieces and anything that is not equipment are passed over whatever
        // the threshold.
        if (item->isLock || !IsEquipmentType(product.item_type) || IsItemEquiped(item->uid))
            continue;
        // The threshold itself is included: 2 sells rarities 0, 1 and 2.
        if (threshold < static_cast<int32_t>(product.rarity)) continue;
        total += GetItemSaleCoins(*item);
        co_await RemoveItem(item, false);
    }
    // The loop only adds up the prices; the coins are paid in one sum after the last removal.
    co_await AddCoins(total, true);
    co_return total;
}

// A negative value switches the sale off: OneKeySaleItem then returns -1 without touching the
// inventory.
engine::Task<void> GameDataManager::ChangeOneKeySale(int32_t threshold) {
    _store->gameUserData()->one_key_sell = threshold;
    co_await SaveGameUserData(false);
}

engine::Task<void> GameDataManager::ChangeAutoSale(int32_t threshold) {
    _store->gameUserData()->auto_sell = threshold;
    co_await SaveGameUserData(false);
}

// The lock is what SaleItem and OneKeySaleItem check before selling; equipping and using an item
// ignore it.
engine::Task<void> GameDataManager::ToggleLock(std::string uid) {
    std::shared_ptr<ItemUserData> item = RequireInventoryItem(uid);
    item->isLock = !item->isLock;
    co_await SaveGameUserData(false);
}

engine::Task<int32_t> GameDataManager::UpgradeInventory() {
    if (!CanUpgradeInventory()) co_return 0;
    int32_t& size = _store->gameUserData()->inventory_size;
    // The clamp keeps a last step that would overshoot at InventoryMaxSize, after which
    // CanUpgradeInventory refuses. `size` is a reference, so this changes the record itself.
    size = std::min(size + InventoryUpgradeSize, InventoryMaxSize);
    co_await SaveGameUserData(true);
    co_return InventoryUpgradeSize;
}

}  // namespace tarnel
