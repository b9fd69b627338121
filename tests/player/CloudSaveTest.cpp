/*
 * Plays cloud uploads and downloads from the settings buttons through to the files on a local
 * server. Upload and Download press the button, confirm, and wait for a tip, a further question or
 * a return home. Each press asks one question and a conflict asks one more, so the number of
 * questions shows whether a conflict was noticed. Successful transfers leave a time stamp that
 * refuses the next one of the same kind for a while, which is why many tests call ForgetCoolDowns
 * between steps.
 */
#include <gtest/gtest.h>

#include "CloudGame.h"

namespace tarnel::testing {
namespace {

using Actions = SettingsCloudActions;

TEST_F(CloudGame, AFirstUploadStoresTheSaveAndASecondDataFolderDownloadsTheSameRecord) {
    run.Record().level = 7;
    Upload();
    EXPECT_EQ(LastTip(), Actions::UploadDoneTip);
    ASSERT_TRUE(std::filesystem::exists(CloudFile()));
    // Compared inside EXPECT_TRUE, so a mismatch does not print the scrambled bytes.
    EXPECT_TRUE(Bytes(CloudFile()) == Bytes(LocalFile()));

    // Another machine: its own data folder and settings, a service that has seen nothing.
    const std::filesystem::path first = engine::DataFolder::Path();
    const std::filesystem::path second = first.string() + "-second";
    engine::DataFolder::Set(second);
    // The time stamps live in the preferences, so the second machine needs its own file as well as
    // its own folder.
    engine::Prefs::Get().Open(second / "prefs.json");
    Connect(server.Url(), WebDavServer::User, WebDavServer::Password);
    // Called on the manager directly, so no question is asked and no cool-down is checked.
    EXPECT_TRUE(Finish(Cloud().DownloadGameData()));
    auto downloaded = RecordIn(second / "local_Tarnel.dat");
    auto uploaded = RecordIn(first / "local_Tarnel.dat");
    ASSERT_TRUE(downloaded && uploaded);
    // Comparing the serialized text covers every field that is saved, not just the level.
    EXPECT_EQ(SerializeGameUserData(*downloaded), SerializeGameUserData(*uploaded));
    EXPECT_EQ(downloaded->level, 7);
    // The first folder is made current again before the second is deleted, so the game is not left
    // pointing at a removed folder.
    engine::DataFolder::Set(first);
    std::filesystem::remove_all(second);
}

TEST_F(CloudGame, ALaterUploadFromTheSameMachineIsNoConflict) {
    Upload();
    // The server's tag of a file written within the last second never matches.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    run.Record().level = 3;
    ForgetCoolDowns();
    Upload();
    // One question per press and none about a conflict: the copy in the cloud is still the one
    // this machine uploaded.
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(LastTip(), Actions::UploadDoneTip);
    EXPECT_EQ(RecordIn(CloudFile())->level, 3);
}

TEST_F(CloudGame, ADownloadReplacesTheRecordInMemoryAndOnDiskKeepsTheOldAsBackupAndGoesHome) {
    run.Record().level = 7;
    Upload();
    run.Record().level = 2;
    // Puts level 2 on disk while the cloud holds 7. This is the file the download must keep as the
    // backup.
    Finish(run.Data().SaveGameUserData(true));

    Download();
    EXPECT_EQ(homeRequests, 1);
    // A later periodic or quitting save must write the downloaded record, not the old one.
    EXPECT_EQ(run.Record().level, 7);
    EXPECT_EQ(RecordIn(LocalFile())->level, 7);
    EXPECT_EQ(RecordIn(LocalFile().string() + ".bak")->level, 2);
    // The download arrives in a side folder first; nothing may remain there once it has replaced
    // the save.
    EXPECT_FALSE(
        std::filesystem::exists(LocalFile().parent_path() / "cloud-download" / "local_Tarnel.dat"));
    EXPECT_TRUE(engine::Prefs::Get().HasKey(TimeManager::DownLoadCloudDataTime));
}

TEST_F(CloudGame, AnUploadOverAnotherMachinesCopyShowsBothAndOnlyTheAnswerOverwrites) {
    run.Record().level = 7;
    run.Record().enemy_level = 3;
    Upload();
    // Starts from this machine's record and changes two fields, so the question has different
    // numbers to show for each side.
    GameUserData other = run.Record();
    other.level = 9;
    other.enemy_level = 4;
    PutIntoCloud(other);
    const std::string theirs = Bytes(CloudFile());

    ForgetCoolDowns();
    Upload();
    // Two presses and the conflict make three.
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_NE(questions.back().content.find("云端：9级 第4层"), std::string::npos);
    EXPECT_NE(questions.back().content.find("本地：7级 第3层"), std::string::npos);
    const size_t tips = run.tips.size();
    // Answered directly, because a cancel is followed by nothing and Answer would wait until its
    // time limit. The 60 frames give an unwanted upload the chance to show itself.
    questions.back().answer("CancelButton");
    run.game.Frames(60);
    EXPECT_TRUE(Bytes(CloudFile()) == theirs);
    EXPECT_EQ(run.tips.size(), tips);

    ForgetCoolDowns();
    Upload();
    // Upload has confirmed only the first question by now; this confirms the second, about the
    // conflict, and lets the local record with level 7 overwrite the 9.
    Answer(Actions::ConfirmButton);
    EXPECT_EQ(LastTip(), Actions::UploadDoneTip);
    ASSERT_TRUE(RecordIn(CloudFile()));
    EXPECT_EQ(RecordIn(CloudFile())->level, 7);
    EXPECT_EQ(RecordIn(CloudFile())->enemy_level, 3);
}

TEST_F(CloudGame, ACloudCopyDeletedSinceTheLastUploadIsAskedAboutToo) {
    Upload();
    // A missing copy differs from what this machine last left there, so it counts as a change and
    // needs an answer, with the no-copy text in place of a level.
    std::filesystem::remove(CloudFile());
    ForgetCoolDowns();
    Upload();
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_NE(questions.back().content.find(std::string("云端：") + Actions::NoCopyText),
              std::string::npos);
    Answer(Actions::ConfirmButton);
    EXPECT_EQ(LastTip(), Actions::UploadDoneTip);
    EXPECT_TRUE(std::filesystem::exists(CloudFile()));
}

TEST_F(CloudGame, AWrongPasswordNoAddressOrAStoppedServerEndInTheFailureTips) {
    run.Record().level = 5;
    Finish(run.Data().SaveGameUserData(true));
    const std::string local = Bytes(LocalFile());
    const std::string wrongPassword = "not-the-Pa55word";
    struct Case {
        const char* name;
        // Each case breaks the connection in its own way, and the loop then expects the same
        // outcome from all. Connect replaces the whole service, so the case without one does not
        // affect the next.
        std::function<void()> arrange;
    } cases[] = {
        {"wrong password", [&] { Connect(server.Url(), WebDavServer::User, wrongPassword); }},
        {"no address", [&] { Cloud().CloudSaveService.reset(); }},
        // Last: the server stays down.
        {"server down",
         [&] {
             Connect(server.Url(), WebDavServer::User, WebDavServer::Password);
             server.Stop();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        ForgetCoolDowns();
        Upload();
        EXPECT_EQ(LastTip(), Actions::UploadFailTip);
        Download();
        EXPECT_EQ(LastTip(), Actions::DownloadFailTip);
        // Neither the failed upload nor the failed download may change the save on disk.
        EXPECT_TRUE(Bytes(LocalFile()) == local);
        EXPECT_EQ(homeRequests, 0);
        // A failed upload leaves no stamp, so the player can try again without waiting.
        EXPECT_FALSE(engine::Prefs::Get().HasKey(TimeManager::UploadCloudDataTime));
    }
    // Covers the log lines of all the cases together: neither the wrong password nor the right one
    // may appear in them.
    for (const std::string& line : run.game.logged) {
        EXPECT_EQ(line.find(wrongPassword), std::string::npos) << line;
        EXPECT_EQ(line.find(WebDavServer::Password), std::string::npos) << line;
    }
}

TEST_F(CloudGame, AStalledServerTimesOutAndClosingDuringATransferLosesNothing) {
    Finish(run.Data().SaveGameUserData(true));
    const std::string local = Bytes(LocalFile());
    SilentServer silent;
    // One second as the transfer limit, well inside the 20 seconds that WaitFor allows.
    Connect(silent.Url(), WebDavServer::User, WebDavServer::Password, 1);
    Download();
    EXPECT_EQ(LastTip(), Actions::DownloadFailTip);
    EXPECT_TRUE(Bytes(LocalFile()) == local);

    // The game closes while the transfer waits: the service goes, and the
    // download ends as failed without touching the save.
    Connect(silent.Url(), WebDavServer::User, WebDavServer::Password);
    ForgetCoolDowns();
    const size_t tips = run.tips.size();
    SettingsCloudActions::OnDownloadCloudAction();
    // Answered directly, since Answer would wait for the transfer to end and it must still be open
    // when the service goes.
    questions.back().answer(Actions::ConfirmButton);
    // A few frames let the transfer get under way first.
    run.game.Frames(5);
    Cloud().CloudSaveService.reset();
    // This connection has the default limit of 60 seconds and WaitFor gives up after 20, so a tip
    // in time comes from the closing and not from the transfer limit.
    WaitFor([&] { return run.tips.size() > tips; });
    EXPECT_EQ(LastTip(), Actions::DownloadFailTip);
    EXPECT_TRUE(Bytes(LocalFile()) == local);
    EXPECT_EQ(homeRequests, 0);
}

TEST_F(CloudGame, ADamagedOrForeignCloudFileLeavesTheLocalRecordAlone) {
    Finish(run.Data().SaveGameUserData(true));
    const std::string local = Bytes(LocalFile());
    const std::string save = DataScrambler().Apply(SerializeGameUserData(run.Record()));
    // Four ways to be unusable: no bytes, bytes that do not unscramble to JSON, valid JSON that is
    // not a save, and the first half of a real save.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not scrambled JSON", "\x01\x02garbage\xff"},
        {"another program's JSON", DataScrambler().Apply(R"({"name":"x","version":3})")},
        {"cut short", save.substr(0, save.size() / 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written straight into the server's folder, so no upload of this machine is involved.
        ASSERT_TRUE(engine::WriteFileAtomically(CloudFile(), c.bytes));
        ForgetCoolDowns();
        Download();
        EXPECT_EQ(LastTip(), Actions::DownloadFailTip);
        EXPECT_TRUE(Bytes(LocalFile()) == local);
        // The rejected file must not stay behind in the side folder either.
        EXPECT_FALSE(std::filesystem::exists(LocalFile().parent_path() / "cloud-download" /
                                             "local_Tarnel.dat"));
        EXPECT_EQ(homeRequests, 0);
    }
}

TEST_F(CloudGame, TheCoolDownsRefuseAnUploadAfterNineMinutesAndAllowADownloadAfterSixtyOneSeconds) {
    // Uploads wait ten minutes and downloads one. The rows lie on both sides of each limit: 540
    // and 601 seconds, then 59 and 61. Their order matters, because the second row uploads the
    // copy that the last one downloads.
    const struct {
        bool upload;
        const char* key;
        double secondsAgo;
        const char* tip;
    } cases[] = {
        {true, TimeManager::UploadCloudDataTime, 9 * 60, Actions::TooOftenTip},
        {true, TimeManager::UploadCloudDataTime, 10 * 60 + 1, Actions::UploadDoneTip},
        {false, TimeManager::DownLoadCloudDataTime, 59, Actions::TooOftenTip},
        // Past the fixed minute the server is asked; it holds the copy uploaded above.
        {false, TimeManager::DownLoadCloudDataTime, 61, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.secondsAgo));
        const int homes = homeRequests;
        // Overwrites any stamp a previous row left under the same key.
        StampSecondsAgo(c.key, c.secondsAgo);
        c.upload ? Upload() : Download();
        // A row without a tip expects success, which a download shows by going home.
        if (c.tip)
            EXPECT_EQ(LastTip(), c.tip);
        else
            EXPECT_EQ(homeRequests, homes + 1);
    }
}

TEST_F(CloudGame, ATransferAskedForWhileAnotherRunsIsRefusedAsTooFrequent) {
    const size_t tips = run.tips.size();
    Actions::OnUploadCloudAction();
    // Both answers are given before another frame runs, so the upload is still in progress when
    // the download is asked for.
    questions.back().answer(Actions::ConfirmButton);
    Actions::OnDownloadCloudAction();
    questions.back().answer(Actions::ConfirmButton);
    WaitFor([&] { return run.tips.size() >= tips + 2; });
    // The refusal comes at once and so precedes the tip of the upload, which finishes undisturbed.
    EXPECT_EQ(run.tips[tips], Actions::TooOftenTip);
    EXPECT_EQ(run.tips[tips + 1], Actions::UploadDoneTip);
    EXPECT_EQ(homeRequests, 0);
}

TEST_F(CloudGame, TheOtherButtonOfEitherConfirmationDoesNothingNotEvenTheCoolDownCheck) {
    Upload();
    ASSERT_EQ(LastTip(), Actions::UploadDoneTip);
    const std::string cloud = Bytes(CloudFile());
    // Recent enough that a confirmed download would be refused with a tip. The unchanged number of
    // tips below then shows that the cool-down was not even looked at.
    StampSecondsAgo(TimeManager::DownLoadCloudDataTime, 5);
    const std::string uploadStamp =
        engine::Prefs::Get().GetString(TimeManager::UploadCloudDataTime);
    const size_t tips = run.tips.size();
    // Differs from the uploaded record, so an unwanted transfer in either direction would show: in
    // the cloud file or in this level.
    run.Record().level = 8;
    for (void (*press)() : {&Actions::OnUploadCloudAction, &Actions::OnDownloadCloudAction}) {
        press();
        questions.back().answer("CancelButton");
        run.game.Frames(120);
    }
    EXPECT_EQ(run.tips.size(), tips);
    EXPECT_TRUE(Bytes(CloudFile()) == cloud);
    EXPECT_EQ(homeRequests, 0);
    EXPECT_EQ(run.Record().level, 8);
    EXPECT_EQ(engine::Prefs::Get().GetString(TimeManager::UploadCloudDataTime), uploadStamp);
}

TEST_F(CloudGame, AFolderAddressWorksThroughTheSameCodeAndRefusesACopyChangedBehindIt) {
    const std::filesystem::path folder = engine::DataFolder::Path().string() + "-synced";
    std::filesystem::create_directories(folder);
    // A folder address goes through the same service class and needs neither user nor password.
    Connect("file://" + folder.string(), "", "");
    run.Record().level = 4;
    Upload();
    EXPECT_EQ(LastTip(), Actions::UploadDoneTip);
    EXPECT_TRUE(Bytes(folder / "local_Tarnel.dat") == Bytes(LocalFile()));

    GameUserData other = run.Record();
    other.level = 6;
    // Stands for a sync program replacing the file behind the game's back, so the next upload must
    // ask before overwriting it.
    ASSERT_TRUE(engine::WriteFileAtomically(folder / "local_Tarnel.dat",
                                            DataScrambler().Apply(SerializeGameUserData(other))));
    ForgetCoolDowns();
    Upload();
    // The third question is left unanswered; the test needs only that it was asked and that it
    // names level 6.
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_NE(questions.back().content.find("云端：6级"), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tarnel::testing
