/*
 * Each call fetches TimeManager afresh and tests it for null, so no pointer is kept that could
 * dangle; without one, both times are read from the clock at the moment of asking.
 */
#include "player/GameTime.h"

#include "player/TimeManager.h"

namespace tarnel {

bool TimeManagerGameTime::isNetworkTime() const {
    TimeManager* time = TimeManager::Instance();
    return time && time->isNetworkTime();
}

engine::DateTime TimeManagerGameTime::initDataTime() const {
    TimeManager* time = TimeManager::Instance();
    return time ? time->initDataTime() : engine::DateTime::Now();
}

engine::DateTime TimeManagerGameTime::GetCurrentTime() const {
    TimeManager* time = TimeManager::Instance();
    return time ? time->GetCurrentTime() : engine::DateTime::Now();
}

}  // namespace tarnel
