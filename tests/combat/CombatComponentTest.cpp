/*
 * Checks how CombatComponent turns skill grants into ability state and takes them back. The
 * fixture registers two probe skills, one unique and one stacking, which count their attach and
 * detach calls and keep a single OnKill listener while attached. The tests add grants by skill id,
 * level and source, withdraw them by source alone, then look at the state's amount and value, the
 * call counters and the listeners left behind.
 */
#include <gtest/gtest.h>

#include "../GameHarness.h"
#include "combat/CombatComponent.h"
#include "combat/skills/SkillManager.h"
#include "engine/services/ModuleRegistry.h"

namespace tarnel {
namespace {

constexpr int32_t kUnique = 90001;
constexpr int32_t kStacking = 90002;

// A listener skill worth its grant's level per copy.
class LevelSkill : public SkillData {
  public:
    LevelSkill(int32_t skillId, bool unique) {
        id = skillId;
        isOnly = unique;
    }
    void OnAttach(CombatComponent& c, AbilityStruct& s, const SkillModifier& g) override {
        ++attaches;
        // Only the first copy registers the listener; without this check two stacking grants would
        // leave two under one source.
        if (IsFirstAttach(s))
            c.AddActionListener(
                ActionPointType::OnKill,
                [](ActionStruct a, AbilityStruct*) { return std::optional(a); }, id, 0);
        s.value += GetValue(g.level);
    }
    void OnDetach(CombatComponent& c, AbilityStruct& s, const SkillModifier& g) override {
        ++detaches;
        // Takes back what OnAttach added, so the level passed here must be the one the grant was
        // attached with.
        s.value -= GetValue(g.level);
        if (IsLastDetach(s)) c.RemoveAllListenersFromSource(ActionPointType::OnKill, id);
    }
    int attaches = 0;
    int detaches = 0;
};

class SkillGrantTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ModuleRegistry::Initialize();
        auto* skills = engine::ModuleRegistry::CreateModule<SkillManager>();
        // The fixture shares these objects with the manager, so a test can read the counters of
        // the skill the component really calls.
        unique = std::make_shared<LevelSkill>(kUnique, true);
        stacking = std::make_shared<LevelSkill>(kStacking, false);
        skills->AddSkillData(unique);
        skills->AddSkillData(stacking);
    }
    size_t ListenersOf(int32_t source) {
        size_t n = 0;
        if (ActionPoint* p = component.GetActionPoint(ActionPointType::OnKill))
            for (auto& l : p->Listeners) n += l->source == source;
        return n;
    }

    testing::GameHarness game;
    std::shared_ptr<LevelSkill> unique, stacking;
    CombatComponent component{nullptr};
};

TEST_F(SkillGrantTest, AUniqueSkillGrantedTwiceCountsTwiceButAttachesOnce) {
    component.AddSkillModifier(kUnique, 3, 0);
    component.AddSkillModifier(kUnique, 5, 1);
    AbilityStruct* state = component.GetAbilityStruct(kUnique);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->amount, 2);
    // The second grant raises amount but does not reach OnAttach, so its level 5 adds nothing to
    // the 3.
    EXPECT_EQ(state->value, 3);
    EXPECT_EQ(ListenersOf(kUnique), 1u);
    component.RemoveSkillModifier(1);
    EXPECT_EQ(component.GetAbilityStruct(kUnique)->value, 3);
    EXPECT_EQ(unique->detaches, 0);
    component.RemoveSkillModifier(0);
    EXPECT_EQ(component.GetAbilityStruct(kUnique), nullptr);
    EXPECT_EQ(ListenersOf(kUnique), 0u);
}

TEST_F(SkillGrantTest, ANonUniqueSkillAttachesAndDetachesOncePerGrant) {
    component.AddSkillModifier(kStacking, 1, 0);
    component.AddSkillModifier(kStacking, 3, 1);
    EXPECT_EQ(stacking->attaches, 2);
    EXPECT_EQ(component.GetAbilityStruct(kStacking)->value, 4);
    EXPECT_EQ(ListenersOf(kStacking), 1u);
    component.RemoveSkillModifier(0);
    EXPECT_EQ(stacking->detaches, 1);
    EXPECT_EQ(component.GetAbilityStruct(kStacking)->amount, 1);
    // Levels 1 and 3 sum to 4; taking back source 0 subtracts its 1 and leaves 3.
    EXPECT_EQ(component.GetAbilityStruct(kStacking)->value, 3);
    EXPECT_EQ(ListenersOf(kStacking), 1u);
}

TEST_F(SkillGrantTest, SkillIdZeroDoesNothingAndAnUnknownSkillIsLoggedButItsGrantKept) {
    component.AddSkillModifier(0, 1, 0);
    EXPECT_TRUE(component.skillModifierList.empty());
    component.AddSkillModifier(99999, 1, 4);
    EXPECT_TRUE(game.Logged("not found skillData:99999"));
    // The grant stays listed without any ability state, so its source can still be withdrawn
    // below.
    ASSERT_EQ(component.skillModifierList.size(), 1u);
    EXPECT_TRUE(component.abilityStructDictionary.empty());
    component.RemoveSkillModifier(4);
    EXPECT_TRUE(component.skillModifierList.empty());
}

TEST_F(SkillGrantTest, WithdrawingASourceTakesOnlyItsGrantsNewestFirst) {
    component.AddSkillModifier(kStacking, 1, 2);
    component.AddSkillModifier(kUnique, 1, 2);
    component.AddSkillModifier(kStacking, 7, 3);
    component.RemoveSkillModifier(2);
    // Source 2 gave one grant of each skill; without it the stacking value drops from 1 + 7 = 8 to
    // 7.
    ASSERT_EQ(component.skillModifierList.size(), 1u);
    EXPECT_EQ(component.skillModifierList[0].source, 3);
    EXPECT_EQ(component.GetAbilityStruct(kStacking)->value, 7);
    EXPECT_EQ(component.GetAbilityStruct(kUnique), nullptr);
}

TEST_F(SkillGrantTest, AUniqueSkillOfSlotZeroSurvivesTakingOffSlotOneAndReapplyingTwice) {
    component.AddSkillModifier(kUnique, 1, 0);
    component.AddSkillModifier(kUnique, 1, 1);
    // The first pass takes amount from 2 to 1, back to 2, then to 1. In the second pass removing
    // source 0 takes the last copy and its state, the add attaches afresh, and removing source 1
    // finds nothing to take.
    for (int reapply = 0; reapply < 2; ++reapply) {
        component.RemoveSkillModifier(0);
        component.AddSkillModifier(kUnique, 1, 0);
        component.RemoveSkillModifier(1);
    }
    AbilityStruct* state = component.GetAbilityStruct(kUnique);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->amount, 1);
    EXPECT_EQ(state->value, 1);
    EXPECT_EQ(ListenersOf(kUnique), 1u);
}

}  // namespace
}  // namespace tarnel
