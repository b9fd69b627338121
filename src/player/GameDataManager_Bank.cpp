// The bank: its prices, the offline reward for the time the game was closed,
// and the coins it pays while the game runs.
#include <algorithm>
#include <limits>

#include "engine/runtime/Engine.h"
#include "model/UIEventDefine.h"
#include "player/GameDataManager.h"
#include "player/TimeManager.h"

namespace tarnel {

namespace {
constexpr std::string_view MaxLevelText = "已满级";
}  // namespace

int32_t GameDataManager::GetBankUpgradeCoins(int32_t level) {
    return (level * (level - 2) * 30 + 300) * (level - 1) + 300;
}

int64_t GameDataManager::BankSecondsUntil(const engine::DateTime& time) const {
    return static_cast<int64_t>(time.SecondsSince(_store->gameUserData()->bank_time));
}

engine::Task<std::optional<std::string>> GameDataManager::UpgradeBank() {
    GameUserData& record = gameUserData().value();
    if (record.bank_level + 1 > GetBankMaxLevel()) co_return std::string(MaxLevelText);
    auto refusal = co_await ReduceCoins(GetBankUpgradeCoins(record.bank_level + 1), false);
    if (refusal) co_return refusal;
    ++record.bank_level;
    co_await SaveGameUserData(true);
    co_return std::nullopt;
}

GameDataManager::BankOfflineData GameDataManager::GetBankOfflineData() const {
    const auto& record = _store->gameUserData();
    // A device clock can be set forward at will, so only network time pays.
    if (!record || !_time->isNetworkTime() || record->bank_level <= 0) return {};
    // Measured to the start-up, not to now: time spent playing is paid live.
    const int64_t seconds =
        std::min<int64_t>(BankSecondsUntil(_time->initDataTime()), BankOfflineMaxSeconds);
    if (seconds < BankPeriodSeconds) return {};
    const auto periods = static_cast<int32_t>(seconds / BankPeriodSeconds);
    return {static_cast<int32_t>(seconds), periods * GetBankProduceCoins(record->bank_level),
            periods};
}

void GameDataManager::OnOfflineReward() {
    if (get_offline_reward) return;
    const BankOfflineData offline = GetBankOfflineData();
    if (offline.seconds > OfflineRewardMinSeconds) {
        // The popup pays through RewardBankOffline, which sets the flag.
        UIEventDefine::OfflineReward::SendEventMessage(offline.seconds, offline.coins);
        return;
    }
    get_offline_reward = true;
}

engine::Task<int32_t> GameDataManager::RewardBankOffline(int32_t multiplier) {
    GameUserData& record = gameUserData().value();
    if (record.bank_level <= 0) co_return 0;
    const BankOfflineData offline = GetBankOfflineData();
    if (offline.periods == 0) co_return 0;
    // Only the paid periods move the mark: the rest of a period, and time
    // beyond the cap, is left for live production.
    record.bank_time = record.bank_time.AddSeconds(offline.periods * BankPeriodSeconds);
    get_offline_reward = true;
    const int32_t added = co_await AddCoins(multiplier * offline.coins, false);
    co_await SaveGameUserData(true);
    co_return added;
}

engine::Due GameDataManager::NextBankPayment() const {
    const auto& record = _store->gameUserData();
    if (!record || !get_offline_reward || record->bank_level <= 0) return engine::Due::Never();
    if (!engine::Engine::Current() || !_time) return engine::Due::Now();
    const int64_t left = BankPeriodSeconds - BankSecondsUntil(_time->GetCurrentTime());
    // Game time runs in whole seconds: from a second before the period ends, every frame.
    return engine::Due::AtTime(engine::Engine::Time() + static_cast<double>(left) - 1);
}

void GameDataManager::OnUpdateBank() {
    auto& record = gameUserData();
    if (!record || !get_offline_reward || record->bank_level <= 0) return;
    const int64_t seconds = BankSecondsUntil(_time->GetCurrentTime());
    // A mark far in the future (set by a clock that was wrong) would stop the
    // bank until that date: production counts from now instead.
    if (seconds < -static_cast<int64_t>(TimeManager::MaxSecondsAhead)) {
        record->bank_time = _time->GetCurrentTime();
        return;
    }
    if (seconds < BankPeriodSeconds) return;
    const int64_t periods = seconds / BankPeriodSeconds;
    record->bank_time =
        record->bank_time.AddSeconds(static_cast<double>(periods * BankPeriodSeconds));
    // Live production has no cap; a long absence still fits one coin balance.
    const int64_t coins = std::min<int64_t>(periods * GetBankProduceCoins(record->bank_level),
                                            std::numeric_limits<int32_t>::max());
    AddCoins(static_cast<int32_t>(coins), true).Forget();
}

}  // namespace tarnel
