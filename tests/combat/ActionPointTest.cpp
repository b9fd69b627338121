/*
 * Checks the chain of listeners behind an action point: their order, how a record passes through
 * them, how a listener stops the chain, and how they are removed by pointer or by source. The
 * fixture triggers a bare point directly, with a component that has no pawn and serves only to
 * look up skill states. The last test builds a real pawn to check the rules it starts with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/ActionPoint.h"
#include "combat/CombatComponent.h"
#include "combat/Pawn.h"

namespace tarnel {
namespace {

class ActionPointTest : public ::testing::Test {
  protected:
    // Records its order and lets the chain go on.
    std::shared_ptr<ActionListener> Recording(int order, int source = 0) {
        // The listener keeps a pointer to the fixture and writes to ran, so it must not be
        // triggered after the fixture is gone.
        return std::make_shared<ActionListener>(
            [this, order](ActionStruct a, AbilityStruct*) -> std::optional<ActionStruct> {
                ran.push_back(order);
                return a;
            },
            source, order);
    }
    std::optional<ActionStruct> Run() { return point.TriggerAllActions(ActionStruct{}, component); }

    ActionPoint point;
    CombatComponent component{nullptr};
    std::vector<int> ran;
};

TEST_F(ActionPointTest, ListenersRunByAscendingOrderWhateverTheRegistrationOrder) {
    for (int order : {10, -20, 0}) point.AddListener(Recording(order));
    EXPECT_TRUE(Run());
    EXPECT_EQ(ran, (std::vector<int>{-20, 0, 10}));
}

// An empty result ends the run at once: −5 has run, the listener at 0 stops, and 5 is never
// reached.
TEST_F(ActionPointTest, AListenerReturningNothingStopsTheChainAndTheCallerGetsNothing) {
    point.AddListener(Recording(-5));
    point.AddListener(std::make_shared<ActionListener>(
        [](ActionStruct, AbilityStruct*) { return std::optional<ActionStruct>{}; }, 0, 0));
    point.AddListener(Recording(5));
    EXPECT_FALSE(Run());
    EXPECT_EQ(ran, (std::vector<int>{-5}));
}

// The tripling listener is added first but has the higher order, so it runs second. The other way
// round the result would be 1 * 3 + 2 = 5. The caller's own record keeps its 1.
TEST_F(ActionPointTest, EachListenerSeesTheRecordThePreviousOneHandedOn) {
    point.AddListener(std::make_shared<ActionListener>(
        [](ActionStruct a, AbilityStruct*) -> std::optional<ActionStruct> {
            a.value *= 3;
            return a;
        },
        0, 1));
    point.AddListener(std::make_shared<ActionListener>(
        [](ActionStruct a, AbilityStruct*) -> std::optional<ActionStruct> {
            a.value += 2;
            return a;
        },
        0, 0));
    ActionStruct in;
    in.value = 1;
    auto out = point.TriggerAllActions(in, component);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->value, 9);  // (1 + 2) * 3
    EXPECT_EQ(in.value, 1);
}

// The point sorts when it is triggered, not when a listener is added; isDirty says that a sort is
// due. Removing one leaves the others in order, so it needs no new sort.
TEST_F(ActionPointTest, AddingAfterARunReSortsButRemovingDoesNot) {
    // The pointer is kept because RemoveListener takes the listener itself.
    auto late = Recording(0);
    point.AddListener(Recording(10));
    point.AddListener(late);
    Run();
    EXPECT_FALSE(point.isDirty);
    point.AddListener(Recording(-10));
    EXPECT_TRUE(point.isDirty);
    ran.clear();
    Run();
    EXPECT_EQ(ran, (std::vector<int>{-10, 0, 10}));
    point.RemoveListener(late);
    EXPECT_FALSE(point.isDirty);
    ran.clear();
    Run();
    EXPECT_EQ(ran, (std::vector<int>{-10, 10}));
}

TEST_F(ActionPointTest, RemovingBySourceReportsWhetherAnythingWentAndAnEmptyPointPassesTheRecord) {
    point.AddListener(Recording(1, 10001));
    point.AddListener(Recording(2, 10001));
    point.AddListener(Recording(3, 0));
    EXPECT_TRUE(point.RemoveAllListenersFromSource(10001));
    // Both listeners of the source went in the first call, so the second finds none and returns
    // false. The one from source 0 stays.
    EXPECT_FALSE(point.RemoveAllListenersFromSource(10001));
    ASSERT_EQ(point.Listeners.size(), 1u);
    point.RemoveAllListeners();
    ActionStruct in;
    in.value = 4;
    // A point without listeners hands the record back, so an empty result means that a listener
    // stopped the chain, not that there was none.
    EXPECT_EQ(point.TriggerAllActions(in, component)->value, 4);
}

TEST_F(ActionPointTest, AListenerReceivesTheStateOfTheSkillThatAddedIt) {
    component.abilityStructDictionary[10014] = AbilityStruct{10014, 0, 1, 25};
    std::vector<double> seen;
    // The source also serves as the order here, so the listeners run as 0, 10014, 10015 although
    // 10014 is added first.
    for (int source : {10014, 0, 10015})
        point.AddListener(std::make_shared<ActionListener>(
            [&seen](ActionStruct a, AbilityStruct* s) -> std::optional<ActionStruct> {
                // The state is null when the component holds no skill under the listener's source,
                // so a listener must test it before use; −1 stands for null here.
                seen.push_back(s ? s->value : -1);
                return a;
            },
            source, source));
    Run();
    EXPECT_EQ(seen,
              (std::vector<double>{-1, 25, -1}));  // basic rule, the skill, a skill not carried
}

// The basic rules are listeners with source 0, so removing a skill's listeners by its own source
// leaves them in place.
TEST(CombatComponentRules, EveryPawnCarriesTheBasicRulesAtTheirOrders) {
    Pawn pawn;
    pawn.Init(ItemRarity::Common, 1, 10, 10, 1, 1, 0, 0, 0, 0, 0);
    auto orders = [&](ActionPointType type) {
        std::vector<int> found;
        for (auto& l : pawn.combatComponent->GetActionPoint(type)->Listeners) {
            EXPECT_EQ(l->source, 0);
            found.push_back(l->order);
        }
        // The listeners may still be in the order they were added, since nothing has triggered the
        // point yet.
        std::sort(found.begin(), found.end());
        return found;
    };
    EXPECT_EQ(orders(ActionPointType::OnAttack), (std::vector<int>{-20, 0, 10}));
    EXPECT_EQ(orders(ActionPointType::OnBeAttack), (std::vector<int>{-10, 0}));
    EXPECT_EQ(orders(ActionPointType::OnBeKill), (std::vector<int>{0}));
    // A new pawn has no rule for kills, and asking for that point gives null, so callers must
    // check before they use it.
    EXPECT_EQ(pawn.combatComponent->GetActionPoint(ActionPointType::OnKill), nullptr);
}

}  // namespace
}  // namespace tarnel
