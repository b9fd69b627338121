#pragma once
// The game's one door to achievements: forwards every report to the service
// in use, and does nothing while there is none. On creation it takes the
// local service, which keeps the progress in the data folder and writes it
// when the record is saved (SaveProgress).
#include <memory>
#include <string>
#include <vector>

#include "model/MonoSingleton.h"
#include "services/IAchievementService.h"
#include "services/LocalAchievementService.h"

namespace tarnel {

class AchievementManager : public MonoSingleton<AchievementManager> {
  public:
    void Reach(const std::string& displayID);
    void GrowSteps(const std::string& displayID, int32_t step);
    void MakeSteps(const std::string& displayID, int32_t step);
    void ShowAchievementPage();
    // Empty without a service.
    std::vector<AchievementProgress> GetUserAchievementList();
    // Writes the local service's progress if it changed; called with every
    // save of the record. Another service keeps its progress its own way.
    void SaveProgress();

    std::shared_ptr<IAchievementService> achievementService;

  protected:
    void OnInit() override;
};

}  // namespace tarnel
