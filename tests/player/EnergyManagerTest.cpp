/*
 * Checks how energy refills with time, is spent, gained and announced. The fixture owns the player
 * record and lends it to the energy module through a callback, so a test can take the record away
 * or put it back. Stored recovery times go through the time manager, and the manual clock moves
 * only when a helper steps it, which makes exact comparisons possible. The engine has to exist
 * before frames are run, and the helpers differ in whether they also tick the module.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/services/ModuleRegistry.h"
#include "player/EnergyManager.h"
#include "player/TimeManager.h"

namespace tarnel {
namespace {

using Energy = EnergyManager;

// An energy module over a record of its own, with game time on a manual
// clock and the device clock as the time source (no network).
class EnergyManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Prefs::Get().Open({});
        engine::Prefs::Get().SetString(TimeManager::TIME_SERVER_URL, "");
        auto clock = std::make_unique<engine::ManualClock>();
        // The engine takes ownership of the clock just below; this plain pointer is valid only
        // while that engine lives.
        _clock = clock.get();
        _engine = std::make_unique<engine::Engine>(std::move(clock), _renderer, _audio);
        // Drops a manager left from an earlier test, so that Instance makes one under the settings
        // written above.
        TimeManager::ClearDestroy();
        time = TimeManager::Instance();
        engine::ModuleRegistry::Initialize();
        // The callback looks at the record when it is called, so the module can be made while the
        // record is still empty; it gets null until the record is filled.
        energy = engine::ModuleRegistry::CreateModule<EnergyManager>(
            0, Energy::RecordSource([this] { return record ? &*record : nullptr; }));
        record.emplace();
    }
    void TearDown() override {
        // This destroys the clock too, so _clock must not be used again until SetUp has made a new
        // one.
        _engine.reset();
        TimeManager::ClearDestroy();
    }

    // Stores a recovery time that lies the given seconds before now; a negative number puts it in
    // the future.
    void RecoveredSecondsAgo(double seconds) {
        time->SaveDateTime(TimeManager::EnergyRecoverTime,
                           time->GetCurrentTime().AddSeconds(-seconds));
    }
    // The result is dereferenced unchecked, so call this only where a readable time is stored.
    double SecondsSinceRecovery() const {
        return *time->GetNowTimeSpan(TimeManager::EnergyRecoverTime);
    }
    // Jumps ahead in one frame without ticking the module, so a test must call the recovery check
    // itself.
    void AdvanceClock(double seconds) {
        _clock->SetStep(seconds);
        _clock->BeginFrame();
    }
    // Frames of the clock in which no time passes, each with the module's tick.
    void Ticks(int count) {
        // The step stays at zero after this helper returns, until another helper sets it.
        _clock->SetStep(0);
        for (int i = 0; i < count; ++i) {
            _clock->BeginFrame();
            energy->OnUpdate();
        }
    }

    // One frame of 1/60 s, as the frame loop runs it: in full, or skipped when nothing is due.
    void Frame(bool skipping) {
        _clock->SetStep(1.0 / 60);
        if (skipping)
            _engine->Advance();
        else
            _engine->Frame();
    }
    long long FrameCount() const { return _engine->FrameCount(); }

    std::optional<GameUserData> record;
    TimeManager* time = nullptr;
    EnergyManager* energy = nullptr;

  private:
    engine::NullRenderer _renderer;
    engine::NullAudio _audio;
    engine::ManualClock* _clock = nullptr;
    std::unique_ptr<engine::Engine> _engine;
};

// A point takes 360 s. 1800 / 360 gives 5, so 100 becomes 105; 36000 / 360 gives 100, but 239
// stops at 240; 719 / 360 gives 1, and the remaining 359 s are lost because the stored time
// becomes now.
TEST_F(EnergyManagerTest, RecoveryGivesAPointPerIntervalUpToTheCeiling) {
    struct Case {
        int energy;
        double secondsAgo;
        int expected;
        // True where the check moves the stored time to now, which makes the time since recovery
        // zero; otherwise the stored time must be untouched. A stored time ten minutes ahead is
        // kept, one about ten years ahead is replaced.
        bool restartsInterval;
    } cases[] = {
        {100, 1800, 105, true},    // half an hour: five points
        {239, 36000, 240, true},   // ten hours: capped at 240
        {100, 719, 101, true},     // the 359 seconds past the point are dropped
        {100, 359, 100, false},    // not a whole interval yet
        {240, 36000, 240, false},  // full: the stored time is left alone
        {300, 36000, 300, false},  // above full after advertisements
        {0, -600, 0, false},       // stored time in the future
        {0, -3e8, 0, true},        // ten years ahead (a bad clock): the wait starts again
    };
    for (const Case& c : cases) {
        record->energy = c.energy;
        RecoveredSecondsAgo(c.secondsAgo);
        energy->CheckEnergyRecovery();
        EXPECT_EQ(energy->CurrentEnergy(), c.expected) << c.energy << " after " << c.secondsAgo;
        // Exact equality holds because the manual clock stands still between storing the time and
        // reading it.
        EXPECT_EQ(SecondsSinceRecovery(), c.restartsInterval ? 0 : c.secondsAgo) << c.energy;
    }
}

// With nothing stored the last recovery counts as the year 1900, so far more than 240 intervals
// have passed and 12 jumps to the ceiling. The check also stores the current time, so this happens
// once.
TEST_F(EnergyManagerTest, FirstCheckEverRefillsAtOnce) {
    record->energy = 12;
    energy->CheckEnergyRecovery();
    EXPECT_EQ(energy->CurrentEnergy(), Energy::MAX_ENERGY);
    EXPECT_EQ(SecondsSinceRecovery(), 0);
}

// Text that cannot be read is treated unlike a missing key: it must not count as 1900 and give a
// free refill.
TEST_F(EnergyManagerTest, AnUnreadableStoredTimeRecoversNothing) {
    record->energy = 12;
    engine::Prefs::Get().SetString(TimeManager::EnergyRecoverTime, "not a time");
    energy->CheckEnergyRecovery();
    EXPECT_EQ(energy->CurrentEnergy(), 12);
}

TEST_F(EnergyManagerTest, TheTickChecksRecoveryEveryThirtiethTick) {
    record->energy = 100;
    RecoveredSecondsAgo(1800);
    Ticks(1);  // tick 0 checks
    EXPECT_EQ(energy->CurrentEnergy(), 105);

    // The check at tick 0 moved the stored time to now, so it is put back again; ticks 1 to 29
    // must leave it alone although five points are due.
    RecoveredSecondsAgo(1800);
    Ticks(29);
    EXPECT_EQ(energy->CurrentEnergy(), 105);
    Ticks(1);  // tick 30
    EXPECT_EQ(energy->CurrentEnergy(), 110);
}

// 358.7 s leaves 1.3 s to wait, about 78 frames of 1/60 s, and the point then comes with the next
// check. Skipping idle frames must not move that frame.
TEST_F(EnergyManagerTest, WithIdleFramesSkippedThePointComesBackOnTheSameFrame) {
    auto recoveryFrame = [&](bool skipping) {
        // Rebuilds the fixture by hand, so both runs start from a new engine, frame count and
        // module.
        TearDown();
        SetUp();
        record->energy = 100;
        RecoveredSecondsAgo(358.7);
        while (energy->CurrentEnergy() == 100 && FrameCount() < 600) Frame(skipping);
        return FrameCount();
    };
    const long long everyFrame = recoveryFrame(false);
    // Shows that the loop ended because the point came. Had both runs hit the limit of 600, the
    // comparison below would pass without proving anything.
    EXPECT_LT(everyFrame, 600);
    EXPECT_EQ(recoveryFrame(true), everyFrame);
}

TEST_F(EnergyManagerTest, TicksWithoutARecordAreNotCounted) {
    // Takes the record out, so the module's callback returns null. If these seven ticks counted,
    // the later one would be tick 7, no check would run and energy would stay at 100.
    std::optional<GameUserData> loaded = std::exchange(record, std::nullopt);
    Ticks(7);
    record = loaded;
    record->energy = 100;
    RecoveredSecondsAgo(1800);
    Ticks(1);  // still the first counted tick, so it checks
    EXPECT_EQ(energy->CurrentEnergy(), 105);
}

// Spending exactly what is there is allowed (3 of 3 leaves 0), and a refused spend changes
// nothing.
TEST_F(EnergyManagerTest, ConsumingNeedsEnoughEnergy) {
    record->energy = 0;
    EXPECT_FALSE(energy->CheckEnergy(1));
    EXPECT_FALSE(energy->ConsumeEnergy(1));
    EXPECT_EQ(energy->CurrentEnergy(), 0);

    record->energy = 3;
    EXPECT_TRUE(energy->CheckEnergy(3));
    EXPECT_TRUE(energy->ConsumeEnergy(3));
    EXPECT_EQ(energy->CurrentEnergy(), 0);
}

// Ordinary gains stop at 240 (230 + 20), gains from advertisements at 480 (450 + 60 would be 510).
TEST_F(EnergyManagerTest, GainsStopAtTheirCeilings) {
    struct Case {
        int energy, amount;
        bool fromAd;
        int expected;
    } cases[] = {
        {100, 50, false, 150}, {230, 20, false, 240},
        {300, 1, false, 240},  // an ordinary gain also brings ad energy down to 240
        {100, 60, true, 160},  {240, 60, true, 300},
        {450, 60, true, 480},
    };
    for (const Case& c : cases) {
        record->energy = c.energy;
        c.fromAd ? energy->AddEnergyFromAd(c.amount) : energy->AddEnergy(c.amount);
        EXPECT_EQ(energy->CurrentEnergy(), c.expected) << c.energy << " + " << c.amount;
    }
}

// The wait is 360 s less the time elapsed: 100 s leave 260, 300 s leave 60, and 1300 s give 0, not
// a negative number. Energy is full so that the checks in between leave the stored time alone;
// below the ceiling they would restart the wait.
TEST_F(EnergyManagerTest, TimeUntilNextRecoveryCountsDownToZeroAndStays) {
    record->energy = Energy::MAX_ENERGY;
    RecoveredSecondsAgo(100);
    EXPECT_EQ(energy->GetTimeUntilNextRecovery(), 260);
    AdvanceClock(200);
    energy->CheckEnergyRecovery();
    EXPECT_EQ(energy->GetTimeUntilNextRecovery(), 60);
    AdvanceClock(1000);
    energy->CheckEnergyRecovery();
    EXPECT_EQ(energy->GetTimeUntilNextRecovery(), 0);

    engine::Prefs::Get().DeleteKey(TimeManager::EnergyRecoverTime);  // back to 1900
    EXPECT_EQ(energy->GetTimeUntilNextRecovery(), 0);
}

TEST_F(EnergyManagerTest, TheWaitFollowsANewReferenceTimeAtOnce) {
    record->energy = 100;
    RecoveredSecondsAgo(100);
    EXPECT_EQ(energy->GetTimeUntilNextRecovery(), 260);
    // A manager made anew whose device clock reads 200 s later.
    TimeManager::deviceStartTime = time->GetCurrentTime().AddSeconds(200);
    // The device time set above is read when the new manager is made, so the old one must go
    // first. The override is cleared afterwards, or managers of later tests would start from it.
    TimeManager::ClearDestroy();
    time = TimeManager::Instance();
    TimeManager::deviceStartTime.reset();
    // 100 s plus the 200 s jump leave 60. The energy module is still the old one, so it must not
    // go on using a wait worked out from the former manager.
    EXPECT_EQ(energy->GetTimeUntilNextRecovery(), 60);
    // The due time is a point on the engine's clock, hence the subtraction.
    const double dueIn = energy->NextUpdate().time - engine::Engine::Time();
    EXPECT_NEAR(dueIn, 60, 1e-3);
    // Past the point, the next check is due at once.
    AdvanceClock(61);
    EXPECT_EQ(energy->GetTimeUntilNextRecovery(), 0);
    EXPECT_TRUE(energy->NextUpdate().Reached(engine::Engine::Time(), FrameCount()));
}

// 10 - 1 is 9, and 9 + 400 is 409, allowed since it is under 480. Listeners still hear 240 as the
// maximum, so the current value can exceed it.
TEST_F(EnergyManagerTest, ChangesNotifyWithTheNaturalMaximum) {
    std::vector<std::pair<int, int>> heard;
    energy->OnEnergyChanged.AddListener(
        [&](int current, int max) { heard.emplace_back(current, max); });
    record->energy = 10;
    energy->ConsumeEnergy(1);
    energy->AddEnergyFromAd(400);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{9, 240}, {409, 240}}));

    energy->OnDestroy();  // drops the subscribers
    energy->AddEnergy(1);
    EXPECT_EQ(heard.size(), 2u);
}

// Without a record, reads give zero and changes are dropped silently: no listener may hear of a
// value that was not stored.
TEST_F(EnergyManagerTest, WithoutARecordEnergyIsZeroAndCannotBeSet) {
    record.reset();
    int notified = 0;
    energy->OnEnergyChanged.AddListener([&](int, int) { ++notified; });
    energy->SetCurrentEnergy(50);
    energy->AddEnergy(5);
    EXPECT_EQ(energy->CurrentEnergy(), 0);
    EXPECT_FALSE(energy->ConsumeEnergy(1));
    EXPECT_EQ(notified, 0);
}

}  // namespace
}  // namespace tarnel
