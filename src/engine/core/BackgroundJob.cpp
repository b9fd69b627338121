/*
 * Holds the one counter that jobs of every result type share.
 */
#include "engine/core/BackgroundJob.h"

namespace engine {

std::atomic<int>& BackgroundJobs::Counter() {
    static std::atomic<int> running{0};
    return running;
}

}  // namespace engine
