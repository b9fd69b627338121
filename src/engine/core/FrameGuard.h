#pragma once
// One guarded call point for the work the frame loop runs on behalf of game
// code (tween callbacks, coroutine waits, component updates): an error thrown
// there is logged with what was running, the caller ends that piece of work,
// and the frame goes on.
#include <exception>
#include <string>
#include <typeinfo>
#include <utility>

namespace engine {

// The readable (demangled) name of a type.
std::string TypeName(const std::type_info& type);

// Logs the error; the same `what` with the same message is logged only once.
void ReportFrameError(const std::string& what, std::exception_ptr error);
// Errors reported since start (or the last reset); tests and the headless run read it.
int FrameErrorCount();
void ResetFrameErrors();

// True when `work` ran through; false when it threw, after reporting the
// error under the name `describe()` gives (only built on failure).
template <typename Work, typename Describe>
bool RunGuarded(Work&& work, Describe&& describe) {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (...) {
        ReportFrameError(std::forward<Describe>(describe)(), std::current_exception());
        return false;
    }
}

}  // namespace engine
