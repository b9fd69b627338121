#include "player/EnergyManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Prefs.h"
#include "engine/runtime/Engine.h"
#include "player/GameDataManager.h"
#include "player/TimeManager.h"

namespace tarnel {

namespace {

// `seconds` of game time from now, a hair early: a frame that starts on
// that moment itself must not be passed over.
engine::Due AfterSeconds(double seconds) {
    constexpr double kHair = 1e-6;
    return engine::Due::AtTime(engine::Engine::Time() + seconds - kHair);
}

}  // namespace

void EnergyManager::OnCreate(const std::any& createParam) {
    const auto* source = std::any_cast<RecordSource>(&createParam);
    _record = source ? *source : RecordSource(GameDataManager::LiveRecord);
}

void EnergyManager::OnUpdate() {
    if (!Record()) return;
    if (_frameCount.Every(RecoveryCheckTicks)) CheckEnergyRecovery();
}

engine::Due EnergyManager::NextUpdate() const {
    // A full bar has nothing to recover; the check starts again with the next spending.
    const GameUserData* record = Record();
    if (!record || record->energy >= MAX_ENERGY) return engine::Due::Never();
    // The checks before the next point is due find nothing to do: the first
    // one after it is a tick away from that moment.
    const auto elapsed = SecondsSinceRecovery();
    if (elapsed && *elapsed >= -TimeManager::MaxSecondsAhead && *elapsed < ENERGY_RECOVER_INTERVAL)
        return AfterSeconds(ENERGY_RECOVER_INTERVAL - *elapsed);
    return _frameCount.NextEvery(RecoveryCheckTicks);
}

void EnergyManager::OnDestroy() {
    OnEnergyChanged.RemoveAllListeners();
}

int EnergyManager::CurrentEnergy() const {
    const GameUserData* record = Record();
    return record ? record->energy : 0;
}

void EnergyManager::SetCurrentEnergy(int value) {
    GameUserData* record = Record();
    if (!record) return;
    record->energy = value;
    OnEnergyChanged.Invoke(value, MAX_ENERGY);
}

void EnergyManager::CheckEnergyRecovery() {
    if (CurrentEnergy() >= MAX_ENERGY) return;
    // Asked here, not only when the reference changes: a manager on its way
    // out is already gone for its callers.
    const TimeManager* time = TimeManager::Instance();
    const auto elapsed = SecondsSinceRecovery();
    if (!time || !elapsed) return;
    // A stored time far in the future (taken from a clock that was wrong) would
    // hold recovery back until that date: the wait starts again from now.
    if (*elapsed < -TimeManager::MaxSecondsAhead)
        time->SaveDateTime(TimeManager::EnergyRecoverTime);
    if (*elapsed < ENERGY_RECOVER_INTERVAL) return;
    const float gained = std::floor(static_cast<float>(*elapsed) / ENERGY_RECOVER_INTERVAL);
    // Clamped before adding: a stored time far in the past must not overflow.
    const int points = static_cast<int>(std::min(gained, static_cast<float>(MAX_ENERGY)));
    SetCurrentEnergy(std::min(CurrentEnergy() + points, MAX_ENERGY));
    // The part of an interval that had passed is dropped, not carried over.
    time->SaveDateTime(TimeManager::EnergyRecoverTime);
}

bool EnergyManager::ConsumeEnergy(int amount) {
    if (!CheckEnergy(amount)) return false;
    SetCurrentEnergy(CurrentEnergy() - amount);
    return true;
}

void EnergyManager::AddEnergy(int amount) {
    SetCurrentEnergy(std::min(CurrentEnergy() + amount, MAX_ENERGY));
}

void EnergyManager::AddEnergyFromAd(int amount) {
    SetCurrentEnergy(std::min(CurrentEnergy() + amount, ABSOLUTE_MAX_ENERGY));
}

std::optional<double> EnergyManager::SecondsSinceRecovery() const {
    StoredRecovery& stored = _storedRecovery;
    const unsigned long long prefsVersion = engine::Prefs::Get().Version();
    if (stored.prefsVersion != prefsVersion ||
        stored.referenceVersion != TimeManager::ReferenceVersion()) {
        // Looked up first: the first look makes the manager, and with it a new reference.
        const TimeManager* time = TimeManager::Instance();
        stored = {prefsVersion, TimeManager::ReferenceVersion(), 0, std::nullopt};
        if (time) {
            const auto at = time->LoadDateTime(TimeManager::EnergyRecoverTime);
            stored.offset = time->offset();
            if (at) stored.referenceSpan = time->initDataTime().SecondsSince(*at);
        }
    }
    // As TimeManager::GetNowTimeSpan sums it.
    if (!stored.referenceSpan) return std::nullopt;
    return *stored.referenceSpan + (engine::Engine::Time() - stored.offset);
}

int EnergyManager::GetTimeUntilNextRecovery() const {
    const auto elapsed = SecondsSinceRecovery();
    if (!elapsed) return 0;
    // In floating point: the default stored time lies more seconds back than an int holds.
    return static_cast<int>(std::max(0.0, ENERGY_RECOVER_INTERVAL - std::floor(*elapsed)));
}

engine::Due EnergyManager::NextRecoveryCountdownChange() const {
    const auto elapsed = SecondsSinceRecovery();
    if (!elapsed || *elapsed >= ENERGY_RECOVER_INTERVAL) return engine::Due::Never();
    return AfterSeconds(std::floor(*elapsed) + 1 - *elapsed);
}

}  // namespace tarnel
