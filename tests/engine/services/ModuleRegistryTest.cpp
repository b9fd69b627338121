/*
 * Creates small modules in ModuleRegistry and checks their lifetime, update order and due times,
 * as well as the coroutines the registry runs. The recording modules write each callback into one
 * list, so a test reads the order of events from it. Tests that care only about updates or
 * destruction clear the list after creating their modules.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/core/Task.h"

namespace engine {
namespace {

// Shared by all tests in this program, so the fixture clears it before each one.
std::vector<std::string> calls;

class Recorder : public IModule {
  public:
    explicit Recorder(std::string name) : _name(std::move(name)) {}
    void OnCreate(const std::any& param) override {
        // The cast throws unless the parameter holds exactly a std::string; a bare literal would
        // be stored as a const char*.
        calls.push_back(_name + ".create" +
                        (param.has_value() ? ":" + std::any_cast<std::string>(param) : ""));
    }
    void OnUpdate() override { calls.push_back(_name); }
    void OnDestroy() override { calls.push_back(_name + ".destroy"); }

  private:
    std::string _name;
};

struct AlphaManager : Recorder {
    AlphaManager() : Recorder("alpha") {}
};
struct BetaManager : Recorder {
    BetaManager() : Recorder("beta") {}
};
struct GammaManager : Recorder {
    GammaManager() : Recorder("gamma") {}
};

// Destroys beta, creates gamma and destroys itself, all from its own update.
struct ChurnManager : IModule {
    void OnUpdate() override {
        calls.push_back("churn");
        ModuleRegistry::DestroyModule<BetaManager>();
        ModuleRegistry::CreateModule<GammaManager>();
        // Destroying itself comes last, so nothing after it touches the object.
        ModuleRegistry::DestroyModule<ChurnManager>();
    }
};

class ModuleRegistryTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        calls.clear();
    }
};

TEST_F(ModuleRegistryTest, CreateGetDestroyAndCreateAgainMakesAFreshInstance) {
    AlphaManager* first = ModuleRegistry::CreateModule<AlphaManager>(0, std::string("param"));
    EXPECT_EQ(ModuleRegistry::GetInstance<AlphaManager>(), first);
    EXPECT_TRUE(ModuleRegistry::Contains<AlphaManager>());

    // A second create returns the existing module and logs an error. OnCreate does not run again,
    // as the call list at the end shows.
    EXPECT_EQ(ModuleRegistry::CreateModule<AlphaManager>(), first);
    EXPECT_EQ(errors.size(), 1u) << "creating twice is an error";

    ModuleRegistry::DestroyModule<AlphaManager>();
    EXPECT_FALSE(ModuleRegistry::Contains<AlphaManager>());
    // Cleared so that the next count covers only the failed GetInstance.
    errors.clear();
    EXPECT_EQ(ModuleRegistry::GetInstance<AlphaManager>(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("AlphaManager"), std::string::npos);

    AlphaManager* second = ModuleRegistry::CreateModule<AlphaManager>();
    EXPECT_EQ(ModuleRegistry::GetInstance<AlphaManager>(), second);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"alpha.create:param", "alpha.destroy", "alpha.create"}));
}

TEST_F(ModuleRegistryTest, UpdatesHigherPriorityFirstThenCreationOrder) {
    ModuleRegistry::CreateModule<AlphaManager>();
    ModuleRegistry::CreateModule<BetaManager>(5);
    ModuleRegistry::CreateModule<GammaManager>();
    calls.clear();
    ModuleRegistry::Update();
    ModuleRegistry::Update();
    // Beta has priority 5; alpha and gamma share the default and keep their creation order.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"beta", "alpha", "gamma", "beta", "alpha", "gamma"}));
}

TEST_F(ModuleRegistryTest, ModulesCreatedOrDestroyedDuringUpdateAreSafe) {
    // Priority 1 puts churn ahead of beta, so beta is destroyed while its update is still to come.
    ModuleRegistry::CreateModule<ChurnManager>(1);
    ModuleRegistry::CreateModule<BetaManager>();
    calls.clear();
    ModuleRegistry::Update();
    // Beta was destroyed before its turn; gamma waits for the next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"churn", "beta.destroy", "gamma.create"}));
    calls.clear();
    ModuleRegistry::Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"gamma"}));
    EXPECT_FALSE(ModuleRegistry::Contains<ChurnManager>());
}

// Updates nothing, but tells a due of its own.
struct TimedManager : IModule {
    Due NextUpdate() const override { return Due::AtTime(5); }
};
struct PlainManager : IModule {};

TEST_F(ModuleRegistryTest, AModuleThatShowedItUpdatesNothingIsNotAskedAgainUnlessItTellsItsDue) {
    ModuleRegistry::CreateModule<PlainManager>();
    ModuleRegistry::CreateModule<TimedManager>();
    // Until the first Update the registry answers that it is due now. After it, PlainManager no
    // longer holds the answer there, and only the time 5 of TimedManager remains, with no frame
    // due.
    EXPECT_EQ(ModuleRegistry::NextUpdate().time, Due::Now().time) << "before its first update";
    ModuleRegistry::Update();
    const Due due = ModuleRegistry::NextUpdate();
    EXPECT_EQ(due.time, 5);
    EXPECT_EQ(due.frame, Due::kNeverFrame);
}

TEST_F(ModuleRegistryTest, ResetDestroysNewestFirst) {
    ModuleRegistry::CreateModule<AlphaManager>();
    ModuleRegistry::CreateModule<BetaManager>();
    ASSERT_TRUE(ModuleRegistry::Contains<AlphaManager>());
    calls.clear();
    ModuleRegistry::Reset();
    // Both have the same priority, so the order here is creation order reversed.
    EXPECT_EQ(calls, (std::vector<std::string>{"beta.destroy", "alpha.destroy"}));
    EXPECT_FALSE(ModuleRegistry::Contains<AlphaManager>());
}

TEST_F(ModuleRegistryTest, StepRoutineResumesOnLaterFramesThroughItsDelays) {
    std::vector<int> steps;
    // The list is passed as a parameter because the closure is gone before the coroutine resumes;
    // only the frame with its parameters survives.
    ModuleRegistry::StartStepRoutine([](std::vector<int>& out) -> Task<void> {
        out.push_back(1);
        co_await NextFrame{};
        out.push_back(2);
        co_await Delay{0.5};
        out.push_back(3);
    }(steps));
    // The routine runs at once up to its first wait, before any frame.
    EXPECT_EQ(steps, (std::vector<int>{1}));
    Frame();
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    Frames(20);
    EXPECT_EQ(steps, (std::vector<int>{1, 2})) << "a third of a second is not half a second";
    // 20 + 15 frames at 60 a second are about 0.58 seconds, past the delay of 0.5.
    Frames(15);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
}

TEST_F(ModuleRegistryTest, RunStepRoutineKeepsItsCapturesAliveAndLogsAnError) {
    std::vector<std::string> seen;
    {
        std::string captured = "kept";
        // This takes the lambda itself and not a finished Task, so the registry can keep the
        // closure alive. Leaving the block before the first resume destroys the local string and
        // the temporary, which would leave the coroutine reading a dead capture otherwise.
        ModuleRegistry::RunStepRoutine([captured, &seen]() -> Task<void> {
            co_await NextFrame{};
            seen.push_back(captured);
            throw std::runtime_error("step failed");
        });
    }
    // The exception must not leave Frames; it ends up as one error line carrying its text.
    Frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"kept"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("step failed"), std::string::npos);
}

}  // namespace
}  // namespace engine
