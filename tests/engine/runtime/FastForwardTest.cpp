#include <gtest/gtest.h>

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

// A timer that counts frame time, as interval skills do.
class Pulse : public Component {
  public:
    void Update(float dt) override {
        if ((_gathered += dt) <= kInterval) return;
        _gathered -= kInterval;
        Note("pulse");
    }
    bool CountsFrameTime() const override { return true; }
    bool CanSkipFrame(double, long long, float dt) const override {
        return _gathered + dt <= kInterval;
    }
    void SkipFrame(float dt) override { _gathered += dt; }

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

// Runs the world for `frames` frames, in full or skipping; returns the journal.
std::string RunWorld(bool skipping, int frames, int* fullFrames = nullptr) {
    journal.str("");
    NullRenderer renderer;
    NullAudio audio;
    Engine engine(std::make_unique<ManualClock>(1.0 / 60), renderer, audio);
    BuildWorld();
    int full = 0;
    for (int i = 0; i < frames; ++i) {
        if (skipping)
            full += engine.Advance();
        else
            engine.Frame();
    }
    if (fullFrames) *fullFrames = full;
    return journal.str();
}

TEST(FastForward, SkippingIdleFramesKeepsEveryEventOnItsFrameWithTheSameValues) {
    const std::string everyFrame = RunWorld(false, 600);
    int fullFrames = 0;
    const std::string skipping = RunWorld(true, 600, &fullFrames);
    EXPECT_EQ(skipping, everyFrame);
    EXPECT_NE(everyFrame.find("back"), std::string::npos) << everyFrame;
    // Most frames only moved values along: they were skipped.
    EXPECT_LT(fullFrames, 200);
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

}  // namespace
}  // namespace engine
