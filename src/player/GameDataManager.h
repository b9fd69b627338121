#pragma once
// The module that owns the one player record and its save file. Every change
// of persisted state goes through its operations; each either saves at once
// or only marks the record, which the tick then writes every 900th frame.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/ui/Signal.h"
#include "player/GameTime.h"
#include "player/GameUserData.h"
#include "player/GameUserDataStore.h"
#include "player/ItemManager.h"
#include "player/NewGameUserData.h"
#include "player/RandomAttributeData.h"
#include "player/RecordLoadout.h"

namespace tarnel {

class Enemy;
class Pawn;

class GameDataManager : public engine::IModule {
  public:
    static constexpr int32_t InventoryMaxSize = 90;
    static constexpr int32_t InventoryUpgradeSize = 2;
    static constexpr std::string_view SaveFileName = SaveFile::SaveFileName;

    using UserIdSource = std::function<engine::Task<std::string>()>;

    void OnCreate(const std::any& createParam) override;
    void OnUpdate() override;
    engine::Due NextUpdate() const override;
    void OnDestroy() override;
    ~GameDataManager() override;

    // Absent before the first load.
    std::optional<GameUserData>& gameUserData();
    // The running module once its record is loaded, or null.
    static GameDataManager* Loaded();
    // The record of the running module, or null when none is running or loaded.
    static GameUserData* LiveRecord();

    engine::Task<void> LoadGameUserData();
    static constexpr std::string_view SaveFailedTip = "存档失败，请检查磁盘空间";
    // Immediately: queues the write of the record as it is now; a failed
    // write tells the player (once until a write succeeds) when it is known,
    // at the next save, update or WaitForSaves, and leaves the record in
    // memory. Otherwise the record is only marked; the periodic save writes it.
    engine::Task<void> SaveGameUserData(bool immediately);
    // Returns once the queued writes are on disk, telling of a failed one.
    void WaitForSaves();
    // Full health, saved at once; used when a run is restarted.
    engine::Task<void> UpdateMaxHealth();

    // Copies the board hero's health into the record (not saved by itself).
    void UpdateHealthData();
    // Experience for a kill, whatever the enemy.
    engine::Task<void> OnEnemyDead(std::shared_ptr<Enemy> enemy);
    // Levels up while the experience exceeds what the level needs; deferred save.
    engine::Task<void> AddExp(int64_t amount);
    // (10 L + 20) L + 20: 50 at level 1, 100 at level 2.
    static int64_t GetUpLevelExp(int32_t level);

    // Wiring by the game flow and the services that own these pieces.
    void SetUserIdSource(UserIdSource source) { _userId = std::move(source); }
    // The id the save file is named by.
    engine::Task<std::string> GetUserId() const { return _userId(); }
    void SetTellPlayer(GameUserDataStore::TellPlayer tell) { _tellPlayer = std::move(tell); }
    void SetStartingEquipmentSource(std::shared_ptr<IStartingEquipmentSource> source) {
        _startingEquipment = std::move(source);
    }

    // Set once the offline bank reward of this load has been handled.
    bool get_offline_reward = false;

  private:
    std::optional<GameUserData> CreateNewGameUserData() const;
    // Tells of the queued writes that ended since the last look.
    void TellEndedSaves();
    void NoteSaveOutcome(bool written);

    // The module from its creation to its destruction, as the registry holds
    // it: the record is asked for on every frame, without a search.
    static inline GameDataManager* _running = nullptr;

    std::optional<GameUserDataStore> _store;
    UserIdSource _userId;
    GameUserDataStore::TellPlayer _tellPlayer;
    bool _saveFailureTold = false;
    std::shared_ptr<IStartingEquipmentSource> _startingEquipment;

    // Economy: currencies, experience, lucky level, bank
  public:
    static constexpr int32_t BankPeriodSeconds = 10;
    static constexpr int32_t BankOfflineMaxSeconds = 12 * 60 * 60;
    // Below this many seconds of bank production no offline popup is offered.
    static constexpr int32_t OfflineRewardMinSeconds = 30;

    // Whose Golden stat scales the coins; null when no hero stands on a board.
    using HeroSource = std::function<const Pawn*()>;
    struct BankOfflineData {
        int32_t seconds = 0;
        int32_t coins = 0;
        int32_t periods = 0;
        bool operator==(const BankOfflineData&) const = default;
    };

    // Refusing operations complete with the text to show, nullopt on success.
    engine::Task<int32_t> AddCoins(int32_t amount, bool save);
    engine::Task<std::optional<std::string>> ReduceCoins(int32_t amount, bool save);
    engine::Task<int32_t> AddDiamonds(int32_t amount, bool save);
    engine::Task<std::optional<std::string>> ReduceDiamonds(int32_t amount, bool save);
    static int32_t GetUpLuckyLevelDiamonds(int32_t luckyLevel);
    engine::Task<std::optional<std::string>> UpgradeLuckyLevel();
    engine::Task<void> EnterNextLayer();

    static int32_t GetBankProduceCoins(int32_t level) { return level; }
    static int32_t GetBankUpgradeCoins(int32_t level);
    static int32_t GetBankMaxLevel() { return 10; }
    engine::Task<std::optional<std::string>> UpgradeBank();
    BankOfflineData GetBankOfflineData() const;
    // Offers the offline reward once per load, or starts live production.
    void OnOfflineReward();
    engine::Task<int32_t> RewardBankOffline(int32_t multiplier);
    // Live production; runs each tick before the periodic save.
    void OnUpdateBank();
    engine::Due NextBankPayment() const;

    void SetHeroSource(HeroSource source) { _hero = std::move(source); }
    void SetGameTime(std::shared_ptr<IGameTime> time) { _time = std::move(time); }

    engine::Signal<int32_t> OnCoinsUpdateAction;
    engine::Signal<int32_t> OnDiamondsUpdateAction;
    engine::Signal<int32_t> OnLevelUpdateAction;
    // (experience, experience needed for the next level)
    engine::Signal<int64_t, int64_t> OnExpUpdateAction;

  private:
    double HeroGolden() const;
    // Whole seconds from the bank's paid-up moment to `time`.
    int64_t BankSecondsUntil(const engine::DateTime& time) const;

    HeroSource _hero;
    // The hero's loadout from this record, installed while the module runs.
    RecordLoadout _loadout;
    std::shared_ptr<IGameTime> _time = std::make_shared<TimeManagerGameTime>();

    // Items: generation, inventory, strengthening
  public:
    struct PickedItem {
        std::shared_ptr<ItemUserData> item;
        bool equipped = false;
    };
    struct PickedGroup {
        ItemUserDataList items;
        bool equipped = false;
    };
    struct DroppedItem {
        std::shared_ptr<ItemUserData> item;
        const ItemProductData* product = nullptr;
    };

    // Null when no rarity row can be drawn; throws when the drawn rarity has
    // no catalogue entry to draw.
    std::shared_ptr<ItemUserData> CreateNewEquipment(int32_t level, int32_t luckyLevel,
                                                     int32_t enemyRarity) const;
    // Null, with an error line, for an id the catalogue does not know.
    std::shared_ptr<ItemUserData> CreateNewItem(int32_t itemId) const;
    std::vector<EquipmentAttributeData> GenerateEquipmentAttributes(
        int32_t level, const ItemRarityData& row) const;
    std::vector<int32_t> GenerateEquipmentSkills(int32_t level, const ItemRarityData& row) const;
    static AttributeGrade GetAttributeGrade(int32_t variation);
    static std::vector<ItemRarityData> GetItemRarityDataListByEnemyRarity(
        const std::vector<ItemRarityData>& list, int32_t enemyRarity);
    static std::optional<size_t> GetEquipmentSlot(ItemType type);
    engine::Task<std::shared_ptr<ItemUserData>> DropNewEquipment(int32_t enemyRarity);
    engine::Task<DroppedItem> DropNewItem(int32_t itemId);
    engine::Task<ItemUserDataList> DropChestGroupEuipments();
    engine::Task<ItemUserDataList> GetPermiumTreasures();
    // Logs the rarity distribution of 10,000 draws per lucky level.
    static void TestRarity();

    std::shared_ptr<ItemUserData> GetItemUserData(const std::string& uid) const;
    std::shared_ptr<ItemUserData> GetItemUserDataByItemId(int32_t itemId) const;
    std::shared_ptr<ItemUserData> GetDropItemUserData(const std::string& uid) const;
    ItemUserDataList GetDropItemUserDataGroup(const std::string& group) const;
    std::optional<std::string> GetEquipmentUid(ItemType type) const;
    std::shared_ptr<ItemUserData> GetEquipmentUserData(ItemType type) const;
    bool IsItemEquiped(const std::string& uid) const;
    ItemUserDataList GetNotEquipInventoryItems() const;
    // Equipped items take no room.
    bool IsInventoryFull(int32_t count) const;
    bool CanUpgradeInventory() const;
    // True when the item went into its empty slot. Saves nothing.
    bool AddItemToInventory(const std::shared_ptr<ItemUserData>& item);
    engine::Task<void> AddItemToDropItems(std::shared_ptr<ItemUserData> item);
    // Operations on a uid that is not there end with an error and change nothing.
    engine::Task<PickedItem> PickupItem(std::string uid);
    engine::Task<PickedItem> PickupItem(std::shared_ptr<ItemUserData> item);
    engine::Task<PickedGroup> PickupItemGroup(std::string group);
    engine::Task<void> RemoveItem(std::shared_ptr<ItemUserData> item, bool save);
    engine::Task<void> EquipItem(std::string uid, bool save);
    engine::Task<void> UnEquipItem(std::string uid, bool save);
    // A healing item heals the board's hero; the panel that used it plays its sound.
    engine::Task<std::string> UseItem(std::string uid);
    engine::Task<std::string> UseItem(std::shared_ptr<ItemUserData> item);
    // Before the hero's Golden scaling.
    int32_t GetItemSaleCoins(const ItemUserData& item) const;
    // 0 for an unknown uid, -1 for a locked item.
    engine::Task<int32_t> SaleItem(std::string uid);
    // -1 when one-key sale is off.
    engine::Task<int32_t> OneKeySaleItem();
    engine::Task<void> ChangeOneKeySale(int32_t threshold);
    engine::Task<void> ChangeAutoSale(int32_t threshold);
    engine::Task<void> ToggleLock(std::string uid);
    // The slots gained: 0 at full capacity.
    engine::Task<int32_t> UpgradeInventory();

    int32_t GetItemStrengthenCoins(const ItemUserData& item) const;
    static int32_t GetItemStrengthenSuccessPercent(const ItemUserData& item);
    static double GetStengthAttributeAmount(double value);
    // Nullopt on success, else the text to show.
    engine::Task<std::optional<std::string>> StrengthenItem(std::string uid);

  private:
    void InitItemModules();
    const ItemManager& Items() const;
    // Throws for an item whose id the catalogue does not know.
    const ItemProductData& ProductOf(const ItemUserData& item) const;
    std::optional<int32_t> DrawSkillId(SkillGrade grade) const;
    std::shared_ptr<ItemUserData> RequireInventoryItem(const std::string& uid) const;

    std::vector<RandomAttributeData> _randomAttributeDatas;
};

}  // namespace tarnel
