#include "player/GameUserDataStore.h"

#include "engine/core/DiskWriter.h"
#include "engine/core/Log.h"

namespace tarnel {

void GameUserDataStore::LoadGameUserData(std::string_view userId, const Maker& makeNewPlayer,
                                         const TellPlayer& tellPlayer) {
    engine::Log::Info("LoadGameUserData");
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

bool GameUserDataStore::SaveGameUserData(bool immediately, std::string_view userId) {
    if (!immediately) {
        _isDataDirty = true;
        return true;
    }
    if (!_record) return false;
    _file.QueueSaveFileWrite(_writer.Serialize(*_record), userId);
    _queuedPath = _file.GetUserSaveFilePath(userId).string();
    return true;
}

std::optional<bool> GameUserDataStore::TakeWriteOutcome() {
    if (_queuedPath.empty()) return std::nullopt;
    return engine::DiskWriter::Get().TakeOutcome(_queuedPath);
}

bool GameUserDataStore::OnUpdateData() {
    return _dataFrameCount.Every(PeriodicSaveTicks) && _isDataDirty;
}

}  // namespace tarnel
