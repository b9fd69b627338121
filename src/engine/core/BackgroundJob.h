#pragma once
// Work that must not hold up a frame (network transfers, hashing, disk
// syncs) runs on a thread of its own; the main thread awaits the result,
// which resumes it in the first frame after the work ended. Dropping the job
// asks the work to stop and waits for it, so nothing outlives its owner.
#include <atomic>
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/Scheduler.h"

namespace engine {

// Jobs whose work has not ended yet, across the process: a headless loop
// paces its frames on the wall clock while any runs.
class BackgroundJobs {
  public:
    static int Running() { return Counter().load(); }

  protected:
    static std::atomic<int>& Counter();
};

template <typename T>
class BackgroundJob : BackgroundJobs {
  public:
    using Work = std::function<T(const std::atomic<bool>& cancelled)>;

    explicit BackgroundJob(Work work) : _state(std::make_shared<State>()) {
        Counter()++;
        _thread = std::thread([state = _state, work = std::move(work)] {
            state->result.emplace(work(state->cancelled));
            state->done = true;
            Counter()--;
        });
    }
    ~BackgroundJob() {
        _state->cancelled = true;
        if (_thread.joinable()) _thread.join();
    }
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    bool IsDone() const { return _state->done; }
    // Only once done.
    T& Result() { return *_state->result; }

    bool await_ready() const { return IsDone(); }
    void await_suspend(std::coroutine_handle<> h) const {
        Scheduler::Get().ResumeWhen([state = _state] { return state->done.load(); }, h);
    }
    T& await_resume() { return Result(); }

  private:
    struct State {
        std::atomic<bool> cancelled{false};
        std::atomic<bool> done{false};
        std::optional<T> result;
    };
    std::shared_ptr<State> _state;
    std::thread _thread;
};

}  // namespace engine
