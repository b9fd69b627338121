#pragma once
// The player's energy: every move on the board costs some, and it recovers
// one point per interval of game time up to MAX_ENERGY. The energy itself is
// the record's `energy`; this module keeps no copy, and without a record it
// reads 0 and ignores changes.
#include <any>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/runtime/TickCounter.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/ui/Signal.h"
#include "player/GameUserData.h"

namespace tarnel {

class TimeManager;

class EnergyManager : public engine::IModule {
  public:
    static constexpr int MAX_ENERGY = 240;
    static constexpr int ABSOLUTE_MAX_ENERGY = 480;      // ceiling of gains from advertisements
    static constexpr int ENERGY_RECOVER_INTERVAL = 360;  // seconds per point
    static constexpr int RecoveryCheckTicks = 30;

    // Where the record lives; the creation parameter may hold one (a test
    // record), otherwise the record of GameDataManager is used.
    using RecordSource = std::function<GameUserData*()>;

    void OnCreate(const std::any& createParam) override;
    void OnUpdate() override;
    engine::Due NextUpdate() const override;
    void OnDestroy() override;

    int CurrentEnergy() const;
    // Stores into the record (not saved here) and notifies.
    void SetCurrentEnergy(int value);
    void CheckEnergyRecovery();
    bool ConsumeEnergy(int amount);
    void AddEnergy(int amount);
    void AddEnergyFromAd(int amount);
    int GetTimeUntilNextRecovery() const;
    // When GetTimeUntilNextRecovery next changes by itself; never once it reads 0.
    engine::Due NextRecoveryCountdownChange() const;
    bool CheckEnergy(int amount) const { return CurrentEnergy() >= amount; }

    // (current, max); max is always MAX_ENERGY.
    engine::Signal<int, int> OnEnergyChanged;

  private:
    GameUserData* Record() const { return _record ? _record() : nullptr; }
    // Seconds since energy last recovered, as stored; nullopt when unreadable.
    std::optional<double> SecondsSinceRecovery() const;

    // The stored recovery time, parsed once per change of the settings or
    // of the game's reference time: the frame loop asks on every frame.
    struct StoredRecovery {
        unsigned long long prefsVersion = ~0ull;
        unsigned long long referenceVersion = ~0ull;
        double offset = 0;
        std::optional<double> referenceSpan;  // from the stored time to the reference
    };

    RecordSource _record;
    engine::TickCounter _frameCount;
    mutable StoredRecovery _storedRecovery;
};

}  // namespace tarnel
