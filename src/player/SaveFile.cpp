#include "player/SaveFile.h"

#include <cstdint>
#include <cstdio>

#include "engine/core/DataFolder.h"
#include "engine/core/DateTime.h"
#include "engine/core/DiskWriter.h"
#include "engine/core/Log.h"
#include "player/SaveFormat.h"

namespace tarnel {

namespace fs = std::filesystem;

namespace {

constexpr size_t MaxEncodedIdLength = 180;

bool IsPlainIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

uint64_t Fnv1a(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

}  // namespace

// Ids from the login service pass unchanged; any other byte is written as
// %XX, so no id can name a separator, "." or "..". Over-long ids are cut and
// told apart by a hash, to stay within file-name limits.
std::string SaveFile::FileNameOfId(std::string_view id) {
    std::string name;
    for (char c : id) {
        if (IsPlainIdChar(c)) {
            name += c;
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            name += buf;
        }
    }
    if (name.size() <= MaxEncodedIdLength) return name;
    char hash[20];
    std::snprintf(hash, sizeof hash, "~%016llx", static_cast<unsigned long long>(Fnv1a(id)));
    return name.substr(0, MaxEncodedIdLength) + hash;
}

namespace {

fs::path WithSuffix(fs::path path, std::string_view suffix) {
    path += std::string(suffix);
    return path;
}

std::string DatedSuffix() {
    engine::DateTime now = engine::DateTime::Now();
    char buf[40];
    std::snprintf(buf, sizeof buf, ".damaged-%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(),
                  now.Day(), now.Hour(), now.Minute(), now.Second());
    return buf;
}

}  // namespace

SaveFile::SaveFile(fs::path folder, DataScrambler scrambler)
    : _folder(std::move(folder)), _scrambler(std::move(scrambler)) {}

fs::path SaveFile::GetSaveFilePath() const {
    return _folder / std::string(SaveFileName);
}

fs::path SaveFile::GetUserSaveFilePath(std::string_view userId) const {
    if (!_lastUserFile || _lastUserFile->id != userId)
        _lastUserFile = {std::string(userId),
                         _folder / (FileNameOfId(userId) + std::string(UserSaveFileSuffix))};
    return _lastUserFile->path;
}

fs::path SaveFile::GetBackupFilePath(std::string_view userId) const {
    return WithSuffix(GetUserSaveFilePath(userId), ".bak");
}

fs::path SaveFile::GetNextFilePath(std::string_view userId) const {
    return WithSuffix(GetUserSaveFilePath(userId), ".new");
}

LoadedSave SaveFile::Load(std::string_view userId) const {
    engine::DiskWriter::Get().Wait();
    return ReadSaves(userId);
}

LoadedSave SaveFile::LoadLatest(std::string_view userId) const {
    const fs::path path = GetUserSaveFilePath(userId);
    // Only the queued writes of this file touch it, its backup and its ".new":
    // with none on its way, the files hold the latest whatever else still syncs.
    auto queued = engine::DiskWriter::Get().Pending(path.string());
    if (!queued) return ReadSaves(userId);
    // Read as it will be read back from the file.
    FileRead read = DataScrambler::IsAscii(*queued) ? ReadJson(*queued, path)
                                                    : ReadBytes(_scrambler.Apply(*queued), path);
    if (read.state != FileState::Record) return Load(userId);
    LoadedSave result;
    result.source = SaveSource::UserFile;
    result.record = std::move(read.record);
    return result;
}

engine::DiskWriter::Content SaveFile::QueuedLatest(std::string_view userId) const {
    auto queued = engine::DiskWriter::Get().Pending(GetUserSaveFilePath(userId).string());
    return queued && DataScrambler::IsAscii(*queued) ? queued : nullptr;
}

LoadedSave SaveFile::ReadSaves(std::string_view userId) const {
    LoadedSave result;
    if (auto next = ReadCompleteNext(userId)) {
        result.source = SaveSource::UserFile;
        result.record = std::move(next);
        return result;
    }
    struct Candidate {
        fs::path path;
        SaveSource source;
        bool ours;  // the legacy file is never written, so never moved
    };
    const Candidate candidates[] = {
        {GetUserSaveFilePath(userId), SaveSource::UserFile, true},
        {GetBackupFilePath(userId), SaveSource::Backup, true},
        {GetSaveFilePath(), SaveSource::LegacyFile, false},
    };
    // An empty or short user file holds no record. Its backup, when good, is
    // what the player last had, and they are told so; a short one is a new
    // game's start, so the older legacy file is not taken after it.
    bool userFileEmpty = false;
    bool userFileShort = false;
    for (const Candidate& candidate : candidates) {
        if (userFileShort && candidate.source == SaveSource::LegacyFile) break;
        FileRead read = ReadCandidate(candidate.path);
        const bool isUserFile = candidate.source == SaveSource::UserFile;
        switch (read.state) {
            case FileState::Missing:
                continue;
            case FileState::Empty:
                userFileEmpty = userFileEmpty || isUserFile;
                continue;
            case FileState::Short:
                userFileShort = userFileShort || isUserFile;
                continue;
            case FileState::Damaged:
                result.damaged = true;
                if (candidate.ours) KeepDamagedFileAside(candidate.path);
                continue;
            case FileState::Record:
                if (candidate.source == SaveSource::Backup && (userFileEmpty || userFileShort))
                    result.damaged = true;
                result.source = candidate.source;
                result.record = std::move(read.record);
                return result;
        }
    }
    // Only a save that was there and could not be read is a fault.
    if (result.damaged || userFileEmpty || userFileShort)
        engine::Log::Error("No readable save for this user; a new player is made");
    else
        engine::Log::Info("No save for this user yet; a new player is made");
    return result;
}

std::optional<GameUserData> SaveFile::ReadCompleteNext(std::string_view userId) const {
    const fs::path next = GetNextFilePath(userId);
    std::error_code ec;
    if (!fs::exists(next, ec)) return std::nullopt;
    FileRead read = ReadCandidate(next);
    // A kill after the new save was synced but before it took the user file's
    // place leaves it whole and newer than the user file (or alone).
    const fs::path path = GetUserSaveFilePath(userId);
    const bool newer =
        !fs::exists(path, ec) || fs::last_write_time(next, ec) >= fs::last_write_time(path, ec);
    if (read.state == FileState::Record && newer) {
        engine::Log::Warning("Loading the save that was written last: " + next.string());
        // It takes its place now, so the next write (which starts by removing
        // ".new") never leaves the newest progress without a copy.
        if (HoldsWholeSave(path)) fs::rename(path, GetBackupFilePath(userId), ec);
        fs::rename(next, path, ec);
        engine::SyncFolder(_folder);
        return std::move(read.record);
    }
    fs::remove(next, ec);  // a write cut short; the user file is whole
    return std::nullopt;
}

bool SaveFile::HoldsWholeSave(const fs::path& path) const {
    std::string bytes;
    std::error_code ec;
    if (!fs::exists(path, ec) || !engine::ReadFile(path, bytes)) return false;
    const std::string json = _scrambler.Apply(bytes);
    return json.size() >= MinimumSaveLength && json.front() == '{' && json.back() == '}';
}

SaveFile::FileRead SaveFile::ReadCandidate(const fs::path& path) const {
    std::error_code ec;
    if (!fs::exists(path, ec)) return {FileState::Missing, std::nullopt};
    std::string bytes;
    if (!engine::ReadFile(path, bytes)) {
        engine::Log::Warning("Cannot read " + path.string());
        return {FileState::Damaged, std::nullopt};
    }
    return ReadBytes(bytes, path);
}

SaveFile::FileRead SaveFile::ReadBytes(std::string_view bytes, const fs::path& path) const {
    return ReadJson(_scrambler.Apply(bytes), path);
}

// Scrambling keeps a text empty or not, so an empty text is an empty file.
SaveFile::FileRead SaveFile::ReadJson(std::string_view json, const fs::path& path) const {
    if (json.empty()) return {FileState::Empty, std::nullopt};
    if (json.size() < MinimumSaveLength) return {FileState::Short, std::nullopt};
    std::string error;
    std::optional<GameUserData> record = ParseGameUserData(json, error, _knownItems.get());
    if (!record) {
        engine::Log::Error("Cannot parse " + path.string() + ": " + error);
        return {FileState::Damaged, std::nullopt};
    }
    return {FileState::Record, std::move(record)};
}

void KeepDamagedFileAside(const fs::path& path) {
    fs::path aside = WithSuffix(path, DatedSuffix());
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = WithSuffix(path, DatedSuffix() + "-" + std::to_string(n));
    fs::rename(path, aside, ec);
    if (ec)
        engine::Log::Error("Cannot move damaged file " + path.string() + " aside: " + ec.message());
    else
        engine::Log::Warning("Damaged file kept as " + aside.string());
}

bool SaveFile::WriteToSaveFile(std::string_view json, std::string_view userId) const {
    return WriteRecordFile(GetUserSaveFilePath(userId), json);
}

void SaveFile::QueueSaveFileWrite(std::string json, std::string_view userId) const {
    fs::path path = GetUserSaveFilePath(userId);
    const std::string key = path.string();
    auto content = std::make_shared<const std::string>(std::move(json));
    engine::DiskWriter::Get().Queue(
        key,
        [file = *this, path = std::move(path), content] { return file.WriteNow(path, *content); },
        content);
}

std::optional<GameUserData> SaveFile::ReadForeignFile(const fs::path& path,
                                                      std::string& error) const {
    engine::DiskWriter::Get().Wait();
    std::string bytes;
    if (!engine::ReadFile(path, bytes)) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    return ParseForeignGameUserData(_scrambler.Apply(bytes), error);
}

bool SaveFile::WriteRecordFile(const fs::path& path, std::string_view json) const {
    // After the queued ones, so this write is the last.
    engine::DiskWriter::Get().Wait();
    return WriteNow(path, json);
}

bool SaveFile::WriteNow(const fs::path& path, std::string_view json) const {
    const fs::path next = WithSuffix(path, ".new");
    std::error_code ec;
    if (!engine::WriteFileDurably(next, _scrambler.Apply(json))) {
        engine::Log::Error("Cannot write " + next.string());
        fs::remove(next, ec);
        return false;
    }
    // Only a whole save becomes the backup: a short or damaged user file must
    // not push out the last good copy.
    if (HoldsWholeSave(path)) fs::rename(path, WithSuffix(path, ".bak"), ec);
    // Between these two renames the new save waits complete under ".new"; loading takes it.
    if (!ec) fs::rename(next, path, ec);
    if (ec) {
        engine::Log::Error("Cannot replace " + path.string() + ": " + ec.message());
        fs::remove(next, ec);
        return false;
    }
    engine::SyncFolder(_folder);
    return true;
}

}  // namespace tarnel
