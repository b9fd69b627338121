/*
 * Passes achievement calls through a public service pointer that is tested on each call, so the
 * service can be swapped between calls. Only saving depends on the concrete service type.
 */
#include "services/AchievementManager.h"

#include "engine/core/DataFolder.h"

namespace tarnel {

void AchievementManager::OnInit() {
    // A service assigned before this runs is kept; the local one only fills an empty pointer.
    if (!achievementService)
        achievementService = std::make_shared<LocalAchievementService>(
            engine::DataFolder::Path() / LocalAchievementService::FileName);
}

void AchievementManager::SaveProgress() {
    // SaveChanges is not part of IAchievementService, hence the cast; it gives null for another
    // kind of service and for an empty pointer.
    if (auto* local = dynamic_cast<LocalAchievementService*>(achievementService.get()))
        local->SaveChanges();
}

void AchievementManager::Reach(const std::string& displayID) {
    if (achievementService) achievementService->Reach(displayID);
}

void AchievementManager::GrowSteps(const std::string& displayID, int32_t step) {
    if (achievementService) achievementService->GrowSteps(displayID, step);
}

void AchievementManager::MakeSteps(const std::string& displayID, int32_t step) {
    if (achievementService) achievementService->MakeSteps(displayID, step);
}

void AchievementManager::ShowAchievementPage() {
    if (achievementService) achievementService->ShowAchievementPage();
}

std::vector<AchievementProgress> AchievementManager::GetUserAchievementList() {
    return achievementService ? achievementService->GetUserAchievementList()
                              : std::vector<AchievementProgress>{};
}

}  // namespace tarnel
