#pragma once
// Resumes suspended coroutines on the main thread, once per frame. Nothing
// else resumes them, so game code after a co_await always runs inside the
// frame loop. Work scheduled while a tick runs waits for the next tick.
#include <coroutine>
#include <functional>
#include <unordered_set>
#include <vector>

namespace engine {

class Scheduler {
  public:
    static Scheduler& Get();

    void ResumeAt(double time, std::coroutine_handle<> handle);
    void ResumeNextFrame(std::coroutine_handle<> handle);
    void ResumeWhen(std::function<bool()> ready, std::coroutine_handle<> handle);

    // Resumes everything that is due at `now` (seconds of unscaled time).
    void Tick(double now);
    double Now() const { return _now; }
    size_t PendingCount() const { return _pending.size(); }
    // Time of the earliest timed resumption; now for frame or condition waits,
    // a large number when nothing waits.
    double NextDueTime() const;

    // Root coroutines whose task object was dropped before they finished.
    void AdoptDetached(std::coroutine_handle<> root) { _detached.insert(root.address()); }
    void ReleaseDetached(std::coroutine_handle<> root) { _detached.erase(root.address()); }

    // Forgets every pending resumption and destroys the detached coroutines
    // (which destroys whatever they were awaiting). Used between tests and at exit.
    void Reset();

  private:
    struct Pending {
        double time;
        std::function<bool()> ready;  // empty: wait for `time`
        std::coroutine_handle<> handle;
    };
    std::vector<Pending> _pending;
    std::unordered_set<void*> _detached;
    double _now = 0;
};

}  // namespace engine
