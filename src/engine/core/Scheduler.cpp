#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/FrameGuard.h"

namespace engine {

Scheduler& Scheduler::Get() {
    static Scheduler scheduler;
    return scheduler;
}

void Scheduler::ResumeAt(double time, std::coroutine_handle<> handle) {
    _pending.push_back({time, {}, handle});
}

void Scheduler::ResumeNextFrame(std::coroutine_handle<> handle) {
    _pending.push_back({-1e300, {}, handle});
}

void Scheduler::ResumeWhen(std::function<bool()> ready, std::coroutine_handle<> handle) {
    _pending.push_back({0, std::move(ready), handle});
}

void Scheduler::Tick(double now) {
    _now = now;
    std::vector<Pending> due;
    std::vector<Pending> waiting;
    for (auto& p : _pending) {
        bool isDue = false;
        // A wait whose condition throws is ended: its coroutine is not resumed again.
        if (!RunGuarded([&] { isDue = p.ready ? p.ready() : p.time <= now; },
                        [] { return std::string("a task's wait condition"); }))
            continue;
        (isDue ? due : waiting).push_back(std::move(p));
    }
    _pending = std::move(waiting);
    for (auto& p : due)
        RunGuarded([&] { p.handle.resume(); }, [] { return std::string("a task"); });
}

double Scheduler::NextDueTime() const {
    double next = 1e300;
    for (auto& p : _pending) next = std::min(next, p.ready ? _now : p.time);
    return next;
}

void Scheduler::Reset() {
    // A new clock starts from 0: a stale time would hold back every wait begun before its first
    // tick.
    _now = 0;
    _pending.clear();
    // Destroying a frame drops the tasks it awaited, which adopts them here in
    // turn; keep going until no frame is left.
    while (!_detached.empty()) {
        auto detached = std::move(_detached);
        _detached.clear();
        for (void* address : detached) std::coroutine_handle<>::from_address(address).destroy();
    }
}

}  // namespace engine
