#pragma once
// Achievements kept on this device: each id's steps and reached mark live in
// one JSON file. Reports only change the progress in memory; SaveChanges
// queues its write (engine::DiskWriter), and the game calls that whenever it saves the record, so a
// crash loses no more progress than the record itself. A current total never
// lowers the steps: a layer lost to a death does not take back an adventure
// already made.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "services/IAchievementService.h"

namespace tarnel {

class LocalAchievementService final : public IAchievementService {
  public:
    static constexpr std::string_view FileName = "achievements.json";

    // Reads the file when there is one; a damaged file is logged and the
    // progress starts empty.
    explicit LocalAchievementService(std::filesystem::path file);

    void Reach(const std::string& displayID) override;
    void GrowSteps(const std::string& displayID, int32_t step) override;
    void MakeSteps(const std::string& displayID, int32_t step) override;
    // There is no page on this device: the list goes to the debug log.
    void ShowAchievementPage() override;
    // Ordered by id.
    std::vector<AchievementProgress> GetUserAchievementList() override;
    // Writes the file when a report changed the progress since the last write.
    void SaveChanges();

  private:
    AchievementProgress& Entry(const std::string& displayID);
    void Load();

    std::filesystem::path _file;
    std::map<std::string, AchievementProgress> _progress;
    bool _changed = false;
};

}  // namespace tarnel
