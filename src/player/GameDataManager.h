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

#include "engine/core/Task.h"
#include "engine/services/ModuleRegistry.h"
#include "player/GameUserData.h"
#include "player/GameUserDataStore.h"
#include "player/NewGameUserData.h"

namespace tarnel {

class GameDataManager : public engine::IModule {
  public:
    static constexpr int32_t InventoryMaxSize = 90;
    static constexpr int32_t InventoryUpgradeSize = 2;
    static constexpr std::string_view SaveFileName = SaveFile::SaveFileName;

    using UserIdSource = std::function<engine::Task<std::string>()>;

    void OnCreate(const std::any& createParam) override;
    void OnUpdate() override;
    void OnDestroy() override;

    // Absent before the first load.
    std::optional<GameUserData>& gameUserData();

    engine::Task<void> LoadGameUserData();
    // Immediately: writes now, and a failed write ends the task with an error.
    // Otherwise the record is only marked; the periodic save writes it.
    engine::Task<void> SaveGameUserData(bool immediately);
    // Full health, saved at once; used when a run is restarted.
    engine::Task<void> UpdateMaxHealth();

    // Wiring by the game flow and the services that own these pieces.
    void SetUserIdSource(UserIdSource source) { _userId = std::move(source); }
    void SetTellPlayer(GameUserDataStore::TellPlayer tell) { _tellPlayer = std::move(tell); }
    void SetStartingEquipmentSource(std::shared_ptr<IStartingEquipmentSource> source) {
        _startingEquipment = std::move(source);
    }

    // Set once the offline bank reward of this load has been handled.
    bool get_offline_reward = false;

  private:
    std::optional<GameUserData> CreateNewGameUserData() const;

    std::optional<GameUserDataStore> _store;
    UserIdSource _userId;
    GameUserDataStore::TellPlayer _tellPlayer;
    std::shared_ptr<IStartingEquipmentSource> _startingEquipment;
};

}  // namespace tarnel
