/*
 * Runs coroutines whose state lives in the promise inside the frame, while a Task is the sole
 * owner of that frame. Calling one runs its body up to the first real suspension; Delay, NextFrame
 * and WaitUntil then hand the handle to the Scheduler, whose Tick resumes it. At the end,
 * FinalAwaiter resumes the awaiting coroutine, destroys a detached frame, or leaves the frame for
 * its Task to read and destroy. Nothing here locks, so tasks belong on the one thread that ticks
 * the Scheduler.
 */
#pragma once
// Task<T>: an eagerly started C++20 coroutine. `co_await task` waits for it;
// a finished task continues at once. Dropping an unfinished task detaches it:
// it runs on, and an error it throws is written to the log.
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "engine/core/Scheduler.h"

namespace engine {

void LogTaskError(std::exception_ptr error);

namespace detail {

struct PromiseBase {
    // Holds a single awaiter: a second co_await on the same unfinished task would replace the
    // first, which would then never resume.
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool detached = false;
    // Set once an awaiter has received the error, so that Drop does not log it as well.
    bool errorSeen = false;

    std::suspend_never initial_suspend() noexcept { return {}; }
    // Keeps the exception in the frame, to be rethrown in the awaiter or logged.
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <typename Promise>
struct FinalAwaiter {
    // Stopping at the end keeps the frame alive, so its value and error can still be read.
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> h) noexcept {
        Promise& p = h.promise();
        // Returning the handle jumps straight into the awaiter without nesting a resume call, so
        // long chains of tasks do not deepen the stack. The awaited Task still owns this frame and
        // destroys it later.
        if (p.continuation) return p.continuation;
        if (p.detached) {
            if (p.error) LogTaskError(p.error);
            // Must come before destroy, or Scheduler::Reset would later destroy the same frame
            // again.
            Scheduler::Get().ReleaseDetached(h);
            // This awaiter and `p` live in the frame, so neither may be touched from here on.
            h.destroy();
        }
        // Gives control back to whoever resumed or started the coroutine.
        return std::noop_coroutine();
    }
    void await_resume() noexcept {}
};

}  // namespace detail

template <typename T = void>
class [[nodiscard]] Task {
  public:
    struct promise_type : detail::PromiseBase {
        // Empty until co_return, and still empty after an error, so T needs no default
        // constructor.
        std::optional<T> value;
        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        detail::FinalAwaiter<promise_type> final_suspend() noexcept { return {}; }
        template <typename U>
        void return_value(U&& v) {
            value.emplace(std::forward<U>(v));
        }
    };

    Task() = default;
    // The source is left empty, so two Tasks never destroy one frame.
    Task(Task&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            // The task held so far is let go as in the destructor: if unfinished, it runs on
            // detached.
            Drop();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    ~Task() { Drop(); }

    bool IsValid() const { return static_cast<bool>(_h); }
    // An empty Task counts as done.
    bool IsDone() const { return !_h || _h.done(); }
    // Only meaningful once done without an error.
    T& Result() { return *_h.promise().value; }
    void Forget() { Drop(); }

    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(std::coroutine_handle<> awaiting) noexcept {
        _h.promise().continuation = awaiting;
    }
    // Moves the value out, so a result should be awaited only once. The Task must not be empty,
    // because the promise is read without a check.
    T await_resume() {
        auto& p = _h.promise();
        if (p.error) {
            p.errorSeen = true;
            std::rethrow_exception(p.error);
        }
        return std::move(*p.value);
    }

  private:
    explicit Task(std::coroutine_handle<promise_type> h) : _h(h) {}
    // A finished frame is destroyed here, after logging an error nobody received. An unfinished
    // one is marked so that FinalAwaiter destroys it, and is registered so that Scheduler::Reset
    // can if it never finishes.
    void Drop() {
        if (!_h) return;
        if (_h.done()) {
            if (_h.promise().error && !_h.promise().errorSeen) LogTaskError(_h.promise().error);
            _h.destroy();
        } else {
            _h.promise().detached = true;
            Scheduler::Get().AdoptDetached(_h);
        }
        _h = {};
    }
    std::coroutine_handle<promise_type> _h;
};

// A separate version is needed because std::optional<void> does not exist and a promise may not
// have both return_value and return_void. Ownership and error handling are the same.
template <>
class [[nodiscard]] Task<void> {
  public:
    struct promise_type : detail::PromiseBase {
        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        detail::FinalAwaiter<promise_type> final_suspend() noexcept { return {}; }
        void return_void() {}
    };

    Task() = default;
    Task(Task&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Drop();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    ~Task() { Drop(); }

    bool IsValid() const { return static_cast<bool>(_h); }
    bool IsDone() const { return !_h || _h.done(); }
    void Forget() { Drop(); }

    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(std::coroutine_handle<> awaiting) noexcept {
        _h.promise().continuation = awaiting;
    }
    void await_resume() {
        // An empty Task<void> counts as done and comes straight here, so the handle is checked;
        // awaiting it does nothing.
        if (_h && _h.promise().error) {
            _h.promise().errorSeen = true;
            std::rethrow_exception(_h.promise().error);
        }
    }

  private:
    explicit Task(std::coroutine_handle<promise_type> h) : _h(h) {}
    void Drop() {
        if (!_h) return;
        if (_h.done()) {
            if (_h.promise().error && !_h.promise().errorSeen) LogTaskError(_h.promise().error);
            _h.destroy();
        } else {
            _h.promise().detached = true;
            Scheduler::Get().AdoptDetached(_h);
        }
        _h = {};
    }
    std::coroutine_handle<promise_type> _h;
};

// Waits `seconds` of frame time; always resumes in a later frame.
struct Delay {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        // Now() is the time of the latest tick. A delay of 2 begun at 10 is due at 12; with ticks
        // at 11.9 and 12.1 it resumes at 12.1.
        Scheduler::Get().ResumeAt(Scheduler::Get().Now() + seconds, h);
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    // Filed with a time far below any clock value, so the next Tick finds it due.
    void await_suspend(std::coroutine_handle<> h) const { Scheduler::Get().ResumeNextFrame(h); }
    void await_resume() const noexcept {}
};

// Resumes in the first frame in which `ready` returns true.
struct WaitUntil {
    std::function<bool()> ready;
    // A condition that already holds continues at once, without waiting for a frame.
    bool await_ready() const { return ready(); }
    void await_suspend(std::coroutine_handle<> h) {
        // The condition moves to the Scheduler, which calls it every tick; whatever it refers to
        // must live until then.
        Scheduler::Get().ResumeWhen(std::move(ready), h);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
