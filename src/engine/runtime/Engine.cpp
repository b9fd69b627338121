#include "engine/runtime/Engine.h"

#include <algorithm>
#include <vector>

#include "engine/core/DiskWriter.h"
#include "engine/core/Scheduler.h"
#include "engine/input/Input.h"
#include "engine/render/Graphic.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AssetService.h"
#include "engine/services/EventBus.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/services/ObjectPool.h"
#include "engine/services/WindowManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/PointerHover.h"

namespace engine {

namespace {
constexpr double kDecorationInterval = 1.0 / 30;
}  // namespace

Engine::Engine(std::unique_ptr<Clock> clock, Renderer& renderer, Audio& audio)
    : _manualClock(dynamic_cast<ManualClock*>(clock.get())),
      _clock(std::move(clock)),
      _renderer(renderer),
      _audio(audio),
      _input(Input::Get()),
      _scheduler(Scheduler::Get()),
      _scene(SceneManager::Get()),
      _tweens(TweenManager::Get()),
      _windows(WindowManager::Get()),
      _shown(renderer.Metrics()),
      _next(renderer.Metrics()) {
    _current = this;
}

Engine::~Engine() {
    ResetServices();
    if (_current == this) _current = nullptr;
}

float Engine::DeltaTime() {
    return _current ? static_cast<float>(_current->_clock->DeltaTime()) : 0.f;
}

double Engine::Time() {
    return _current ? _current->_clock->UnscaledTime() : 0.0;
}

void Engine::Frame() {
    RunFrame(false);
}

void Engine::RunFrame(bool tweensOnly) {
    float dt = static_cast<float>(_clock->BeginFrame());
    const unsigned long long tree = Node::TreeVersion(), callbacks = Tween::CallbacksRun();
    if (tweensOnly) {
        _scene.SkipFrames(dt, 1);
    } else {
        for (Vec2 click : _input.Clicks()) DispatchClick(click);
        UpdatePointerStates(_input);
        ModuleRegistry::Update();
        _windows.Update();
        _scene.Update(dt);
    }
    // Headless and drawing nothing, only the tweens that reach an event draw;
    // the others are drawn as soon as code meets what they animate. A hidden
    // window's frames, on the real clock, still draw every tween.
    _tweens.Update(dt, !_drawing && _manualClock);
    _scheduler.Tick(_clock->UnscaledTime());
    if (_drawing) Render();
    _scene.FlushDestroyed();
    _input.EndFrame();
    // Tweens that only drew, with the tree as it was, ran no game code: as after
    // a skipped frame, the dues found after the last frame hold (a task due
    // now would have made this frame a full one).
    if (!tweensOnly || tree != Node::TreeVersion() || callbacks != Tween::CallbacksRun()) NoteDue();
}

void Engine::Render() {
    _next.BeginFrame(_clear);
    RenderScene(_next);
    DrawList::Change change = _next.Compare(_shown);
    if (_redrawAll) change = {true, std::nullopt};
    if (!change.any) return;
    if (change.area)
        _renderer.BeginPartialFrame(_clear, *change.area);
    else
        _renderer.BeginFrame(_clear);
    RenderScene(_renderer);
    _renderer.EndFrame();
    ++_presented;
    _redrawAll = false;
    _shown.Swap(_next);
}

void Engine::NoteDue() {
    _wake = false;
    _quiet.reset();
    _due = ModuleRegistry::NextUpdate();
    _due.Min(Due::AtTime(_scheduler.NextDueTime()));
    // Headless runs ask the windows and components before each run of frames
    // instead, and the components first when that look is made.
    if (_manualClock) {
        _skipsPrepared = false;
        return;
    }
    _due.Min(_windows.NextUpdate());
    _due.Min(_scene.NextUpdate());
}

int Engine::AdvanceOrSkip(int maxFrames) {
    maxFrames = std::max(1, maxFrames);
    ManualClock* clock = _manualClock;
    const auto dt = clock ? static_cast<float>(clock->Step()) : 0.f;
    // A frame that a module or a coroutine needs runs without asking the tweens.
    const bool asked =
        clock && !_wake && !_input.Any() && !_due.Reached(clock->NextTime(), FrameCount() + 1);
    // The tweens first: their events come soonest, and each later look goes only as far.
    // Silent tweens' events may fall in a run, unless every frame is drawn.
    const TweenManager::Quiet tweens =
        asked ? _tweens.SkippableFrames(dt, maxFrames) : TweenManager::Quiet{0, 0};
    const int tweenFrames = _drawing ? tweens.quiet : tweens.loud;
    // The frames in a row that neither modules, windows nor components need.
    const int quiet =
        asked ? QuietFrames({clock->NextTime(), FrameCount() + 1, clock->Step()}, dt,
                            std::max(1, tweenFrames), tweenFrames > 0 && tweenFrames < maxFrames)
              : 0;
    // A quiet frame in which a tween is due runs only the tweens and what follows them.
    if (quiet == 0 || tweenFrames == 0) {
        RunFrame(quiet > 0);
        return 0;
    }
    SkipFrames(dt, quiet, tweens.quiet);
    return quiet;
}

int Engine::QuietFrames(FramesAhead ahead, float dt, int max, bool cutByTweens) {
    // Frames skipped or run for the tweens alone since the last look change
    // nothing it asked about, so what it found of the frames ahead holds.
    if (_quiet) {
        const int left = _quiet->frames - static_cast<int>(ahead.frame - _quiet->from);
        if (left >= max || (_quiet->ends && left >= 0)) return std::max(0, std::min(left, max));
    }
    if (!_skipsPrepared) {
        _scene.PrepareSkips();
        _skipsPrepared = true;
    }
    const int asking = cutByTweens ? max + 1 : max;
    int quiet = _scene.SkippableFrames(ahead, dt, asking);
    if (quiet > 0) quiet = _due.FramesBefore(ahead, quiet);
    if (quiet > 0) quiet = _windows.SkippableFrames(ahead, quiet);
    _quiet = QuietAhead{ahead.frame, quiet, quiet < asking};
    return std::min(quiet, max);
}

void Engine::SkipFrames(float dt, int frames, int beforeTweenEvent) {
    for (int left = frames; left > 0;) {
        const int run = std::min(left, beforeTweenEvent);
        const int passed = std::max(run, 1);
        for (int i = 0; i < passed; ++i) _clock->BeginFrame();
        _scene.SkipFrames(dt, passed);
        if (run > 0) {
            _tweens.SkipFrames(dt, run);
        } else {
            // Only silent tweens are due: the frame a tween-only frame would be,
            // without the game code such a frame might run.
            _tweens.Update(dt, true);
            _scheduler.Tick(_clock->UnscaledTime());
        }
        left -= passed;
        // A run that went as far as the tweens allowed ends before a frame with an event.
        if (left > 0) beforeTweenEvent = run > 0 ? 0 : _tweens.SkippableFrames(dt, left).quiet;
    }
}

double Engine::SecondsUntilDue() const {
    if (_wake || _tweens.IsAnimatingToAnEnd()) return 0;
    const double now = _clock->UnscaledTime();
    // Endless loops are decoration: half the frame rate keeps them smooth enough.
    const double decoration = _tweens.IsAnimating() ? kDecorationInterval : Due::kNeverTime;
    const double atFrame =
        _due.frame == Due::kNeverFrame
            ? Due::kNeverTime
            : static_cast<double>(_due.frame - FrameCount()) / RealClock::kFrameRate;
    return std::max(0.0, std::min({_due.time - now, atFrame, decoration}));
}

void Engine::Quit() {
    std::vector<std::pair<Component*, std::weak_ptr<int>>> components;
    SceneManager::Get().ForEachRoot([&](Node* root) {
        std::vector<Node*> stack{root};
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            for (auto& c : n->Components()) components.emplace_back(c.get(), n->Life());
            for (size_t i = 0; i < n->ChildCount(); ++i) stack.push_back(n->Child(i));
        }
    });
    for (auto& [component, life] : components)
        if (!life.expired()) component->OnApplicationQuit();
    for (int i = 0; i < 3 && Scheduler::Get().PendingCount() > 0; ++i) Frame();
}

void Engine::ResetServices() {
    DiskWriter::Get().Wait();
    Scheduler::Get().Reset();
    TweenManager::Get().Reset();
    WindowManager::Get().Reset();
    ObjectPool::Reset();
    ModuleRegistry::Reset();
    SceneManager::Get().Reset();
    AssetService::Get().ClearPackages();
    EventBus::Get().Clear();
    Input::Get().Reset();
}

}  // namespace engine
