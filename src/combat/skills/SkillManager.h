#pragma once
// The skill catalogue: one shared object per skill, keyed by id and kept in
// catalogue order, the order equipment rolls and panels see them in.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/skills/SkillData.h"
#include "engine/services/ModuleRegistry.h"

namespace tarnel {

class SkillManager : public engine::IModule {
  public:
    void OnCreate(const std::any& createParam) override;
    void OnDestroy() override;

    // Empties the catalogue and adds every skill of the game.
    void Init();
    // Runs the skill's Init; an id already in the catalogue is refused with an error line.
    void AddSkillData(std::shared_ptr<SkillData> skillData);
    // Null when the catalogue has no skill of that id.
    SkillData* GetSkillData(int32_t id) const;
    // In catalogue order.
    std::vector<SkillData*> GetSkillDataByGrade(SkillGrade grade) const;
    // Every skill, in catalogue order.
    std::vector<SkillData*> GetSkills() const;
    static std::string GetUpLevelString(const std::string& origin, const std::string& up);

    std::map<int32_t, std::shared_ptr<SkillData>> skillDictionary;

  private:
    // AddSkillData once the skill's Init has run.
    void AddDescribed(std::shared_ptr<SkillData> skillData);

    std::vector<int32_t> _catalogueOrder;
};

}  // namespace tarnel
