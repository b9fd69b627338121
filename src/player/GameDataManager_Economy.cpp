// Coins, diamonds, lucky level and the dungeon layer. Experience is with the
// fight's writes to the record (GameDataManager_Fight.cpp).
#include <algorithm>
#include <array>
#include <limits>

#include "combat/BoardPawns.h"
#include "combat/Pawn.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "player/GameDataManager.h"
#include "services/AchievementManager.h"

namespace tarnel {

namespace {

constexpr std::string_view NotPositiveText = "不能为负数";
constexpr std::string_view NotEnoughCoinsText = "金币不足";
constexpr std::string_view NotEnoughDiamondsText = "幸运星不足";
// The hero's Golden stat starts here; it counts in percent of the coins found.
constexpr double BaseGolden = 100;

// AddCoins hands each of these the amount it has just added, not the new balance.
constexpr std::array CoinAchievements = {"first_bucket_gold", "millionaire", "billionaire"};
// Unlike the coin ids, these receive the layer number itself, so an id gets the full progress with
// each call.
constexpr std::array LayerAchievements = {"adventure_expert_1", "adventure_expert_2",
                                          "adventure_expert_3", "adventure_expert_4",
                                          "adventure_expert_5"};

// The part of `amount` that still fits into a 32-bit balance.
int32_t FitOnto(int32_t balance, int64_t amount) {
    // The subtraction is done in 64 bits. With a balance of 2147483600 and an amount of 100, room
    // is 47 and only 47 is granted; a negative amount becomes 0.
    const int64_t room = std::numeric_limits<int32_t>::max() - int64_t{balance};
    return static_cast<int32_t>(std::clamp<int64_t>(amount, 0, room));
}

}  // namespace

// An installed source takes precedence over the board: if it returns null, the result is the base
// 100 and the board is not asked.
double GameDataManager::HeroGolden() const {
    const Pawn* hero = _hero ? _hero() : BoardPawns::HeroOnBoard();
    return hero ? hero->Golden() : BaseGolden;
}

// Completes with the coins really credited, after scaling and the balance limit, which can differ
// from the amount asked for. Beyond the first check the record must be loaded, since value()
// throws on an empty optional.
engine::Task<int32_t> GameDataManager::AddCoins(int32_t amount, bool save) {
    if (amount <= 0) {
        engine::Log::Warning(std::string("AddCoins:") + std::string(NotPositiveText));
        co_return 0;
    }
    GameUserData& record = gameUserData().value();
    // With Golden at 150, 3 coins give 4.5 and round to 4, while 5 coins give 7.5 and round to 8.
    const double scaled = engine::RoundHalfEven(HeroGolden() * 0.01 * amount);
    const int32_t added = FitOnto(record.coins, static_cast<int64_t>(scaled));
    if (AchievementManager* achievements = AchievementManager::Instance())
        for (const char* id : CoinAchievements) achievements->GrowSteps(id, added);
    record.coins += added;
    OnCoinsUpdateAction.Invoke(record.coins);
    // This only marks the record. A caller that passes false has to save by itself, as
    // RewardBankOffline does.
    if (save) co_await SaveGameUserData(false);
    co_return added;
}

engine::Task<int32_t> GameDataManager::AddDiamonds(int32_t amount, bool save) {
    if (amount <= 0) {
        engine::Log::Warning(std::string("AddDiamonds:") + std::string(NotPositiveText));
        co_return 0;
    }
    GameUserData& record = gameUserData().value();
    // Diamonds skip the Golden scaling; only the balance limit can reduce them.
    const int32_t added = FitOnto(record.diamonds, amount);
    record.diamonds += added;
    OnDiamondsUpdateAction.Invoke(record.diamonds);
    if (save) co_await SaveGameUserData(false);
    co_return added;
}

// Both refusals come before the subtraction, so a refused call leaves the balance as it was and
// signals nothing.
engine::Task<std::optional<std::string>> GameDataManager::ReduceCoins(int32_t amount, bool save) {
    GameUserData& record = gameUserData().value();
    if (amount <= 0) co_return std::string(NotPositiveText);
    if (record.coins < amount) co_return std::string(NotEnoughCoinsText);
    record.coins -= amount;
    OnCoinsUpdateAction.Invoke(record.coins);
    if (save) co_await SaveGameUserData(false);
    co_return std::nullopt;
}

engine::Task<std::optional<std::string>> GameDataManager::ReduceDiamonds(int32_t amount,
                                                                         bool save) {
    GameUserData& record = gameUserData().value();
    if (amount <= 0) co_return std::string(NotPositiveText);
    if (record.diamonds < amount) co_return std::string(NotEnoughDiamondsText);
    record.diamonds -= amount;
    OnDiamondsUpdateAction.Invoke(record.diamonds);
    if (save) co_await SaveGameUserData(false);
    co_return std::nullopt;
}

// Takes the level to be reached: 110 for level 2, 1130 for level 19, then 1420 for level 20 by the
// second formula.
int32_t GameDataManager::GetUpLuckyLevelDiamonds(int32_t luckyLevel) {
    if (luckyLevel <= 19) return 60 * luckyLevel - 10;
    return 2 * luckyLevel * luckyLevel + 30 * luckyLevel + 20;
}

engine::Task<std::optional<std::string>> GameDataManager::UpgradeLuckyLevel() {
    GameUserData& record = gameUserData().value();
    // Paid without a save, so that the immediate save below holds the price and the new level
    // together.
    auto refusal = co_await ReduceDiamonds(GetUpLuckyLevelDiamonds(record.lucky_level + 1), false);
    if (refusal) co_return refusal;
    ++record.lucky_level;
    // ReduceDiamonds signalled this same balance before the level rose; a listener that reads
    // lucky_level sees the new one from this second signal.
    OnDiamondsUpdateAction.Invoke(record.diamonds);
    co_await SaveGameUserData(true);
    co_return std::nullopt;
}

engine::Task<void> GameDataManager::EnterNextLayer() {
    GameUserData& record = gameUserData().value();
    // Raised first, because the achievements below and the save must both get the new layer.
    ++record.enemy_level;
    if (AchievementManager* achievements = AchievementManager::Instance())
        for (const char* id : LayerAchievements) achievements->MakeSteps(id, record.enemy_level);
    co_await SaveGameUserData(true);
}

}  // namespace tarnel
