/*
 * Checks the history of runs from the fight events that feed it to the JSON file that keeps it.
 * RunStoryManager gathers blows, kills and found pieces into the current run, moves that run to
 * the finished list when the hero dies, and hands the history to the disk writer. RunHistoryFile
 * reads and writes the file itself. Since the manager's writes may still be pending, tests wait
 * for the writer before they look at the disk.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SaveTestFolder.h"
#include "combat/FightOutcome.h"
#include "combat/Pawn.h"
#include "engine/core/DiskWriter.h"
#include "engine/services/ModuleRegistry.h"
#include "player/RunHistoryFile.h"
#include "player/RunStoryManager.h"

namespace tarnel {
namespace {

// Gives each test its own save folder and builds events and stories for it. Tests create the
// manager themselves, because some must put a file or a folder in its place first.
class RunHistoryTest : public testing::SaveTestFolder {
  protected:
    void SetUp() override {
        SaveTestFolder::SetUp();
        // Must come before a manager is created, so that its history file lies in the test's
        // folder.
        engine::DataFolder::Set(folder);
        engine::ModuleRegistry::Initialize();
    }
    void TearDown() override {
        // The manager goes first so that it can queue nothing more, then pending writes finish,
        // and only then is the folder given up.
        engine::ModuleRegistry::DestroyModule<RunStoryManager>();
        engine::DiskWriter::Get().Wait();
        SaveTestFolder::TearDown();
    }
    std::filesystem::path HistoryPath() const { return folder / RunHistoryFile::FileName; }
    // What the disk writer has written by now.
    RunHistory LoadFile() const {
        engine::DiskWriter::Get().Wait();
        return RunHistoryFile(HistoryPath()).Load();
    }
    static RunStoryManager* StartManager() {
        return engine::ModuleRegistry::CreateModule<RunStoryManager>();
    }
    // A blow of `damage` as the board's fight announces it, and a kill.
    static void Blow(RunStoryManager& story, Pawn& striker, Pawn& struck, double damage) {
        story.Hear({.kind = FightOutcomeKind::Strike, .actor = &striker, .target = &struck});
        // The roles swap here: the actor is now the pawn that was struck. The Damage event that
        // follows names no target, so the striker is known only from the events before it.
        story.Hear({.kind = FightOutcomeKind::Hit, .actor = &struck, .target = &striker});
        story.Hear(
            {.kind = FightOutcomeKind::Damage, .actor = &struck, .amount = damage, .lost = damage});
    }
    static void Kill(RunStoryManager& story, Pawn& killer, Pawn& killed) {
        story.Hear({.kind = FightOutcomeKind::Kill, .actor = &killer, .target = &killed});
    }
    // A run opened at `layer` that ends at the first blow the hero takes.
    static void DieOnLayer(RunStoryManager& story, int32_t layer) {
        story.BeginRun(layer);
        Hero hero;
        Enemy rat;
        rat.Name = "鼠怪";
        // The blow must come before the kill, as it supplies the 50 damage that the killing blow
        // is expected to show.
        Blow(story, rat, hero, 50);
        Kill(story, rat, hero);
    }
    // Fills the optional parts too, so a round trip covers them. The damage dealt is larger than
    // 32 bits can hold.
    static RunStory FullStory() {
        RunStory story;
        story.firstLayer = 3;
        story.lastLayer = 8;
        story.enemiesDefeated = 41;
        story.damageDealt = 123456789012;
        story.damageTaken = 9876;
        story.bestPiece = RunPiece{2104, "游侠斗篷", ItemRarity::Mythic, 8};
        story.killingBlow = KillingBlow{"精英的森林野狼", 412, true, false};
        story.endedAt = "2026-12-24 05:10:00";
        return story;
    }
};

TEST_F(RunHistoryTest, AHistoryReadsBackAsItWasWritten) {
    RunHistory history;
    // An empty run in progress is not the same as no run in progress, and the file has to keep the
    // two apart.
    history.current = RunStory{};
    history.runs = {FullStory(), RunStory{}};
    ASSERT_TRUE(RunHistoryFile(HistoryPath()).Write(history));
    EXPECT_EQ(LoadFile(), history);
    // A file that does not exist loads as an empty history.
    EXPECT_EQ(RunHistoryFile(folder / "missing.json").Load(), RunHistory{});
}

TEST_F(RunHistoryTest, TheFileIsTheJsonLibrarysCompactTextOfTheHistory) {
    RunStory odd = FullStory();
    // Covers quotes, a backslash, a line break, a tab and two control characters, which a
    // hand-made writer could easily escape differently from the library.
    odd.bestPiece->name = "a \"quoted\" \\ name\n\t\x01\x7f";
    odd.killingBlow->enemyName = "tab\there";
    RunHistory finishedOnly;
    finishedOnly.runs = {odd, FullStory()};
    RunHistory currentOnly;
    currentOnly.current = FullStory();
    RunHistory full;
    full.current = RunStory{};
    full.runs.assign(RunHistoryFile::MaxRuns, FullStory());
    const std::pair<const char*, RunHistory> cases[] = {
        {"empty", RunHistory{}},
        {"finished runs with escapes", finishedOnly},
        {"only a run in progress", currentOnly},
        {"full", full},
    };
    for (const auto& [name, history] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(RunHistoryFile(HistoryPath()).Write(history));
        const std::string bytes = ReadBytes(HistoryPath());
        // Sorted keys, no spaces, the library's escapes: its own dump of what it reads.
        EXPECT_EQ(nlohmann::json::parse(bytes).dump(), bytes);
        // Matching the library's format does not prove that the values are right, so the content
        // is compared as well.
        EXPECT_EQ(LoadFile(), history);
    }
}

TEST_F(RunHistoryTest, TwentyOneDeathsKeepTheNewestTwentyInMemoryAndOnDisk) {
    RunStoryManager* story = StartManager();
    for (int32_t layer = 1; layer <= 21; ++layer) DieOnLayer(*story, layer);
    ASSERT_EQ(story->Runs().size(), RunHistoryFile::MaxRuns);
    // The newest run comes first. After 21 deaths the run from layer 1 has dropped out, which
    // leaves layers 21 down to 2.
    EXPECT_EQ(story->Runs().front().firstLayer, 21);
    EXPECT_EQ(story->Runs().back().firstLayer, 2);
    EXPECT_EQ(story->CurrentRun(), nullptr);
    // Each death is written at once, without waiting for a save of the record.
    const RunHistory onDisk = LoadFile();
    EXPECT_EQ(onDisk.runs, story->Runs());
    const KillingBlow blow = *onDisk.runs.front().killingBlow;
    // The enemy's name and the damage must have been kept by value, since the rat was a local of
    // DieOnLayer and is long gone.
    EXPECT_EQ(blow, (KillingBlow{"鼠怪", 50, false, false}));
}

TEST_F(RunHistoryTest, ARunLeftByAQuitGoesOnAtTheNextStart) {
    RunStoryManager* story = StartManager();
    story->BeginRun(4);
    story->OnPieceFound({2001, "皮帽", ItemRarity::Rare, 4});
    // A lower rarity at a higher level does not beat it; a higher rarity does.
    story->OnPieceFound({2002, "布甲", ItemRarity::Uncommon, 9});
    // At equal rarity the level decides: 5 beats 4, so this piece replaces 2001 as the best one.
    story->OnPieceFound({2003, "铁盔", ItemRarity::Rare, 5});
    Hero hero;
    Enemy bat;
    Blow(*story, hero, bat, 30);
    Kill(*story, hero, bat);
    // Puts the unfinished run on disk before the manager is destroyed, which plays the part of
    // quitting the game.
    story->SaveChanges();
    engine::ModuleRegistry::DestroyModule<RunStoryManager>();

    story = StartManager();
    ASSERT_NE(story->CurrentRun(), nullptr);
    story->BeginRun(1);  // the next board goes on with it
    const RunStory& run = *story->CurrentRun();
    // The layer is still 4 and not the 1 just passed to BeginRun, because an open run is continued
    // and not replaced.
    EXPECT_EQ(run.firstLayer, 4);
    EXPECT_EQ(run.enemiesDefeated, 1);
    EXPECT_EQ(run.bestPiece->itemId, 2003);
    EXPECT_TRUE(story->Runs().empty());
}

TEST_F(RunHistoryTest, ADamagedFileIsKeptAsideAndTheHistoryStartsAnew) {
    // Ranges from text that is not JSON at all to well-formed JSON with a wrong version, a missing
    // list, a wrong type or a rarity outside the enum. All of them must be treated alike.
    const std::pair<const char*, std::string> cases[] = {
        {"not JSON", "{\"version\":1,\"runs\":[{\"first_la"},
        {"empty", ""},
        {"a bare value", "7"},
        {"another version", R"({"version":2,"runs":[]})"},
        {"no list of runs", R"({"version":1})"},
        {"a field of the wrong type", R"({"version":1,"runs":[{"first_layer":"deep"}]})"},
        {"an unknown rarity",
         R"({"version":1,"runs":[{"first_layer":1,"last_layer":1,"enemies_defeated":0,)"
         R"("damage_dealt":0,"damage_taken":0,"best_piece":{"item_id":1,"name":"x",)"
         R"("rarity":9,"level":1}}]})"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Clears the copy left by the previous case, so that the count of one below belongs to
        // this case.
        for (const auto& old : FilesNamed(".damaged-")) std::filesystem::remove(old);
        WriteBytes(HistoryPath(), bytes);
        RunStoryManager* story = StartManager();
        EXPECT_TRUE(story->Runs().empty());
        EXPECT_EQ(story->CurrentRun(), nullptr);
        const auto aside = FilesNamed(".damaged-");
        ASSERT_EQ(aside.size(), 1u);
        // The copy must hold the damaged bytes exactly, so nothing of the player's file is lost.
        EXPECT_EQ(ReadBytes(aside.front()), bytes);
        // The next death writes a whole new history.
        DieOnLayer(*story, 2);
        EXPECT_EQ(LoadFile().runs, story->Runs());
        // The next case needs a manager that loads its file afresh, and no history left behind by
        // this one.
        engine::ModuleRegistry::DestroyModule<RunStoryManager>();
        std::filesystem::remove(HistoryPath());
    }
}

TEST_F(RunHistoryTest, AHistoryThatCannotBeWrittenKeepsItsChangesForTheNextSave) {
    RunStoryManager* story = StartManager();
    std::filesystem::create_directory(HistoryPath());  // no file can replace a folder
    DieOnLayer(*story, 3);
    // The failed write must not cost the run: it stays in memory.
    EXPECT_EQ(story->Runs().size(), 1u);
    // The failed attempt has to finish while the folder still blocks the path. If the folder went
    // first, the write could succeed and the test would prove nothing.
    engine::DiskWriter::Get().Wait();
    std::filesystem::remove(HistoryPath());
    // No new death happens in between, so the file can only appear if the manager still counts its
    // changes as unsaved.
    story->SaveChanges();
    EXPECT_EQ(LoadFile().runs, story->Runs());
}

}  // namespace
}  // namespace tarnel
