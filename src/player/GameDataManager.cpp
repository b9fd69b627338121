/*
 * Owns the store of the player's record and ties loading, saving and failure messages to the
 * module's life. Saves fetch the user id first, then pass the record to the store, whose write
 * outcome is collected later by TellEndedSaves. OnUpdate gathers those outcomes, runs the bank and
 * starts a save when the store asks for one. Static callers reach the record through `_running`,
 * which is set only while a store exists.
 */
#include "player/GameDataManager.h"

#include "engine/core/DataFolder.h"
#include "engine/core/DiskWriter.h"
#include "engine/core/Log.h"
#include "model/LocalizationUtils.h"
#include "player/RunStoryManager.h"
#include "player/TimeManager.h"
#include "services/AchievementManager.h"
#include "services/LoginManager.h"

namespace tarnel {

GameDataManager* GameDataManager::Loaded() {
    return _running && _running->gameUserData() ? _running : nullptr;
}

// The pointer leads into the store's optional, so it must not be kept across a reload or the
// module's destruction.
GameUserData* GameDataManager::LiveRecord() {
    GameDataManager* data = Loaded();
    return data ? &*data->gameUserData() : nullptr;
}

namespace {
// Every save belongs to the signed-in user.
engine::Task<std::string> SignedInUser() {
    LoginManager* login = LoginManager::Instance();
    if (!login) throw std::runtime_error("No login manager to name the save file");
    co_return co_await login->GetUserId();
}
}  // namespace

void GameDataManager::OnCreate(const std::any&) {
    engine::Log::Info("GameDataManager OnCreate");
    // The store must exist before `_running` is set, because Loaded reads the record through it.
    _store.emplace(SaveFile(engine::DataFolder::Path()));
    _running = this;
    _userId = SignedInUser;
    _tellPlayer = [](std::string_view tip) { engine::Log::Warning(tip); };
    InitItemModules();
    HeroLoadout::Install(&_loadout);
}

GameDataManager::~GameDataManager() {
    // Another manager may have taken over `_running` by now, and its entry must stay.
    if (_running == this) _running = nullptr;
}

void GameDataManager::OnUpdate() {
    TellEndedSaves();
    OnUpdateBank();
    if (_store->OnUpdateData()) SaveGameUserData(true).Forget();
}

engine::Due GameDataManager::NextUpdate() const {
    return NextBankPayment().Min(_store->NextSave());
}

void GameDataManager::OnDestroy() {
    _running = nullptr;
    // Removed only if it is still this manager's own, so a loadout installed by another stays in
    // place.
    if (HeroLoadout::Current() == &_loadout) HeroLoadout::Install(nullptr);
    // The player is not told any more, but the log keeps a last failure.
    engine::DiskWriter::Get().Wait();
    _tellPlayer = [](std::string_view) {};
    // Comes after the wait, so the last write's outcome is known, and before the store is reset,
    // since it reads from the store.
    TellEndedSaves();
    engine::ModuleRegistry::DestroyModule<ItemManager>();
    _store.reset();
}

std::optional<GameUserData>& GameDataManager::gameUserData() {
    return _store->gameUserData();
}

engine::Task<void> GameDataManager::LoadGameUserData() {
    std::string userId = co_await _userId();
    _store->LoadGameUserData(
        userId, [this] { return CreateNewGameUserData(); },
        [this](std::string_view tip) {
            // A tip without a translation is shown as it stands.
            _tellPlayer(LocalizationUtils::GetTranslation(tip).value_or(std::string(tip)));
        });
    get_offline_reward = false;
}

engine::Task<void> GameDataManager::SaveGameUserData(bool immediately) {
    if (!immediately) {
        // No user id is needed here: the write itself happens later, when OnUpdateData asks for an
        // immediate save.
        _store->SaveGameUserData(false, {});
        co_return;
    }
    std::string userId = co_await _userId();
    // Takes the outcome of an earlier write before a new one is handed to the store.
    TellEndedSaves();
    // False means the save failed at once; a failure during the write arrives later through
    // TellEndedSaves.
    if (!_store->SaveGameUserData(true, userId)) NoteSaveOutcome(false);
    // Achievements and the run in progress keep the record's cadence: written whenever it is.
    if (!AchievementManager::IsDestroyed()) AchievementManager::Instance()->SaveProgress();
    if (auto* story = engine::ModuleRegistry::TryGetInstance<RunStoryManager>())
        story->SaveChanges();
}

void GameDataManager::WaitForSaves() {
    engine::DiskWriter::Get().Wait();
    TellEndedSaves();
}

void GameDataManager::TellEndedSaves() {
    if (auto written = _store->TakeWriteOutcome()) NoteSaveOutcome(*written);
}

void GameDataManager::NoteSaveOutcome(bool written) {
    // The game goes on with the record in memory and the next save tries
    // again; the player hears of it once until a save succeeds.
    if (!written && !_saveFailureTold) {
        engine::Log::Error("SaveGameUserData: the save file was not written");
        _tellPlayer(SaveFailedTip);
    }
    // A success clears the mark: of failure, failure, success, failure, the first and the fourth
    // are told.
    _saveFailureTold = !written;
}

engine::Task<void> GameDataManager::UpdateMaxHealth() {
    if (gameUserData()) gameUserData()->health = FullHealth;
    co_await SaveGameUserData(true);
}

std::optional<GameUserData> GameDataManager::CreateNewGameUserData() const {
    if (!_startingEquipment) {
        engine::Log::Error("CreateNewGameUserData: no source of starting equipment");
        return std::nullopt;
    }
    TimeManager* time = TimeManager::Instance();
    engine::DateTime start = time ? time->initDataTime() : engine::DateTime::Now();
    // Qualified because the member function of the same name would otherwise hide the free one.
    return tarnel::CreateNewGameUserData(start, engine::Random::Global(), *_startingEquipment);
}

}  // namespace tarnel
