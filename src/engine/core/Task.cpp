/*
 * Logs a stored exception by rethrowing it, since only a catch clause can reveal its type and
 * message.
 */
#include "engine/core/Task.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

void LogTaskError(std::exception_ptr error) {
    try {
        // `error` must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("Task failed: ") + e.what());
    } catch (...) {
        Log::Error("Task failed with an unknown error");
    }
}

}  // namespace engine
