/*
 * Drives the player's save storage through real files in a fresh folder per test, checking which
 * of several candidate files a load picks. Records differ in their coins, so the number that comes
 * back tells which save was read. Tests write directly or through the shared disk writer, then
 * damage, remove or plant files and load again. Loading can itself move or rename files, so the
 * order of loads and file checks inside a test matters. LoadLatest may answer from a record still
 * queued for writing, while Load waits for the queue and reads the disk.
 */
#include "player/SaveFile.h"

#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <set>

#include <gtest/gtest.h>

#include "SaveRecords.h"
#include "SaveTestFolder.h"
#include "engine/core/DiskWriter.h"
#include "player/SaveFormat.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;
constexpr std::string_view User = "Ux7_-a9Q2mZkLw0pTgHcE";

class SaveFileTest : public testing::SaveTestFolder {
  protected:
    // Makes a new object on each call, so nothing held inside one SaveFile can carry from a write
    // to the load that checks it.
    SaveFile File() const { return SaveFile(folder); }
    GameUserData Record(int32_t coins) const {
        GameUserData d = testing::FixedNewPlayer();
        d.coins = coins;
        return d;
    }
    // A failed ASSERT leaves this helper alone, not the test that called it, which then runs on
    // with the save missing.
    void Save(int32_t coins) const {
        ASSERT_TRUE(File().WriteToSaveFile(SerializeGameUserData(Record(coins)), User));
    }
    // Checks source and damage with EXPECT, so the coins are still returned after a mismatch. An
    // empty result means that the load gave no record, which is how a new player shows here.
    std::optional<int32_t> LoadedCoins(SaveSource expectedSource, bool expectDamaged) const {
        LoadedSave loaded = File().Load(User);
        EXPECT_EQ(loaded.source, expectedSource);
        EXPECT_EQ(loaded.damaged, expectDamaged);
        if (!loaded.record) return std::nullopt;
        return loaded.record->coins;
    }
    fs::path UserPath() const { return File().GetUserSaveFilePath(User); }
    fs::path BackupPath() const { return File().GetBackupFilePath(User); }
};

TEST_F(SaveFileTest, FileNamesStayInsideTheDataFolder) {
    SaveFile file = File();
    EXPECT_EQ(file.GetUserSaveFilePath("abc-_Z9"), folder / "abc-_Z9_Tarnel.dat");
    EXPECT_EQ(file.GetSaveFilePath(), folder / "Tarnel.dat");
    // The explicit length 8 keeps the NUL and the "byte" after it; without it the string would end
    // at "nul". The ids of 400 characters are longer than the 255 bytes checked below for a file
    // name.
    const std::string hostile[] = {
        "..",   ".", "../../etc/passwd",          "/etc/passwd",         "a/b",
        "a\\b", "",  std::string("nul\0byte", 8), std::string(400, 'x'), std::string(400, '/')};
    std::set<fs::path> names;
    for (const std::string& id : hostile) {
        fs::path path = file.GetUserSaveFilePath(id);
        EXPECT_EQ(path.parent_path(), folder) << id;
        EXPECT_LE(path.filename().string().size(), 255u) << id;
        EXPECT_EQ(path.filename().string().find('/'), std::string::npos) << id;
        names.insert(path);
    }
    // The set merges equal paths, so its size matches the number of ids only when no two of them
    // share a file.
    EXPECT_EQ(names.size(), std::size(hostile));
    // The two ids differ in their last character alone, so a name made by just cutting the id
    // short would give both players one file.
    EXPECT_NE(file.GetUserSaveFilePath(std::string(400, 'x')),
              file.GetUserSaveFilePath(std::string(399, 'x') + "y"));
}

TEST_F(SaveFileTest, WrittenFileIsTheScrambledCompactJsonAndReadsBack) {
    Save(321);
    std::string json = SerializeGameUserData(Record(321));
    // Pins the format as the scrambler applied once to the serialized text. Later tests build
    // files by hand with the same call.
    EXPECT_EQ(ReadBytes(UserPath()), DataScrambler().Apply(json));
    EXPECT_EQ(LoadedCoins(SaveSource::UserFile, false), 321);
}

TEST_F(SaveFileTest, GoldenFileWrittenByTheCodeMatchesToTheByteAndLoads) {
    const fs::path golden = TARNEL_FIXTURES_DIR "/save/new_player_Tarnel.dat";
    ASSERT_TRUE(File().WriteToSaveFile(SerializeGameUserData(testing::FixedNewPlayer()), "x"));
    EXPECT_EQ(ReadBytes(folder / "x_Tarnel.dat"), ReadBytes(golden));

    // The comparison above covers writing; loading the fixture covers reading. copy_file fails if
    // its target exists, which holds off here because nothing was saved for User yet.
    fs::copy_file(golden, UserPath());
    LoadedSave loaded = File().Load(User);
    ASSERT_TRUE(loaded.record);
    EXPECT_TRUE(testing::SameRecord(*loaded.record, testing::FixedNewPlayer()));
}

TEST_F(SaveFileTest, EachWriteKeepsThePreviousSaveAsBackup) {
    Save(1);
    EXPECT_FALSE(fs::exists(BackupPath()));
    Save(2);
    // The third save moves 2 into the backup and drops 1, so one earlier save is kept.
    Save(3);
    EXPECT_EQ(LoadedCoins(SaveSource::UserFile, false), 3);
    fs::remove(UserPath());
    EXPECT_EQ(LoadedCoins(SaveSource::Backup, false), 2);
}

TEST_F(SaveFileTest, QueuedWritesLandBeforeTheNextLoadOrWriteAndTheLastRecordWins) {
    Save(1);
    for (int32_t coins : {2, 3, 4})
        File().QueueSaveFileWrite(SerializeGameUserData(Record(coins)), User);
    EXPECT_EQ(LoadedCoins(SaveSource::UserFile, false), 4);
    fs::remove(UserPath());
    // Whichever queued writes were taken over by a newer one, the backup is an earlier whole save.
    const std::optional<int32_t> backup = LoadedCoins(SaveSource::Backup, false);
    ASSERT_TRUE(backup);
    // If all three queued writes reach the disk the backup holds 3; if 4 replaces the other two
    // while they wait, it holds 1. The test accepts either.
    EXPECT_LT(*backup, 4);

    // The user file was just removed, so 5 lands without anything to rotate, and the direct write
    // of 6 then moves 5 into the backup. Had 6 overtaken it, the user file would end as 5.
    File().QueueSaveFileWrite(SerializeGameUserData(Record(5)), User);
    Save(6);  // a direct write waits for the queued one, so it stays the last
    EXPECT_EQ(LoadedCoins(SaveSource::UserFile, false), 6);
    fs::remove(UserPath());
    EXPECT_EQ(LoadedCoins(SaveSource::Backup, false), 5);
}

TEST_F(SaveFileTest, TheLatestLoadTakesAQueuedRecordWithoutWaitingAndKeepsItIfTheWriteFails) {
    Save(10);
    Save(20);
    const fs::path blocked = File().GetNextFilePath(User);
    fs::create_directory(blocked);  // the queued write will fail
    // Must come before the queued write, which then sits behind the held one and is still pending
    // when the load starts.
    testing::HeldWriter held;
    File().QueueSaveFileWrite(SerializeGameUserData(Record(30)), User);
    // Runs the load on another thread so that one which waits for the disk shows up as a time-out
    // instead of hanging the test.
    auto loading = std::async(std::launch::async, [this] { return File().LoadLatest(User); });
    const std::future_status status = loading.wait_for(std::chrono::seconds(20));
    // Released before the ASSERT on purpose. The future from std::async waits for its task when
    // destroyed, and it is destroyed before the holder, so returning early with the writer still
    // held could block forever.
    held.Release();
    ASSERT_EQ(status, std::future_status::ready) << "the load waited for the disk";
    LoadedSave loaded = loading.get();
    EXPECT_EQ(loaded.source, SaveSource::UserFile);
    EXPECT_FALSE(loaded.damaged);
    ASSERT_TRUE(loaded.record);
    EXPECT_EQ(loaded.record->coins, 30);

    engine::DiskWriter::Get().Wait();
    // Taking the queued record must not use up the write's result: after the queue drains, the
    // outcome under the user file's path is still there, and is false.
    EXPECT_EQ(engine::DiskWriter::Get().TakeOutcome(UserPath().string()), false)
        << "the failure is still told";
    fs::remove(blocked);
    // 30 never reached the disk, so a load that reads the file gets 20.
    EXPECT_EQ(LoadedCoins(SaveSource::UserFile, false), 20);
}

TEST_F(SaveFileTest, TheLatestLoadReadsAQueuedRecordAsTheFileWillReadItWhateverItsText) {
    // A surrogate written out in UTF-8 becomes U+FFFD on the file's way through UTF-16.
    for (const char* slot : {"plain", "金币", "\xED\xA0\x80 lone"}) {
        SCOPED_TRACE(slot);
        GameUserData record = Record(30);
        record.equipment_slots[0] = slot;
        // Filled while the writer is held, then compared after the block with what the released
        // writer put in the file. From the second text on, an older save is on disk, so a load
        // that missed the queue would return the previous slot text.
        std::optional<GameUserData> queued;
        {
            testing::HeldWriter held;
            File().QueueSaveFileWrite(SerializeGameUserData(record), User);
            auto loading =
                std::async(std::launch::async, [this] { return File().LoadLatest(User); });
            const std::future_status status = loading.wait_for(std::chrono::seconds(20));
            held.Release();
            ASSERT_EQ(status, std::future_status::ready) << "the load waited for the disk";
            queued = loading.get().record;
        }
        const std::optional<GameUserData> written = File().Load(User).record;
        ASSERT_TRUE(queued && written);
        EXPECT_TRUE(testing::SameRecord(*queued, *written));
    }
}

TEST_F(SaveFileTest, TheLatestLoadReadsTheDiskOnceNoWriteOfTheFileIsOnItsWay) {
    auto queue = [this](int32_t coins) {
        File().QueueSaveFileWrite(SerializeGameUserData(Record(coins)), User);
    };
    struct Case {
        const char* what;
        // Runs when the user file holds 20 and the backup 10.
        std::function<void()> afterTwoSaves;
        SaveSource source;
        bool damaged;
        int32_t coins;
    };
    const Case cases[] = {
        {"a written file damaged afterwards",
         [&] {
             // Once 30 is written, 20 moves into the backup, so damaging the user file afterwards
             // brings back 20, not 10.
             queue(30);
             engine::DiskWriter::Get().Wait();
             WriteBytes(UserPath(), "broken save file");
         },
         SaveSource::Backup, true, 20},
        {"a queued write that failed",
         [&] {
             fs::create_directory(File().GetNextFilePath(User));
             queue(30);
             // The wait has to come before the directory is removed; otherwise the write might run
             // with its path free again and succeed.
             engine::DiskWriter::Get().Wait();
             fs::remove(File().GetNextFilePath(User));
         },
         SaveSource::UserFile, false, 20},
        {"a direct write after a queued one",
         [&] {
             queue(30);
             // The direct write is newer than the queued 30, so a load that still preferred the
             // queued text would return the wrong coins.
             ASSERT_TRUE(File().WriteRecordFile(UserPath(), SerializeGameUserData(Record(40))));
         },
         SaveSource::UserFile, false, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from an empty folder, so backups and files moved aside by the case
        // before cannot be picked up.
        fs::remove_all(folder);
        fs::create_directories(folder);
        Save(10);
        Save(20);
        c.afterTwoSaves();
        LoadedSave loaded = File().LoadLatest(User);
        EXPECT_EQ(loaded.source, c.source);
        EXPECT_EQ(loaded.damaged, c.damaged);
        ASSERT_TRUE(loaded.record);
        EXPECT_EQ(loaded.record->coins, c.coins);
    }
}

TEST_F(SaveFileTest, NoFileAtAllMeansNewPlayer) {
    EXPECT_EQ(LoadedCoins(SaveSource::NewPlayer, false), std::nullopt);
}

TEST_F(SaveFileTest, ShortTextMeansNewPlayerAndEmptyFileFallsBackToLegacy) {
    // With no backup beside it, a user file of "{}" makes a new player with no damage reported,
    // even though a legacy file with 8 coins is present. An empty user file, below, does fall
    // through to the legacy file.
    WriteBytes(UserPath(), DataScrambler().Apply("{}"));
    WriteBytes(File().GetSaveFilePath(), DataScrambler().Apply(SerializeGameUserData(Record(8))));
    EXPECT_EQ(LoadedCoins(SaveSource::NewPlayer, false), std::nullopt);

    WriteBytes(UserPath(), "");
    EXPECT_EQ(LoadedCoins(SaveSource::LegacyFile, false), 8);
}

TEST_F(SaveFileTest, LegacyFileIsReadWhenThereIsNoUserFileAndNeverWritten) {
    const std::string legacy = DataScrambler().Apply(SerializeGameUserData(Record(77)));
    WriteBytes(File().GetSaveFilePath(), legacy);
    EXPECT_EQ(LoadedCoins(SaveSource::LegacyFile, false), 77);

    Save(78);
    EXPECT_EQ(LoadedCoins(SaveSource::UserFile, false), 78);
    // Compares raw bytes, so even rewriting the same record in another form would fail.
    EXPECT_EQ(ReadBytes(File().GetSaveFilePath()), legacy);
}

TEST_F(SaveFileTest, DamagedSaveIsMovedAsideAndTheBackupLoads) {
    Save(10);
    Save(20);
    const std::string garbage = "\x01\x02 not a save at all \xFF";
    WriteBytes(UserPath(), garbage);

    // This one load reports the damage, returns the backup's 10 and moves the bad file aside with
    // its bytes kept.
    EXPECT_EQ(LoadedCoins(SaveSource::Backup, true), 10);
    EXPECT_FALSE(fs::exists(UserPath()));
    std::vector<fs::path> aside = FilesNamed(".damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), garbage);

    // The next save must not replace the good backup: there is no user file to rotate.
    Save(11);
    EXPECT_EQ(LoadedCoins(SaveSource::UserFile, false), 11);
    fs::remove(UserPath());
    EXPECT_EQ(LoadedCoins(SaveSource::Backup, false), 10);
}

TEST_F(SaveFileTest, DamagedSaveWithoutGoodBackupKeepsBothAsideAndMakesANewPlayer) {
    Save(10);
    Save(20);
    // This text is valid JSON with a string where a number belongs, while the backup below lacks
    // its closing brace. Both kinds count as damage, so two files end up aside.
    WriteBytes(UserPath(), DataScrambler().Apply(R"({"coins":"twenty"})"));
    WriteBytes(BackupPath(), DataScrambler().Apply(R"({"coins":10)"));

    EXPECT_EQ(LoadedCoins(SaveSource::NewPlayer, true), std::nullopt);
    EXPECT_EQ(FilesNamed(".damaged-").size(), 2u);
    EXPECT_FALSE(fs::exists(UserPath()));
    EXPECT_FALSE(fs::exists(BackupPath()));
}

TEST_F(SaveFileTest, DamagedLegacyFileIsLeftWhereItIs) {
    WriteBytes(File().GetSaveFilePath(), "garbage!");
    // Damage is reported here too, but unlike a user file the legacy file is not renamed.
    EXPECT_EQ(LoadedCoins(SaveSource::NewPlayer, true), std::nullopt);
    EXPECT_EQ(ReadBytes(File().GetSaveFilePath()), "garbage!");
}

TEST_F(SaveFileTest, CrashBeforeTheRenameLeavesTheOldSaveWhole) {
    Save(10);
    const std::string before = ReadBytes(UserPath());
    // What an interrupted write leaves: the new text, cut short, beside the old save.
    fs::path next = UserPath();
    // Appends to the file name itself; the / operator would make a path inside it.
    next += ".new";
    WriteBytes(next, DataScrambler().Apply(SerializeGameUserData(Record(99))).substr(0, 40));
    EXPECT_EQ(ReadBytes(UserPath()), before);
    // The cut text is newer than the user file but holds no whole record, so it is passed over and
    // 10 loads.
    EXPECT_EQ(LoadedCoins(SaveSource::UserFile, false), 10);

    Save(12);
    EXPECT_EQ(LoadedCoins(SaveSource::UserFile, false), 12);
}

TEST_F(SaveFileTest, CrashBetweenTheTwoRenamesLoadsTheBackup) {
    Save(10);
    fs::rename(UserPath(), BackupPath());
    EXPECT_EQ(LoadedCoins(SaveSource::Backup, false), 10);
}

TEST_F(SaveFileTest, FailedWriteLeavesSaveAndBackupUntouched) {
    Save(10);
    Save(20);
    fs::path blocked = UserPath();
    blocked += ".new";
    fs::create_directory(blocked);  // the temporary file cannot take its place

    // The failure must come before any rotation: the user file stays 20 and the backup stays 10.
    EXPECT_FALSE(File().WriteToSaveFile(SerializeGameUserData(Record(30)), User));
    EXPECT_EQ(LoadedCoins(SaveSource::UserFile, false), 20);
    fs::remove(UserPath());
    EXPECT_EQ(LoadedCoins(SaveSource::Backup, false), 10);
}

TEST_F(SaveFileTest, AUserFileThatHoldsNoRecordLoadsTheBackupWithATipAndNeverReplacesIt) {
    const std::string scrambledBraces = DataScrambler().Apply("{}");
    // With a good backup present, even an empty file or "{}" counts as damage and the backup is
    // loaded, unlike the same contents without a backup.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"six bytes", "abcdef"},
        {"an empty object", scrambledBraces},
        {"garbage", "\x01\x02 not a save \xFF"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Save(10);
        Save(20);
        WriteBytes(UserPath(), c.bytes);
        EXPECT_EQ(LoadedCoins(SaveSource::Backup, true), 10) << c.what;

        // The game plays on from the backup and saves twice: the backup stays a good copy.
        Save(11);
        EXPECT_EQ(LoadedCoins(SaveSource::UserFile, false), 11) << c.what;
        fs::remove(UserPath());
        EXPECT_EQ(LoadedCoins(SaveSource::Backup, false), 10) << c.what;
    }
}

TEST_F(SaveFileTest, ACompleteNewFileLeftByAKillIsLoadedWhenItIsTheNewest) {
    Save(10);
    Save(20);
    const fs::path next = File().GetNextFilePath(User);
    const std::string newest = DataScrambler().Apply(SerializeGameUserData(Record(30)));

    // Killed after the new file was synced, before the user file became the backup.
    WriteBytes(next, newest);
    // The new file is complete and newer than the user file, so the load puts it in place: 30
    // becomes the user file, 20 the backup, and 10 is gone.
    EXPECT_EQ(LoadedCoins(SaveSource::UserFile, false), 30);
    // It took the user file's place at once, and the save it replaced is the backup.
    EXPECT_FALSE(fs::exists(next));
    EXPECT_EQ(ReadBytes(UserPath()), newest);
    fs::remove(UserPath());
    EXPECT_EQ(LoadedCoins(SaveSource::Backup, false), 20);

    // Killed between the two renames: only the backup and the new file are left.
    WriteBytes(next, newest);
    // There is no user file to compare times with, and the new file still wins over the backup of
    // 20.
    EXPECT_EQ(LoadedCoins(SaveSource::UserFile, false), 30);
    EXPECT_EQ(ReadBytes(UserPath()), newest);

    // The next save takes its place as usual.
    Save(31);
    EXPECT_FALSE(fs::exists(next));
    EXPECT_EQ(LoadedCoins(SaveSource::UserFile, false), 31);
}

TEST_F(SaveFileTest, ANewFileOlderThanTheUserFileIsIgnored) {
    Save(10);
    const fs::path next = File().GetNextFilePath(User);
    WriteBytes(next, DataScrambler().Apply(SerializeGameUserData(Record(99))));
    // The new file was written after the save, so its time is set back five seconds, enough to
    // make it older even where file times are coarse. Its complete record of 99 must then lose to
    // 10.
    fs::last_write_time(next, fs::last_write_time(UserPath()) - std::chrono::seconds(5));
    EXPECT_EQ(LoadedCoins(SaveSource::UserFile, false), 10);
}

TEST_F(SaveFileTest, ALinkPlantedAtTheTemporaryNameIsReplacedNotFollowed) {
    const fs::path victim = folder / "victim.txt";
    WriteBytes(victim, "keep me");
    fs::create_symlink(victim, File().GetNextFilePath(User));

    Save(5);
    EXPECT_EQ(ReadBytes(victim), "keep me");
    EXPECT_EQ(LoadedCoins(SaveSource::UserFile, false), 5);
    // Renaming the link itself into place would leave the user file pointing at the victim, so the
    // saved path has to be a file of its own.
    EXPECT_FALSE(fs::is_symlink(UserPath()));
}

}  // namespace
}  // namespace tarnel
