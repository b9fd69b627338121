#include "player/GameUserDataStore.h"

#include "engine/core/DiskWriter.h"
#include "engine/core/Log.h"
#include "player/RecordReadBack.h"

namespace tarnel {

void GameUserDataStore::LoadGameUserData(std::string_view userId, const Maker& makeNewPlayer,
                                         const TellPlayer& tellPlayer) {
    engine::Log::Info("LoadGameUserData");
    if (KeepRecordQueued(userId)) return;
    LoadedSave loaded = _file.LoadLatest(userId);
    _record = loaded.record ? std::move(loaded.record) : makeNewPlayer();
    if (!_record) {
        tellPlayer(LoadFailedTip);
        return;
    }
    if (loaded.damaged)
        tellPlayer(loaded.source == SaveSource::NewPlayer ? DamagedNewPlayerTip
                                                          : BackupRestoredTip);
    engine::Log::Info("LoadGameUserData:" + _writer.Serialize(*_record));
}

bool GameUserDataStore::KeepRecordQueued(std::string_view userId) {
    if (!_record || !ReadsBackUnchanged(*_record)) return false;
    // Asked first: with no write on its way the load reads the files and
    // writes the record for its log line then.
    const engine::DiskWriter::Content queued = _file.QueuedLatest(userId);
    if (!queued) return false;
    std::string text = _writer.Serialize(*_record);
    if (text != *queued) return false;
    // A read gives new items: entries panels and messages still hold are no
    // longer the record's.
    for (ItemUserDataList* list : {&_record->drop_items, &_record->inventory_items})
        for (auto& item : *list) item = std::make_shared<ItemUserData>(*item);
    engine::Log::Info("LoadGameUserData:" + std::move(text));
    return true;
}

bool GameUserDataStore::SaveGameUserData(bool immediately, std::string_view userId) {
    if (!immediately) {
        _isDataDirty = true;
        return true;
    }
    if (!_record) return false;
    _file.QueueSaveFileWrite(_writer.Serialize(*_record), userId);
    _queuedPath = _file.GetUserSaveFilePath(userId).string();
    _outcomeUntold = true;
    return true;
}

std::optional<bool> GameUserDataStore::TakeWriteOutcome() {
    if (!_outcomeUntold) return std::nullopt;
    engine::DiskWriter& writer = engine::DiskWriter::Get();
    // Counted before the look, so a write that ends during it is looked for next time.
    const unsigned long long ended = writer.Ended();
    if (ended == _endedAtLastLook) return std::nullopt;
    _endedAtLastLook = ended;
    std::optional<bool> outcome = writer.TakeOutcome(_queuedPath);
    if (!outcome || writer.Pending(_queuedPath)) return outcome;
    // None is on its way: every queued write has ended. One that ended
    // between the two looks is the later one.
    _outcomeUntold = false;
    if (std::optional<bool> later = writer.TakeOutcome(_queuedPath)) outcome = later;
    return outcome;
}

bool GameUserDataStore::OnUpdateData() {
    return _dataFrameCount.Every(PeriodicSaveTicks) && _isDataDirty;
}

}  // namespace tarnel
