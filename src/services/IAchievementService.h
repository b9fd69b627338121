#pragma once
// The platform's achievements as the game reports them: increments of
// progress with GrowSteps, the current total with MakeSteps. What a service
// does with the reports is its own affair.
#include <cstdint>
#include <string>
#include <vector>

namespace tarnel {

struct AchievementProgress {
    std::string displayID;
    int64_t steps = 0;
    bool reached = false;

    bool operator==(const AchievementProgress&) const = default;
};

class IAchievementService {
  public:
    virtual ~IAchievementService() = default;
    virtual void Reach(const std::string& displayID) = 0;
    virtual void GrowSteps(const std::string& displayID, int32_t step) = 0;
    virtual void MakeSteps(const std::string& displayID, int32_t step) = 0;
    virtual void ShowAchievementPage() = 0;
    virtual std::vector<AchievementProgress> GetUserAchievementList() = 0;
};

}  // namespace tarnel
