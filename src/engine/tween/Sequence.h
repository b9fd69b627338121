#pragma once
// A tween made of timed steps: nested tweens, intervals and callbacks, each
// placed at a start time. The sequence's duration is the end of its last
// step. Steps are added before the sequence first plays; once it has started
// it is fixed and further additions are refused with a log line. A nested
// tween whose target is gone stops drawing, but the sequence's timing,
// callbacks and completion go on.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

class Sequence : public Tween {
  public:
    // Its steps, each a tween of its own, say what they draw.
    Sequence() : Tween(0) { DrawsOnly(nullptr); }

    // Adds `tween` at the current end of the sequence.
    Sequence& Append(TweenPtr tween);
    // Adds `tween` at the start time of the step added last.
    Sequence& Join(TweenPtr tween);
    Sequence& Insert(float time, TweenPtr tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float time, std::function<void()> fn);

  protected:
    void Render(double position) override;
    void OnRewind() override;
    // Also each loop's end (the steps are rewound), and the steps that call
    // back: callbacks, tweens with a completion callback, nested sequences.
    // Other nested tweens only set values, in time order however far a frame jumps.
    double NextEventPosition(double position) const override;
    bool HasSteps() const override { return true; }
    bool MayDrawFor(const Reads& reads) const override;

  private:
    // A nested tween, or a callback run when the sequence reaches its start
    // (kept in the step itself: most blows queue a few of them).
    struct Step {
        double start;
        double end;  // start plus the tween's full duration, which is fixed once nested
        TweenPtr tween;
        std::function<void()> call;
        bool hasSteps;        // a nested sequence
        bool callback;        // a callback step: once run it has nothing more to draw
        bool called = false;  // the callback step has run since the last rewind
    };
    bool CanChange() const;
    void Add(double start, TweenPtr tween);
    void AddCallback(double start, std::function<void()> fn);
    void Place(Step step);
    static void RunCallback(Step& step);
    void RenderSteps(double time);
    void DrawSteps(double time);
    void RenderStep(Step& step, double time, bool atEnd);
    // Killed, or a callback step that has run: drawing it forwards does nothing.
    static bool IsSettled(const Step& step);
    void RewindSteps();

    std::vector<Step> _steps;   // by start time; equal starts keep the order added
    std::vector<double> _ends;  // every step's end, sorted
    // Leading steps found settled since the last rewind or backward drawing.
    size_t _settled = 0;
    double _lastStart = 0;
    long long _loop = 0;  // loop drawn last
    double _time = 0;     // time within the loop drawn last
};

}  // namespace engine
