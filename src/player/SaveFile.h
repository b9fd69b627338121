#pragma once
// The save files in the data folder: "<user id>_Tarnel.dat" per user, the
// older "Tarnel.dat" read as a fallback and never written, and a backup of
// the previous good save beside the per-user file. A write goes to a
// temporary file (".new") first, so a failed or interrupted write leaves the
// old save whole, and a complete ".new" left by a kill is loaded. A file that
// cannot be read or parsed is moved aside under a dated name and never
// written over.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DiskWriter.h"
#include "player/DataScrambler.h"
#include "player/GameUserData.h"
#include "player/WrittenSaveReader.h"

namespace tarnel {

// Where a loaded record came from; NewPlayer means the caller makes one.
enum class SaveSource { UserFile, Backup, LegacyFile, NewPlayer };

struct LoadedSave {
    SaveSource source = SaveSource::NewPlayer;
    std::optional<GameUserData> record;
    // A save was found damaged and moved aside; the player should be told.
    bool damaged = false;
};

// Renames a file that cannot be read to a dated name beside it (".damaged-…"),
// never over an older one, so it is kept for a look and never written over.
void KeepDamagedFileAside(const std::filesystem::path& path);

class SaveFile {
  public:
    static constexpr std::string_view SaveFileName = "Tarnel.dat";
    static constexpr std::string_view UserSaveFileSuffix = "_Tarnel.dat";
    // Unscrambled texts shorter than this hold no record.
    static constexpr size_t MinimumSaveLength = 7;

    explicit SaveFile(std::filesystem::path folder, DataScrambler scrambler = DataScrambler());

    std::filesystem::path GetSaveFilePath() const;
    // Always a file directly inside the folder, whatever the id holds.
    std::filesystem::path GetUserSaveFilePath(std::string_view userId) const;
    std::filesystem::path GetBackupFilePath(std::string_view userId) const;
    std::filesystem::path GetNextFilePath(std::string_view userId) const;

    // The file name part of a user id: plain ids pass unchanged.
    static std::string FileNameOfId(std::string_view userId);

    // A complete ".new" newer than the per-user file, the per-user file, its
    // backup, then the legacy file.
    LoadedSave Load(std::string_view userId) const;
    // What Load gives once this process's queued writes have landed, without
    // waiting for them: while a write of the user file is queued or being
    // written, its record is taken from the write itself; should that write
    // fail later, play goes on with this newer record and the failure is told
    // as any other. Writes of other files are not waited for.
    LoadedSave LoadLatest(std::string_view userId) const;
    // The text LoadLatest would read as it stands, when the last write queued
    // for the user file has not ended and its text is all ASCII; else null.
    engine::DiskWriter::Content QueuedLatest(std::string_view userId) const;
    // Scrambles and writes the per-user file; the file it replaces becomes the
    // backup. False when the write failed; the old save is then untouched.
    bool WriteToSaveFile(std::string_view json, std::string_view userId) const;
    // The same write on the disk writer's thread (engine::DiskWriter), under
    // the file's path as its key: play goes on while the disk syncs. Load,
    // reads and writes of save files wait for the queued writes first;
    // LoadLatest takes the record from the queued write instead.
    void QueueSaveFileWrite(std::string json, std::string_view userId) const;
    // The same write to any save file in the folder; its backup is `path` + ".bak".
    bool WriteRecordFile(const std::filesystem::path& path, std::string_view json) const;
    // The record a file from elsewhere holds, unscrambled and checked; nullopt
    // (and `error` says why) when it is not a whole record.
    std::optional<GameUserData> ReadForeignFile(const std::filesystem::path& path,
                                                std::string& error) const;

  private:
    enum class FileState { Missing, Empty, Short, Record, Damaged };
    struct FileRead {
        FileState state = FileState::Missing;
        std::optional<GameUserData> record;
    };
    // Load's reading, once nothing that changes the files is on its way.
    LoadedSave ReadSaves(std::string_view userId) const;
    FileRead ReadCandidate(const std::filesystem::path& path) const;
    // `bytes` as read from `path`, which error lines name.
    FileRead ReadBytes(std::string_view bytes, const std::filesystem::path& path) const;
    // The same once unscrambled.
    FileRead ReadJson(std::string_view json, const std::filesystem::path& path) const;
    std::optional<GameUserData> ReadCompleteNext(std::string_view userId) const;
    // Cheap shape check before a file is kept as the backup.
    bool HoldsWholeSave(const std::filesystem::path& path) const;
    bool WriteNow(const std::filesystem::path& path, std::string_view json) const;

    std::filesystem::path _folder;
    DataScrambler _scrambler;
    // The items of the last record read, shared by the copies the disk
    // writer holds, which only write. Records are read on the main thread.
    std::shared_ptr<WrittenItemCache> _knownItems = std::make_shared<WrittenItemCache>();
    // The last user's file: every save and load asks for the same one, and
    // building the path is most of a small save's bookkeeping.
    struct UserFile {
        std::string id;
        std::filesystem::path path;
    };
    mutable std::optional<UserFile> _lastUserFile;
};

}  // namespace tarnel
