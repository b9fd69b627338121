#pragma once
// The game's one door to achievements: forwards every report to the service
// in use, and does nothing while there is none. On creation it takes the
// local service, which keeps the progress in the data folder.
#include <memory>
#include <string>
#include <vector>

#include "flow/MonoSingleton.h"
#include "services/IAchievementService.h"

namespace tarnel {

class AchievementManager : public MonoSingleton<AchievementManager> {
  public:
    void Reach(const std::string& displayID);
    void GrowSteps(const std::string& displayID, int32_t step);
    void MakeSteps(const std::string& displayID, int32_t step);
    void ShowAchievementPage();
    // Empty without a service.
    std::vector<AchievementProgress> GetUserAchievementList();

    std::shared_ptr<IAchievementService> achievementService;

  protected:
    void OnInit() override;
};

}  // namespace tarnel
