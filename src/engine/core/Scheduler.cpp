#include "engine/core/Scheduler.h"

#include <algorithm>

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
        bool isDue = p.ready ? p.ready() : p.time <= now;
        (isDue ? due : waiting).push_back(std::move(p));
    }
    _pending = std::move(waiting);
    for (auto& p : due) p.handle.resume();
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
    auto detached = std::move(_detached);
    _detached.clear();
    for (void* address : detached) std::coroutine_handle<>::from_address(address).destroy();
}

}  // namespace engine
