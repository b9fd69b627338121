/*
 * Runs a StateMachine with two recording nodes and checks the order in which they are created,
 * entered, updated and left. The nodes write to one shared list, so it shows the order across
 * both. AddNode calls OnCreate at once, Run enters the first node, and ChangeState leaves the
 * current one before entering the next. Nodes are known by their full type name.
 */
#include "engine/services/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"

namespace engine::fsm_test {

// Outlives each test, so SetUp empties it before the nodes are added.
std::vector<std::string> calls;

template <char Tag>
struct FsmNode : IStateNode {
    void OnCreate(StateMachine* m) override {
        machine = m;
        calls.push_back(std::string(1, Tag) + ".create");
    }
    void OnEnter() override { calls.push_back(std::string(1, Tag) + ".enter"); }
    void OnUpdate() override { calls.push_back(std::string(1, Tag) + ".update"); }
    void OnExit() override { calls.push_back(std::string(1, Tag) + ".exit"); }
    StateMachine* machine = nullptr;
};
// Separate structs in a named namespace, not aliases, so that each has a full name the tests can
// spell out.
struct FsmInit : FsmNode<'i'> {};
struct FsmGame : FsmNode<'g'> {};

class StateMachineTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        calls.clear();
        machine.AddNode<FsmInit>();
        machine.AddNode<FsmGame>();
    }
    int owner = 0;
    StateMachine machine{&owner};
};

TEST_F(StateMachineTest, NodesKnowTheirMachineAndTheMachineItsOwner) {
    EXPECT_EQ(machine.GetNode<FsmInit>()->machine, &machine);
    // The cast must name the exact type stored, a pointer to int.
    EXPECT_EQ(std::any_cast<int*>(machine.Owner()), &owner);
    // A second node of the same type is refused with an error and never created, so no further
    // "i.create" appears below.
    machine.AddNode<FsmInit>();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(calls, (std::vector<std::string>{"i.create", "g.create"}));
}

TEST_F(StateMachineTest, ChangingStateExitsEntersAndRemembersTheFullNameLeft) {
    EXPECT_EQ(machine.PreviousNode(), "");
    machine.Run<FsmInit>();
    machine.Update();
    machine.ChangeState<FsmGame>();
    machine.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"i.create", "g.create", "i.enter", "i.update",
                                               "i.exit", "g.enter", "g.update"}));
    EXPECT_EQ(machine.CurrentNode(), "engine::fsm_test::FsmGame");
    EXPECT_EQ(machine.PreviousNode(), "engine::fsm_test::FsmInit");
}

TEST_F(StateMachineTest, ChangingToTheCurrentNodeExitsAndReentersIt) {
    machine.Run("engine::fsm_test::FsmGame");
    calls.clear();
    machine.ChangeState<FsmGame>();
    EXPECT_EQ(calls, (std::vector<std::string>{"g.exit", "g.enter"}));
    // Re-entering counts as a change, so the previous node is the current one.
    EXPECT_EQ(machine.PreviousNode(), "engine::fsm_test::FsmGame");
}

TEST_F(StateMachineTest, AnUnknownNameLogsOneLineAndKeepsTheCurrentNode) {
    machine.Run<FsmInit>();
    calls.clear();
    machine.ChangeState("FsmMissing");
    EXPECT_EQ(errors, (std::vector<std::string>{"Can not found state node : FsmMissing"}));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(machine.CurrentNode(), "engine::fsm_test::FsmInit");
}

}  // namespace engine::fsm_test
