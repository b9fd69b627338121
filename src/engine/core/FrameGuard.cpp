/*
 * Turns an exception caught in frame work into one log line: every report is counted, but a line
 * goes to the log only the first time its exact text comes up. The count and the set of logged
 * lines share one static object, so a reset clears both.
 */
#include "engine/core/FrameGuard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <set>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct FrameErrors {
    std::set<std::string> logged;
    int count = 0;
};

FrameErrors& Errors() {
    static FrameErrors errors;
    return errors;
}

std::string MessageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}
}  // namespace

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc, so it is freed here once copied; when it
    // fails the pointer is null, which free accepts.
    std::free(demangled);
    return name;
}

void ReportFrameError(const std::string& what, std::exception_ptr error) {
    FrameErrors& errors = Errors();
    ++errors.count;
    const std::string line = what + " failed and was stopped: " + MessageOf(error);
    if (errors.logged.insert(line).second) Log::Error(line);
}

int FrameErrorCount() {
    return Errors().count;
}

void ResetFrameErrors() {
    Errors() = {};
}

}  // namespace engine
