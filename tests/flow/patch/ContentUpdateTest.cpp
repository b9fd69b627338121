// The start-up content update against a real HTTP server on loopback.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ContentServer.h"
#include "PatchFlow.h"
#include "engine/services/AssetService.h"
#include "engine/services/package/Sha256.h"

namespace tarnel {
namespace {

using testing::ContentServer;
using testing::PatchFlow;

// The step texts, in order, of a start where nothing has to be downloaded. Tests also index
// flow.steps by these positions: 0 initialise, 1 version, 2 manifest, 3 downloader, 4 cache
// clearing, 5 entering the game.
const std::vector<std::string> kStepsWithoutDownload{
    "初始化资源包！",   "获取最新的资源版本 !",   "更新资源清单！",
    "创建补丁下载器！", "清理未使用的缓存文件！", "进入游戏！"};

// Drops the times so that a run can be compared with a plain list of texts.
std::vector<std::string> Texts(const std::vector<testing::StepText>& steps) {
    std::vector<std::string> texts;
    for (const auto& step : steps) texts.push_back(step.text);
    return texts;
}

// The shipped heroes table with the hero renamed: the file a new version changes.
std::string RenamedHeroes() {
    std::string text =
        PatchFlow::FileText(engine::DataFolder::ContentPath() / "config/heroes.json");
    const std::string name = "流浪剑士";
    // If the shipped table no longer holds this name, find returns npos and replace throws, so the
    // test fails instead of publishing an unchanged file. The new name is two characters longer,
    // which makes the file 6 bytes larger in UTF-8 and changes both its size and its hash.
    text.replace(text.find(name), name.size(), "远方来的剑士");
    return text;
}

// Tests publish content first, then start the server, then boot with its URL. The server is
// declared after flow and so is stopped before flow, whose folder it serves, is destroyed.
class ContentUpdateTest : public ::testing::Test {
  protected:
    // Version 1.0.1 of the content: the hero renamed.
    std::filesystem::path PublishRenamedHero(const std::string& version = "1.0.1") {
        // Works on a copy, so the shipped content keeps its bytes and the two versions differ in
        // just this one file.
        auto content = flow.CopyOfContent("v" + version);
        PatchFlow::WriteText(content / "config/heroes.json", RenamedHeroes());
        flow.Publish(content, version);
        return content;
    }
    // Needs StartServer first; the pointer is null until then.
    std::string ServerUrl() const { return server->Url(); }
    void StartServer() { server = std::make_unique<ContentServer>(flow.ServerFolder()); }

    PatchFlow flow;
    std::unique_ptr<ContentServer> server;
};

TEST_F(ContentUpdateTest, AnUpToDatePackageWaitsClearsTheCacheAndEntersWithoutABox) {
    flow.Publish(engine::DataFolder::ContentPath(), "1.0.0");
    StartServer();
    // Cached files are named by their SHA-256, so 64 letters have the form of a cache entry, but
    // one that the current version does not use. The clearing step has to remove it.
    const auto stray = flow.CacheFolder() / "files" / std::string(64, 'a');
    PatchFlow::WriteText(stray, "left by an older version");
    flow.Boot(ServerUrl());
    ASSERT_TRUE(flow.RunToEntryScene());

    EXPECT_EQ(Texts(flow.steps), kStepsWithoutDownload);
    // Stops the test here if steps are missing, since the lines below index into the list.
    ASSERT_EQ(flow.steps.size(), kStepsWithoutDownload.size());
    // 1 s before the initialisation, then 0.5 s before each request.
    EXPECT_GE(flow.steps[1].time - flow.steps[0].time, 1.0);
    // Steps 2 to 4 are each measured from the step before. Only a lower bound is checked, because
    // real requests add time of their own.
    for (size_t step : {2u, 3u, 4u})
        EXPECT_GE(flow.steps[step].time - flow.steps[step - 1].time, 0.5);
    EXPECT_TRUE(flow.boxes.empty());
    EXPECT_TRUE(flow.game.Logged("Not found any download files !"));
    EXPECT_FALSE(std::filesystem::exists(stray));
    EXPECT_EQ(engine::AssetService::Get().PackageVersion(), "1.0.0");
}

TEST_F(ContentUpdateTest, OfflineTheShippedPackageTakesExactlyTheWaits) {
    // An empty URL means no server at all: the same steps run, but on the shipped package.
    flow.Boot("");
    ASSERT_TRUE(flow.RunToEntryScene());
    EXPECT_EQ(Texts(flow.steps), kStepsWithoutDownload);
    ASSERT_EQ(flow.steps.size(), kStepsWithoutDownload.size());
    // Running totals since the first step: 1 s, then 0.5 s more for each of the next two. With no
    // network the times can be checked from both sides, within a thirtieth of a second.
    const double expected[] = {0, 1.0, 1.5, 2.0};
    for (size_t step = 1; step < 4; ++step)
        EXPECT_NEAR(flow.steps[step].time - flow.steps[0].time, expected[step], 1.0 / 30);
    EXPECT_TRUE(flow.boxes.empty());
    // An offline start must not even create the cache folder.
    EXPECT_FALSE(std::filesystem::exists(flow.CacheFolder()));
}

TEST_F(ContentUpdateTest, NewFilesAreFoundDownloadedVerifiedAndReadByTheGame) {
    PublishRenamedHero();
    StartServer();
    flow.Boot(ServerUrl());
    ASSERT_TRUE(flow.RunToBox());
    // This box holds the flow until OK is pressed; nothing is downloaded before the player agrees.
    EXPECT_EQ(flow.boxes, std::vector<std::string>{"FoundUpdateFiles"});
    const std::string heroes = RenamedHeroes();
    // The box text is compared whole, so its wording is fixed as written here.
    EXPECT_EQ(flow.OpenBoxText(), "Found update patch files, Total count 1 Total szie 0.1MB");
    EXPECT_TRUE(flow.game.Logged("Found total 1 files that need download ！"));

    flow.PressOk();
    ASSERT_TRUE(flow.RunToEntryScene());
    ASSERT_FALSE(flow.progress.empty());
    const auto& last = flow.progress.back();
    EXPECT_EQ(last.CurrentDownloadCount, 1);
    EXPECT_EQ(last.TotalDownloadCount, 1);
    // Progress counts the bytes of the one changed file, not of the whole package.
    EXPECT_EQ(last.CurrentDownloadSizeBytes, static_cast<int64_t>(heroes.size()));
    // Downloaded: straight to the game, the cache left alone.
    EXPECT_EQ(flow.steps.back().text, "进入游戏！");
    EXPECT_EQ(flow.steps[flow.steps.size() - 2].text, "开始下载补丁文件！");

    // The cache names a file by the hash of its bytes, not by its content path.
    const auto cached = flow.CacheFolder() / "files" / engine::Sha256::OfBytes(heroes);
    EXPECT_EQ(PatchFlow::FileText(cached), heroes);
    EXPECT_EQ(engine::AssetService::Get().PackageVersion(), "1.0.1");
    flow.game.Frames(5);
    // Asks the running game for the table, so the path from cache to game is covered as well as
    // the file on disk.
    EXPECT_EQ(flow.TableText("heroes"), heroes);
}

TEST_F(ContentUpdateTest, MoreFilesThanRunAtOnceAllArriveWithProgressThatOnlyGrows) {
    auto content = flow.CopyOfContent("v1.0.1");
    constexpr int kFiles = 25;
    // File i holds 1000 + 37 * i bytes of its own letter, from 1000 bytes of 'a' to 1888 of 'y'.
    // No two files are alike, so each gets its own hash and its own cache entry, and a mix-up
    // between files would show in the final comparison.
    for (int i = 0; i < kFiles; ++i)
        PatchFlow::WriteText(content / ("art/extra_" + std::to_string(i) + ".txt"),
                             std::string(1000 + i * 37, static_cast<char>('a' + i % 26)));
    flow.Publish(content, "1.0.1");
    StartServer();
    flow.Boot(ServerUrl());
    ASSERT_TRUE(flow.RunToBox());
    // The unchanged shipped files are not counted.
    EXPECT_TRUE(flow.game.Logged("Found total 25 files that need download ！"));
    flow.PressOk();
    ASSERT_TRUE(flow.RunToEntryScene());

    ASSERT_FALSE(flow.progress.empty());
    // Equal neighbours are allowed: an update may bring more bytes without finishing a file. What
    // must not happen is a step back.
    for (size_t i = 1; i < flow.progress.size(); ++i) {
        EXPECT_GE(flow.progress[i].CurrentDownloadCount, flow.progress[i - 1].CurrentDownloadCount);
        EXPECT_GE(flow.progress[i].CurrentDownloadSizeBytes,
                  flow.progress[i - 1].CurrentDownloadSizeBytes);
    }
    const auto& last = flow.progress.back();
    EXPECT_EQ(last.CurrentDownloadCount, kFiles);
    EXPECT_EQ(last.CurrentDownloadSizeBytes, last.TotalDownloadSizeBytes);
    for (int i = 0; i < kFiles; ++i) {
        const std::string path = "art/extra_" + std::to_string(i) + ".txt";
        // Looked up by content path although the cache stores by hash, so this also checks the
        // mapping between the two.
        auto file = engine::AssetService::Get().ContentFile(path);
        ASSERT_TRUE(file) << path;
        EXPECT_EQ(PatchFlow::FileText(*file), PatchFlow::FileText(content / path));
    }
}

TEST_F(ContentUpdateTest, TheNextStartUsesTheCachedUpdateWithoutDownloadingAgain) {
    PublishRenamedHero();
    StartServer();
    flow.Boot(ServerUrl());
    ASSERT_TRUE(flow.RunToBox());
    flow.PressOk();
    ASSERT_TRUE(flow.RunToEntryScene());

    // Starts the game again with the cache of the first run still in place.
    flow.Restart(ServerUrl());
    ASSERT_TRUE(flow.RunToEntryScene());
    // The server still offers 1.0.1, but its files are already cached, so there is nothing to ask
    // the player about.
    EXPECT_TRUE(flow.boxes.empty());
    EXPECT_EQ(engine::AssetService::Get().PackageVersion(), "1.0.1");
    flow.game.Frames(5);
    EXPECT_EQ(flow.TableText("heroes"), RenamedHeroes());
}

TEST_F(ContentUpdateTest, AServerThatIsDownShowsABoxAndTheRetrySucceedsOnceItIsUp) {
    flow.Publish(engine::DataFolder::ContentPath(), "1.0.0");
    StartServer();
    // Starting once picks a free port. The server keeps that port after stopping, so the URL given
    // to Boot points at a closed port now and at the live server after the restart below.
    server->Stop();
    flow.Boot(ServerUrl());
    ASSERT_TRUE(flow.RunToBox());
    EXPECT_EQ(flow.boxes, std::vector<std::string>{"PackageVersionUpdateFailed"});
    EXPECT_EQ(flow.OpenBoxText(),
              "Failed to update static version, please check the network status.");

    ASSERT_TRUE(server->Start());
    // OK on a failure box repeats the failed step, so the server has to be up before the press.
    flow.PressOk();
    EXPECT_EQ(flow.OpenBox(), nullptr);
    // The box object stays in the window's list after closing, with its text emptied.
    EXPECT_EQ(flow.Window()->MessageBoxes().front()->content->GetText(), "");
    ASSERT_TRUE(flow.RunToEntryScene());
    // Still just the first box: the retry succeeded, and no download was offered because the
    // content matches.
    EXPECT_EQ(flow.boxes.size(), 1u);
    // The window went with the boot scene.
    EXPECT_EQ(flow.Window(), nullptr);
}

// Each fault of the served file: retried, then the failure box; the content
// in use stays the shipped one and the faulty bytes never reach the cache.
TEST(ContentUpdate, AFaultyDownloadIsRetriedThenBoxedAndNeverUsed) {
    struct Fault {
        const char* name;
        // Receives the path of the published file and changes it, or the files beside it, on disk.
        std::function<void(const std::filesystem::path& served)> spoil;
        const char* error;
    };
    const std::vector<Fault> faults{
        {"other bytes of the same size",
         [](const auto& served) {
             // Flips the lowest bit of the middle byte, so 'a' (0x61) would become '`' (0x60). The
             // size stays the same, which leaves the hash as the only check that can notice.
             std::string text = PatchFlow::FileText(served);
             text[text.size() / 2] ^= 1;
             PatchFlow::WriteText(served, text);
         },
         "SHA-256 does not match"},
        {"more bytes than declared",
         [](const auto& served) {
             // Trailing spaces leave the JSON valid, so only the declared size gives this one
             // away.
             PatchFlow::WriteText(served, PatchFlow::FileText(served) + std::string(5000, ' '));
         },
         "declared"},
        {"cut in the middle",
         [](const auto& served) { PatchFlow::WriteText(served.string() + ".cut", ""); },
         "remaining"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // A new flow for each fault, so that cache, log and box count start empty.
        PatchFlow run;
        auto content = run.CopyOfContent("v1.0.1");
        PatchFlow::WriteText(content / "config/heroes.json", RenamedHeroes());
        run.Publish(content, "1.0.1");
        // Must come after Publish: the manifest has to describe the good bytes for the served ones
        // to disagree with it.
        fault.spoil(run.ServedFile("1.0.1", "config/heroes.json"));
        ContentServer faulty(run.ServerFolder());
        run.Boot(faulty.Url());
        ASSERT_TRUE(run.RunToBox());
        run.PressOk();
        // The first box was the offer to download; the second appears once the retries have run
        // out.
        ASSERT_TRUE(run.RunUntil([&] { return run.boxes.size() == 2; }));
        EXPECT_EQ(run.boxes.back(), "WebFileDownloadFailed");
        EXPECT_EQ(run.OpenBoxText(), "Failed to download file : config/heroes.json");
        EXPECT_TRUE(run.game.Logged("retrying"));
        EXPECT_TRUE(run.game.Logged(fault.error));
        // A failed download leaves the package on the version it had before.
        EXPECT_EQ(engine::AssetService::Get().PackageVersion(), "1.0.0");
        // is_empty throws on a missing folder, so the folder must exist and hold nothing, partial
        // files included.
        EXPECT_TRUE(std::filesystem::is_empty(run.CacheFolder() / "files"));
        auto heroes = engine::AssetService::Get().ContentFile("config/heroes.json");
        ASSERT_TRUE(heroes);
        // The path itself is compared: the lookup still leads to the shipped folder and not into
        // the cache.
        EXPECT_EQ(*heroes, engine::DataFolder::ContentPath() / "config/heroes.json");
    }
}

TEST_F(ContentUpdateTest, ARetryAfterAFailedDownloadFetchesOnlyWhatIsMissingAndUpdates) {
    auto content = flow.CopyOfContent("v1.0.1");
    PatchFlow::WriteText(content / "config/heroes.json", RenamedHeroes());
    // A table the shipped content does not have, so two files need downloading: this one and the
    // changed heroes.
    PatchFlow::WriteText(content / "config/notes.json", R"({"gameData": []})");
    flow.Publish(content, "1.0.1");
    // The marker file next to a served file makes its transfer break off; deleting the marker
    // makes it whole again.
    const auto cut = flow.ServedFile("1.0.1", "config/notes.json").string() + ".cut";
    PatchFlow::WriteText(cut, "");
    StartServer();
    flow.Boot(ServerUrl());
    ASSERT_TRUE(flow.RunToBox());
    EXPECT_EQ(flow.OpenBoxText(), "Found update patch files, Total count 2 Total szie 0.1MB");
    flow.PressOk();
    ASSERT_TRUE(flow.RunUntil([&] { return flow.boxes.size() == 2; }));
    // Interrupted: the renamed hero is cached but not yet in use.
    EXPECT_EQ(engine::AssetService::Get().PackageVersion(), "1.0.0");

    // The marker has to go before the restart, or the same file would fail again.
    std::filesystem::remove(cut);
    flow.Restart(ServerUrl());
    ASSERT_TRUE(flow.RunToBox());
    // The count falls from 2 to 1: heroes.json arrived complete in the first run and is recognised
    // in the cache.
    EXPECT_EQ(flow.OpenBoxText(), "Found update patch files, Total count 1 Total szie 0.1MB");
    flow.PressOk();
    ASSERT_TRUE(flow.RunToEntryScene());
    // The version changes only now that both files are present.
    EXPECT_EQ(engine::AssetService::Get().PackageVersion(), "1.0.1");
    flow.game.Frames(5);
    EXPECT_EQ(flow.TableText("notes"), R"({"gameData": []})");
}

// What a server may not make the game do: each is a failure box with retry.
TEST(ContentUpdate, AHostileManifestOrAnOlderVersionIsRefusedWithABox) {
    struct Case {
        const char* name;
        std::string version;
        // Empty for the case whose version alone causes the refusal.
        std::string hostilePath;  // added to the served manifest when set
        const char* box;
        const char* logged;
    };
    const std::vector<Case> cases{
        {"a path out of the cache", "1.0.1", "../../escape.json", "PatchManifestUpdateFailed",
         "unsafe file path"},
        {"an absolute path", "1.0.1", "/tmp/escape.json", "PatchManifestUpdateFailed",
         "unsafe file path"},
        {"a backslash", "1.0.1", "config\\escape.json", "PatchManifestUpdateFailed",
         "unsafe file path"},
        {"an older version", "0.9.0", "", "PackageVersionUpdateFailed", "is older than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PatchFlow run;
        // Serves the shipped content under the case's version. 1.0.1 is newer than 1.0.0 and gets
        // as far as the manifest; 0.9.0 is refused one step earlier, which is why its box differs.
        run.Publish(engine::DataFolder::ContentPath(), c.version);
        if (!c.hostilePath.empty()) {
            auto manifest =
                run.ServedRoot() / engine::ManifestFileName("DefaultPackage", c.version);
            auto json = nlohmann::json::parse(PatchFlow::FileText(manifest));
            // Size and hash are right for the two bytes "{}", so the path is the only thing wrong
            // with the entry.
            json["files"].push_back(
                {{"path", c.hostilePath}, {"size", 2}, {"sha256", engine::Sha256::OfBytes("{}")}});
            PatchFlow::WriteText(manifest, json.dump());
            PatchFlow::WriteText(run.ServedRoot() / c.version / "escape.json", "{}");
        }
        ContentServer hostile(run.ServerFolder());
        run.Boot(hostile.Url());
        ASSERT_TRUE(run.RunToBox());
        // The list holds just this one box, so the refusal comes before any download is offered.
        EXPECT_EQ(run.boxes, std::vector<std::string>{c.box});
        EXPECT_TRUE(run.game.Logged(c.logged));
        EXPECT_EQ(engine::AssetService::Get().PackageVersion(), "1.0.0");
        // The refused manifest must not be saved either, or a later start could pick it up.
        EXPECT_FALSE(std::filesystem::exists(run.CacheFolder() / "manifest.json"));
        // Joining a folder with an absolute path in std::filesystem drops the folder, so such an
        // entry would land exactly here. The file must not exist before the test runs.
        EXPECT_FALSE(std::filesystem::exists("/tmp/escape.json"));
    }
}

}  // namespace
}  // namespace tarnel
