#pragma once
// Holds the loaded player record and decides when it reaches the disk:
// immediate saves write now (the record as it is now, on the disk writer's
// thread), deferred saves only mark the record, and the periodic tick writes
// a marked record every 900th tick. The mark is never
// cleared, so from the first deferred save on every 900th tick writes.
// The user id is passed in because it comes from the login service.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/TickCounter.h"
#include "player/GameUserData.h"
#include "player/SaveFile.h"
#include "player/SaveFormat.h"

namespace tarnel {

class GameUserDataStore {
  public:
    static constexpr int32_t PeriodicSaveTicks = 900;
    static constexpr std::string_view LoadFailedTip = "读取存档失败";
    static constexpr std::string_view BackupRestoredTip = "存档已损坏，已读取备份存档";
    static constexpr std::string_view DamagedNewPlayerTip = "存档已损坏，已开始新的游戏";

    using Maker = std::function<std::optional<GameUserData>()>;
    using TellPlayer = std::function<void(std::string_view)>;

    explicit GameUserDataStore(SaveFile file) : _file(std::move(file)) {}

    // Loads the user's save (the one last queued, without waiting for the
    // disk), or calls `makeNewPlayer` when there is none. The
    // player is told through `tellPlayer` when a damaged save was set aside or
    // when no record came out at all.
    void LoadGameUserData(std::string_view userId, const Maker& makeNewPlayer,
                          const TellPlayer& tellPlayer);

    // Immediately: queues the write of the record as it is now; false when
    // there is no record. Otherwise: marks the record and returns true.
    bool SaveGameUserData(bool immediately, std::string_view userId);
    // Whether the last queued write that ended since the last call
    // succeeded; nullopt while none has ended.
    std::optional<bool> TakeWriteOutcome();
    // Once per tick; true when this tick's periodic save is due.
    bool OnUpdateData();
    // The tick of the next periodic save; never while nothing is marked.
    engine::Due NextSave() const {
        return _isDataDirty ? _dataFrameCount.NextEvery(PeriodicSaveTicks) : engine::Due::Never();
    }

    std::optional<GameUserData>& gameUserData() { return _record; }
    const std::optional<GameUserData>& gameUserData() const { return _record; }
    bool isDataDirty() const { return _isDataDirty; }
    const SaveFile& file() const { return _file; }

  private:
    // When the record in memory is what a load would read (the write last
    // queued holds it and has not ended, and it reads back unchanged), keeps
    // it and logs it as a load does; false when the files must be read.
    bool KeepRecordQueued(std::string_view userId);

    SaveFile _file;
    // Most items are unchanged from one save to the next.
    GameUserDataWriter _writer;
    std::optional<GameUserData> _record;
    bool _isDataDirty = false;
    engine::TickCounter _dataFrameCount;
    std::string _queuedPath;  // of the last queued write
    // A queued write has not ended or its outcome has not been taken: every
    // tick asks, so the disk writer is asked only then.
    bool _outcomeUntold = false;
    // The disk writer's count of ended writes at the last look.
    unsigned long long _endedAtLastLook = 0;
};

}  // namespace tarnel
