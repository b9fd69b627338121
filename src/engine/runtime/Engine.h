#pragma once
// The frame loop. One main thread; each frame: input -> modules -> windows
// -> scene components -> tweens -> due coroutines -> render -> end-of-frame
// destruction. Back ends are passed in: SDL ones for the window, null ones
// for headless runs and tests.
//
// A frame is presented only when its draw calls differ from the last
// presented one, and then only the changed part of the canvas is drawn again
// when the back end can. After each frame the engine knows when anything is
// next due (a tween, a coroutine, a module, a window or a component), so a
// window sleeps until then and a headless run skips the frames in between.
#include <memory>
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Due.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

class Input;
class Scheduler;
class SceneManager;
class TweenManager;
class WindowManager;

class Engine {
  public:
    Engine(std::unique_ptr<Clock> clock, Renderer& renderer, Audio& audio);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine, or null outside a run.
    static Engine* Current() { return _current; }
    // Frame time of the frame being run (0 outside a frame).
    static float DeltaTime();
    // The clock's unscaled seconds at the frame being run (0 outside a run).
    static double Time();

    void Frame();
    // Headless fast-forward (a manual clock): runs the next frame in full when
    // anything is due in it, else only moves the clock and the playing tweens
    // on by one frame, which gives the same run as Frame. When only tweens are
    // due, it runs the tweens and what follows them. True unless skipped.
    bool Advance() { return AdvanceOrSkip(1) == 0; }
    // Advance over a run of frames: skips the frames in a row, at most
    // `maxFrames`, in which nothing is due, in one step that moves everything
    // on as that many skipped frames would; when the next frame has work, it
    // runs it as Advance does. Returns the frames skipped, 0 when one ran.
    int AdvanceOrSkip(int maxFrames);
    // Makes the next Advance a full frame: the caller changed the game between frames.
    void Wake() {
        _wake = true;
        _quiet.reset();
    }
    // Seconds from now until the next frame has work: 0 while anything moves.
    double SecondsUntilDue() const;
    // Off: frames draw nothing (headless runs that take no screenshot on the way).
    void SetDrawing(bool drawing) { _drawing = drawing; }
    // The next frame is presented whole (the window was exposed, resized or shown).
    void Redraw() { _redrawAll = true; }
    long long PresentedFrames() const { return _presented; }
    // Tells every component that the application quits, then lets the
    // coroutines this starts (saves) run for a few frames.
    void Quit();

    Clock& GetClock() { return *_clock; }
    Renderer& GetRenderer() { return _renderer; }
    Audio& GetAudio() { return _audio; }
    void SetClearColor(Color c) { _clear = c; }
    long long FrameCount() const { return _clock->FrameCount(); }

    // Drops every scene, module, window, tween and coroutine (at exit and between tests).
    static void ResetServices();

  private:
    // With `tweensOnly` the input, modules, windows and components are passed
    // over (they said they had nothing to do) and components only count the time.
    void RunFrame(bool tweensOnly);
    void Render();
    // After a frame: when the next one has work.
    void NoteDue();
    // How many of the frames `ahead`, at most `max`, no module, window or
    // component needs. A run cut short by a tween's event asks one frame
    // further, so the frame of the event need not ask again.
    int QuietFrames(FramesAhead ahead, float dt, int max, bool cutByTweens);
    // Skips `frames` quiet frames, the first `beforeTweenEvent` of which reach
    // no tween's event; the silent tweens due in the others draw on their frame.
    void SkipFrames(float dt, int frames, int beforeTweenEvent);

    static inline Engine* _current = nullptr;
    ManualClock* _manualClock;  // the clock, when headless runs step it
    std::unique_ptr<Clock> _clock;
    Renderer& _renderer;
    Audio& _audio;
    // The services every frame and every look ahead asks, found once.
    Input& _input;
    Scheduler& _scheduler;
    SceneManager& _scene;
    TweenManager& _tweens;
    WindowManager& _windows;
    Color _clear = Color::Black();
    bool _drawing = true;
    bool _redrawAll = true;
    bool _wake = true;
    long long _presented = 0;
    Due _due = Due::Now();
    // What the last look found, until the next frame with game code: from
    // frame `from` on, `frames` in a row that nothing but tweens needs, and
    // whether the look stopped at one that is needed.
    struct QuietAhead {
        long long from = 0;
        int frames = 0;
        bool ends = false;
    };
    std::optional<QuietAhead> _quiet;
    // Whether the components were asked since the last frame with game code.
    bool _skipsPrepared = false;
    DrawList _shown, _next;  // the calls of the frame on screen, and of the new one
};

}  // namespace engine
