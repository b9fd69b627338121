#include <gtest/gtest.h>

#include "../combat/FightBoard.h"
#include "engine/core/DiskWriter.h"
#include "engine/input/Input.h"
#include "player/RunHistoryFile.h"
#include "player/RunStoryManager.h"

namespace tarnel {
namespace {

class RunStoryTest : public ::testing::Test {
  protected:
    RunStoryTest() : story(engine::ModuleRegistry::CreateModule<RunStoryManager>()) {}
    ~RunStoryTest() override { engine::ModuleRegistry::DestroyModule<RunStoryManager>(); }

    void StepUp() {
        engine::Input::Get().PressKey(engine::Key::Up);
        board.game.Frames(1);
        board.PlayOut();
    }

    testing::FightBoard board;
    RunStoryManager* story;
};

// Two fights: a slime the hero beats, then one whose critical hits end the
// run. Totals count the health taken away, so the last blow's overkill does not.
TEST_F(RunStoryTest, AScriptedRunCountsItsFightsAndEndsWithTheKillingBlow) {
    story->BeginRun(3);
    board.SetHero({800, 100, 50, 0});
    board.SetEnemy({300, 60, 10, 0});
    StepUp();
    // Blows of 91 take 300 in all; the slime's three of 33 take 99.
    ASSERT_NE(story->CurrentRun(), nullptr);
    EXPECT_EQ(story->CurrentRun()->enemiesDefeated, 1);
    EXPECT_EQ(story->CurrentRun()->damageDealt, 300);
    EXPECT_EQ(story->CurrentRun()->damageTaken, 99);

    // Faster, and sure to crit: 500 / 550 × 500 × 1.5 = 682 a blow against 701 health.
    board.SetEnemy({1000, 500, 0, 5});
    board.enemy->GetStat(StatType::Crit).AddModifier(1e9, 0, StatModType::Flat);
    StepUp();
    ASSERT_FALSE(board.hero->IsAlive());
    EXPECT_EQ(story->CurrentRun(), nullptr);
    ASSERT_EQ(story->Runs().size(), 1u);
    const RunStory& run = story->Runs().front();
    EXPECT_EQ(run.firstLayer, 3);
    EXPECT_EQ(run.enemiesDefeated, 1);
    // The hero struck back once for 100 between the two crits.
    EXPECT_EQ(run.damageDealt, 400);
    EXPECT_EQ(run.damageTaken, 800);
    EXPECT_EQ(run.killingBlow, (KillingBlow{"史莱姆", 682, true, false}));
    EXPECT_FALSE(run.endedAt.empty());
    engine::DiskWriter::Get().Wait();
    EXPECT_EQ(RunHistoryFile(engine::DataFolder::Path() / RunHistoryFile::FileName).Load().runs,
              story->Runs());
}

}  // namespace
}  // namespace tarnel
