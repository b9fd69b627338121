#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/TickCounter.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// Everything the little world below does, with the frame it happened in and
// the values the game would read then.
std::ostringstream journal;

void Note(const std::string& what, const Node* node = nullptr) {
    journal << Engine::Current()->FrameCount() << ' ' << what;
    if (node) journal << " x=" << node->LocalPosition().x << " s=" << node->LocalScale().x;
    journal << '\n';
}

// A timer that counts frame time, as interval skills do, and reads the card
// as game code in a full frame does.
class Pulse : public Component {
  public:
    void Update(float dt) override {
        if ((_gathered += dt) <= kInterval) return;
        _gathered -= kInterval;
        Note("pulse", GetNode()->Child(0));
    }
    bool CountsFrameTime() const override { return true; }
    int SkippableFrames(FramesAhead, float dt, int max) const override {
        float gathered = _gathered;
        int frames = 0;
        for (; frames < max && gathered + dt <= kInterval; ++frames) gathered += dt;
        return frames;
    }
    void SkipFrames(float dt, int frames) override {
        for (int i = 0; i < frames; ++i) _gathered += dt;
    }

  private:
    static constexpr float kInterval = 1.13f;
    float _gathered = 0;
};

// A module on a tick cadence, as the periodic save and the energy check are.
class Cadence : public IModule {
  public:
    void OnUpdate() override {
        if (_ticks.Every(45)) Note("cadence");
    }
    Due NextUpdate() const override { return _ticks.NextEvery(45); }

  private:
    TickCounter _ticks;
};

Task<void> Waiter(Node* node) {
    co_await Delay{1.1};
    Note("delay", node);
    node->SetLocalPosition({5, 0, 0});
    co_await Delay{2.9};
    Note("delay again", node);
}

void BuildWorld() {
    ModuleRegistry::Initialize();
    ModuleRegistry::CreateModule<Cadence>();
    Node* root = SceneManager::Get().Active().CreateRoot("World");
    root->AddComponent<Pulse>();
    Node* card = root->CreateChild("Card");
    auto inner = CreateSequence();
    inner->AppendInterval(0.2f);
    inner->AppendCallback([card] { Note("inner", card); });
    auto seq = CreateSequence();
    seq->Append(DoMove(card, {100, 0, 0}, 0.5f));
    seq->AppendCallback([card] { Note("moved", card); });
    seq->Append(DoScale(card, 2, 0.3f));
    seq->Append(inner);
    seq->AppendInterval(0.25f);
    seq->SetLoops(3);
    seq->OnComplete([card] {
        Note("done", card);
        // A tween begun in a callback takes its start values from then on.
        DoMove(card, {-40, 0, 0}, 0.7f)->OnComplete([card] { Note("back", card); });
    });
    Waiter(card).Forget();
}

enum class Pace { EveryFrame, SkipEach, SkipRuns };

struct WorldRun {
    std::string journal;
    int ran = 0;    // frames run, in full or tweens only
    int steps = 0;  // calls that ran or skipped
};

// Runs the world for `frames` frames, in full, skipping quiet frames one at a
// time or a run of them at once; without `drawing`, as headless runs do.
WorldRun RunWorld(Pace pace, int frames, bool drawing = true) {
    journal.str("");
    NullRenderer renderer;
    NullAudio audio;
    Engine engine(std::make_unique<ManualClock>(1.0 / 60), renderer, audio);
    engine.SetDrawing(drawing);
    BuildWorld();
    WorldRun run;
    for (int i = 0; i < frames; ++run.steps) {
        int skipped = 0;
        if (pace == Pace::EveryFrame)
            engine.Frame();
        else
            skipped = engine.AdvanceOrSkip(pace == Pace::SkipRuns ? frames - i : 1);
        run.ran += skipped == 0;
        i += std::max(skipped, 1);
    }
    EXPECT_EQ(engine.FrameCount(), frames);
    run.journal = journal.str();
    return run;
}

TEST(FastForward, SkippingIdleFramesKeepsEveryEventOnItsFrameWithTheSameValues) {
    const WorldRun everyFrame = RunWorld(Pace::EveryFrame, 600);
    EXPECT_NE(everyFrame.journal.find("back"), std::string::npos) << everyFrame.journal;
    const WorldRun each = RunWorld(Pace::SkipEach, 600), runs = RunWorld(Pace::SkipRuns, 600);
    EXPECT_EQ(each.journal, everyFrame.journal);
    EXPECT_EQ(runs.journal, everyFrame.journal);
    // Most frames only moved values along: they were skipped, and a run of them in one step.
    EXPECT_LT(each.ran, 200);
    EXPECT_EQ(runs.ran, each.ran) << "the same frames run";
    EXPECT_LT(runs.steps, each.steps / 2);
}

TEST(FastForward, FramesThatDrawNothingLeaveTweensBehindYetEveryReadMeetsTheirValues) {
    // Frames that draw nothing draw only the tweens that reach an event; the
    // component, the coroutine and the callbacks read the card in between.
    const std::string drawn = RunWorld(Pace::EveryFrame, 600).journal;
    EXPECT_EQ(RunWorld(Pace::EveryFrame, 600, false).journal, drawn);
    EXPECT_EQ(RunWorld(Pace::SkipRuns, 600, false).journal, drawn);
}

TEST(FastForward, TweensThatOnlySetValuesTakeTheirEventsInsideASkippedRun) {
    // Starts after delays and ends on frames of their own, one after another
    // on the same node, read back only at the end.
    struct Run {
        std::string values;
        int ran = 0;
    };
    auto run = [](bool skipping) {
        NullRenderer renderer;
        NullAudio audio;
        Engine engine(std::make_unique<ManualClock>(1.0 / 60), renderer, audio);
        // As headless runs: a frame that is drawn shows every tween where it stands.
        engine.SetDrawing(false);
        Node* node = SceneManager::Get().Active().CreateRoot("Tip");
        DoLocalMove(node, {30, 0, 0}, 0.4f)->SetDelay(0.35f);
        DoLocalMove(node, {-10, 5, 0}, 0.3f)->SetDelay(0.6f);
        DoScale(node, 3, 0.25f)->SetDelay(0.1f);
        DoFade(node, 0.25f, 0.5f);
        DoScalePulse(node, 4, 2, 0.2f, 0.3f)->SetDelay(0.5f);
        Run result;
        for (int frame = 0; frame < 90;) {
            const int skipped = skipping ? engine.AdvanceOrSkip(90 - frame) : (engine.Frame(), 0);
            result.ran += skipped == 0;
            frame += std::max(skipped, 1);
        }
        const Vec3 p = node->LocalPosition();
        result.values = std::to_string(p.x) + ' ' + std::to_string(p.y) + ' ' +
                        std::to_string(node->LocalScale().x) + ' ' +
                        std::to_string(node->GetColor().a);
        return result;
    };
    const Run skipping = run(true), everyFrame = run(false);
    EXPECT_EQ(skipping.values, everyFrame.values);
    EXPECT_EQ(skipping.ran, 1) << "only the first frame ran, for the wake at the start";
}

// Classes that keep the base's empty Update, or not, as their new objects are judged.
class Plain : public Component {};
class Counting : public Component {
  protected:
    void Update(float) override {}
};
class CountingToo : public Counting {};
class Overloaded : public Component {
  public:
    void Update(float) override {}
    void Update(int) {}
};
static_assert(Component::KeepsEmptyUpdate<Plain>());
static_assert(Component::KeepsEmptyUpdate<Image>());
static_assert(!Component::KeepsEmptyUpdate<Counting>(), "an override out of reach still counts");
static_assert(!Component::KeepsEmptyUpdate<CountingToo>());
static_assert(!Component::KeepsEmptyUpdate<Overloaded>());
static_assert(!Component::KeepsEmptyUpdate<Button>());

TEST(FastForward, ASqueezedButtonAndANewPlainComponentCostNoFullFrame) {
    // The button's scale after every frame, and the frames that ran (in full or tweens only).
    struct Run {
        std::string scales;
        std::string ran;
        long long madeAt = -1;
    };
    auto run = [](bool skipping) {
        NullRenderer renderer;
        NullAudio audio;
        Engine engine(std::make_unique<ManualClock>(1.0 / 60), renderer, audio);
        Node* root = SceneManager::Get().Active().CreateRoot("Root");
        Node* node = root->CreateChild("Button");
        node->SetLocalScale(2.f);
        auto* button = node->AddComponent<Button>();
        Run result;
        // Made during a frame, so it joins the frame list one frame later.
        DoMove(root, {10, 0, 0}, 0.05f)->OnComplete([&] {
            root->CreateChild("Plain")->AddComponent<Plain>();
            result.madeAt = engine.FrameCount();
        });
        for (int i = 0; i < 30; ++i) {
            if (i == 10) {
                button->Press();
                engine.Wake();
            }
            const bool ran = skipping ? engine.Advance() : (engine.Frame(), true);
            result.ran += ran ? 'R' : '-';
            result.scales += std::to_string(node->LocalScale().x) + ' ';
        }
        return result;
    };
    const Run skipping = run(true), everyFrame = run(false);
    EXPECT_EQ(skipping.scales, everyFrame.scales);
    EXPECT_NE(everyFrame.scales.find("1.9"), std::string::npos) << "the press squeezes";
    EXPECT_EQ(skipping.ran.substr(11), std::string(19, '-'))
        << "the squeeze is played in skipped frames";
    ASSERT_GT(skipping.madeAt, 0);
    EXPECT_EQ(skipping.ran[static_cast<size_t>(skipping.madeAt)], '-')
        << "a new component without an update of its own is not asked to run: " << skipping.ran;
}

// Shrinks its node a little each frame for a while, and can tell only of the next frame.
class Shrink : public Component {
  public:
    int framesLeft = 0;
    void Update(float) override {
        if (framesLeft == 0) return;
        --framesLeft;
        GetNode()->SetLocalScale(GetNode()->LocalScale() * 0.9f);
    }
    Due NextUpdate() const override { return framesLeft > 0 ? Due::Now() : Due::Never(); }
    bool CountsFrameTime() const override { return framesLeft > 0; }
    bool CanSkipFrame(double, long long, float) const override { return true; }
    void SkipFrame(float dt) override { Update(dt); }
};

TEST(FastForward, AComponentThatKnowsOnlyTheNextFrameKeepsARunToOneFrameAStep) {
    NullRenderer renderer;
    NullAudio audio;
    Engine engine(std::make_unique<ManualClock>(1.0 / 60), renderer, audio);
    Node* node = SceneManager::Get().Active().CreateRoot("Shrinking");
    auto* shrink = node->AddComponent<Shrink>();
    engine.Advance();
    EXPECT_GT(engine.AdvanceOrSkip(100), 1) << "nothing is due";
    shrink->framesLeft = 10;
    engine.Wake();
    EXPECT_EQ(engine.AdvanceOrSkip(100), 0);
    EXPECT_EQ(engine.AdvanceOrSkip(100), 1);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 0.81f) << "the skipped frame shrank it too";
}

// Counts frame time, and how often the frame loop asks it about the frames ahead.
class AskedTimer : public Component {
  public:
    mutable int asked = 0;
    int counted = 0;
    void Update(float) override { ++counted; }
    bool CountsFrameTime() const override { return true; }
    int SkippableFrames(FramesAhead, float, int max) const override {
        ++asked;
        return max;
    }
    void SkipFrames(float, int frames) override { counted += frames; }
};

TEST(FastForward, ARunCutByATweensEventIsAskedOnceForItAndTheFrameOfTheEvent) {
    NullRenderer renderer;
    NullAudio audio;
    Engine engine(std::make_unique<ManualClock>(1.0 / 60), renderer, audio);
    Node* node = SceneManager::Get().Active().CreateRoot("Timed");
    auto* timer = node->AddComponent<AskedTimer>();
    long long endedAt = -1;
    DoMove(node, {10, 0, 0}, 0.5f)->OnComplete([&] { endedAt = engine.FrameCount(); });
    engine.Advance();
    timer->asked = 0;
    const int skipped = engine.AdvanceOrSkip(100);
    EXPECT_GT(skipped, 1);
    EXPECT_EQ(engine.AdvanceOrSkip(100), 0) << "the tween's end runs on a frame of its own";
    EXPECT_EQ(endedAt, engine.FrameCount());
    EXPECT_EQ(timer->asked, 1);
    EXPECT_EQ(timer->counted, engine.FrameCount()) << "every frame's time, skipped or run";
    // The end ran game code: the frames after it are asked again.
    EXPECT_GT(engine.AdvanceOrSkip(100), 1);
    EXPECT_EQ(timer->asked, 2);
}

TEST(FastForward, AButtonsSqueezePlaysOutInOneSkippedRun) {
    NullRenderer renderer;
    NullAudio audio;
    Engine engine(std::make_unique<ManualClock>(1.0 / 60), renderer, audio);
    Node* node = SceneManager::Get().Active().CreateRoot("Button");
    node->SetLocalScale(2.f);
    auto* button = node->AddComponent<Button>();
    engine.Advance();
    button->Press();
    engine.Wake();
    EXPECT_EQ(engine.AdvanceOrSkip(100), 0);
    EXPECT_LT(node->LocalScale().x, 2.f) << "the press squeezes";
    EXPECT_EQ(engine.AdvanceOrSkip(100), 100) << "the squeeze and what follows, in one step";
    EXPECT_EQ(node->LocalScale().x, 2.f) << "back to its scale";
}

TEST(FastForward, AWakeOrAKeyRunsTheNextFrameInFull) {
    NullRenderer renderer;
    NullAudio audio;
    Engine engine(std::make_unique<ManualClock>(1.0 / 60), renderer, audio);
    SceneManager::Get().Active().CreateRoot("Empty");
    engine.Advance();
    EXPECT_FALSE(engine.Advance()) << "nothing is due";
    engine.Wake();
    EXPECT_TRUE(engine.Advance());
    Input::Get().PressKey(Key::Up);
    EXPECT_TRUE(engine.Advance());
    EXPECT_FALSE(engine.Advance());
}

TEST(FastForward, AQuietRunEndsOnTheFrameThatReachesADue) {
    // The frames before each due, as the clock reaches them one by one.
    auto frameByFrame = [](const Due& due, int max) {
        ManualClock clock(1.0 / 60);
        int frames = 0;
        while (frames < max && !due.Reached(clock.NextTime(), clock.FrameCount() + 1)) {
            clock.BeginFrame();
            ++frames;
        }
        return frames;
    };
    const struct {
        const char* what;
        Due due;
        int max;
    } cases[] = {
        {"never", Due::Never(), 500},
        {"now", Due::Now(), 500},
        {"a frame number", Due::AtFrame(37), 500},
        {"a frame number passed", Due::AtFrame(0), 500},
        {"a time on a frame's start", Due::AtTime(0.5), 500},
        {"a time between frames", Due::AtTime(1.2345), 500},
        {"a time after the limit", Due::AtTime(100), 500},
        {"a frame before a time", {2.0, 90}, 500},
        {"a time before a frame", {0.7, 300}, 500},
    };
    for (const auto& c : cases) {
        const FramesAhead ahead{ManualClock(1.0 / 60).NextTime(), 1, 1.0 / 60};
        EXPECT_EQ(c.due.FramesBefore(ahead, c.max), frameByFrame(c.due, c.max)) << c.what;
    }
}

}  // namespace
}  // namespace engine
