#include "engine/tween/Sequence.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
Sequence& Sequence::Append(TweenPtr tween) {
    Add(Duration(), std::move(tween));
    return *this;
}

Sequence& Sequence::Join(TweenPtr tween) {
    Add(_lastStart, std::move(tween));
    return *this;
}

Sequence& Sequence::Insert(float time, TweenPtr tween) {
    Add(std::max(0.f, time), std::move(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!CanChange()) return *this;
    _lastStart = Duration();
    SetDuration(Duration() + std::max(0.f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    AddCallback(Duration(), std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
    AddCallback(std::max(0.f, time), std::move(fn));
    return *this;
}

bool Sequence::CanChange() const {
    if (_touched) Log::Warning("Sequence: a step was added after the sequence started; ignored");
    return !_touched;
}

void Sequence::Add(double start, TweenPtr tween) {
    if (!CanChange()) return;
    if (!tween || tween->IsNested() || !tween->IsActive() || tween.get() == this) {
        Log::Error("Sequence: only a live tween that is in no other sequence can be added");
        return;
    }
    tween->_nested = true;
    // Inside a sequence a tween plays its loops once through; endless ones play one loop.
    if (tween->_loops < 0) tween->SetLoopCount(1);
    const double end = start + tween->FullDuration();
    const bool hasSteps = tween->HasSteps();
    Place(Step{start, end, std::move(tween), nullptr, hasSteps, false});
}

void Sequence::AddCallback(double start, std::function<void()> fn) {
    if (!CanChange()) return;
    Place(Step{start, start, nullptr, std::move(fn), false, true});
}

void Sequence::Place(Step step) {
    // Room at once for the few steps most sequences have.
    if (_steps.empty()) {
        _steps.reserve(4);
        _ends.reserve(4);
    }
    const double start = step.start;
    const double end = step.end;
    auto at = std::upper_bound(_steps.begin(), _steps.end(), start,
                               [](double s, const Step& placed) { return s < placed.start; });
    _steps.insert(at, std::move(step));
    // Kept sorted by moving the new end down; most steps end last.
    _ends.push_back(end);
    for (size_t i = _ends.size() - 1; i > 0 && _ends[i - 1] > end; --i)
        std::swap(_ends[i - 1], _ends[i]);
    _lastStart = start;
    SetDuration(std::max(Duration(), static_cast<float>(end)));
}

void Sequence::Render(double position) {
    if (position < Delay()) {
        OnRewind();
        return;
    }
    LoopPoint p = At(position);
    if (p.loop < _loop) OnRewind();
    // Finish every loop passed over, so each one fires its callbacks.
    while (_loop < p.loop) {
        RenderSteps(IsBackward(_loop) ? 0 : Duration());
        if (!IsActive()) return;
        ++_loop;
        if (GetLoopType() == LoopType::Restart) RewindSteps();
    }
    RenderSteps(p.backward ? Duration() - p.time : p.time);
}

double Sequence::NextEventPosition(double position) const {
    double next = Tween::NextEventPosition(position);
    if (position < Delay() || Duration() <= 0) return next;
    const LoopPoint p = At(position);
    const double loopStart = position - (p.backward ? Duration() - p.time : p.time);
    next = std::min(next, loopStart + Duration());
    const double time = p.backward ? Duration() - p.time : p.time;
    for (const Step& step : _steps) {
        if (step.hasSteps && !p.backward && time >= step.start) {
            // Forwards inside a nested sequence: its own next event.
            const Tween& nested = *step.tween;
            const double local = time - step.start;
            if (local < nested.FullDuration())
                next = std::min(next, loopStart + step.start + nested.NextEventPosition(local));
            continue;
        }
        const bool callsBack = step.callback ? static_cast<bool>(step.call)
                                             : step.hasSteps || step.tween->HasCallback();
        if (!callsBack && !p.backward) continue;
        for (double boundary : {step.start, step.end}) {
            // Backward loops meet the boundaries from the end.
            const double at = loopStart + (p.backward ? Duration() - boundary : boundary);
            if (at > position) next = std::min(next, at);
        }
    }
    return next;
}

bool Sequence::MayDrawFor(const Reads& reads) const {
    return std::any_of(_steps.begin(), _steps.end(), [&](const Step& step) {
        return !step.callback && step.tween->MayDrawFor(reads);
    });
}

void Sequence::RenderSteps(double time) {
    // Stop at every step end on the way, so completions fire in time order
    // even when one frame passes several of them: once for each step that
    // ends there, earliest first. Most frames pass no step end.
    if (time > _time) {
        for (auto end = std::upper_bound(_ends.begin(), _ends.end(), _time);
             end != _ends.end() && *end < time; ++end) {
            DrawSteps(*end);
            if (!IsActive()) return;
        }
    }
    DrawSteps(time);
}

inline bool Sequence::IsSettled(const Step& step) {
    return step.callback ? step.called : step.tween->_killed;
}

void Sequence::RunCallback(Step& step) {
    step.called = true;
    if (!step.call) return;
    // Held aside while it runs, as a completion callback is.
    std::function<void()> fn = std::move(step.call);
    step.call = nullptr;
    Call(fn);
    step.call = std::move(fn);
}

// Inline: called for every step of every drawing.
inline void Sequence::RenderStep(Step& step, double time, bool atEnd) {
    if (step.callback) {
        // Reached, it runs once; not reached, it is rewound.
        if (!atEnd && time < step.start)
            step.called = false;
        else if (!step.called)
            RunCallback(step);
        return;
    }
    Tween& tween = *step.tween;
    if (tween._killed) return;
    const double end = tween.FullDuration();
    const double local = atEnd ? end : time - step.start;
    if (local < 0) {
        tween.Rewind();
        return;
    }
    // A step that has ended and drew its end last would only draw it again.
    if (local >= end && tween._complete && tween.EndStands()) return;
    tween.SeekTo(std::min(local, end));
}

void Sequence::DrawSteps(double time) {
    const bool forward = time >= _time;
    _time = time;
    // The sequence's duration is a float, a hair short of some step ends; at
    // the sequence's end every step has ended.
    const bool atEnd = time >= Duration();
    // Forwards, later steps draw last so they win over earlier ones on the same
    // property; backwards the other way round.
    const size_t n = _steps.size();
    if (!forward) {
        _settled = 0;
        for (size_t i = n; i > 0 && IsActive(); --i) RenderStep(_steps[i - 1], time, atEnd);
        return;
    }
    // Forwards the steps that begin later have not been drawn since the last
    // rewind (a backward pass rewinds them), so drawing them would change nothing.
    while (_settled < n && IsSettled(_steps[_settled])) ++_settled;
    for (size_t i = _settled; i < n && _steps[i].start <= time && IsActive(); ++i)
        RenderStep(_steps[i], time, atEnd);
}

void Sequence::RewindSteps() {
    for (auto it = _steps.rbegin(); it != _steps.rend(); ++it) {
        if (it->callback)
            it->called = false;
        else
            it->tween->Rewind();
    }
    _time = 0;
    _settled = 0;
}

void Sequence::OnRewind() {
    RewindSteps();
    _loop = 0;
}

}  // namespace engine
