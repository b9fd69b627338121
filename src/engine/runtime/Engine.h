#pragma once
// The frame loop. One main thread; each frame: input -> modules -> windows
// -> scene components -> tweens -> due coroutines -> render -> end-of-frame
// destruction. Back ends are passed in: SDL ones for the window, null ones
// for headless runs and tests.
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/render/Renderer.h"

namespace engine {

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

    void Frame();
    // Tells every component that the application quits, then lets the
    // coroutines this starts (saves) run for a few frames.
    void Quit();
    // True when no tween plays and no input is waiting: the window may sleep.
    bool IsIdle() const;
    // Seconds until the next coroutine is due (a large number when none is waiting on time).
    double SecondsUntilNextWake() const;

    Clock& GetClock() { return *_clock; }
    Renderer& GetRenderer() { return _renderer; }
    Audio& GetAudio() { return _audio; }
    void SetClearColor(Color c) { _clear = c; }
    long long FrameCount() const { return _clock->FrameCount(); }

    // Drops every scene, module, window, tween and coroutine (at exit and between tests).
    static void ResetServices();

  private:
    static inline Engine* _current = nullptr;
    std::unique_ptr<Clock> _clock;
    Renderer& _renderer;
    Audio& _audio;
    Color _clear = Color::Black();
};

}  // namespace engine
