#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "../RunningGame.h"
#include "app/Autoplay.h"

namespace tarnel {
namespace {

class InvariantTest : public ::testing::Test {
  protected:
    std::optional<std::string> Check() { return Autoplay::CheckInvariants(run.Map(), 9); }

    testing::RunningGame run;
};

TEST_F(InvariantTest, AFreshBoardKeepsEveryRule) {
    EXPECT_EQ(Check(), std::nullopt);
}

TEST_F(InvariantTest, EachBrokenRuleIsNamed) {
    Card* hero = run.TheHero().card;
    Card* other = run.Neighbour();
    const engine::Vec2 place = other->MapPosition;
    other->MapPosition = hero->MapPosition;
    EXPECT_NE(Check().value_or("").find("two cards share"), std::string::npos);
    other->MapPosition = place;

    run.Record().equipment_slots[3] = "lost-uid";
    EXPECT_NE(Check().value_or("").find("lost-uid"), std::string::npos);
    run.Record().equipment_slots[3].clear();

    auto picked = run.Data().CreateNewItem(4000);
    auto left = run.Data().CreateNewItem(4000);
    picked->group = left->group = "chest";
    run.Record().inventory_items.push_back(picked);
    run.Record().drop_items.push_back(left);
    EXPECT_NE(Check().value_or("").find("after its group was picked"), std::string::npos);
    run.Record().drop_items.pop_back();

    run.Record().coins = -1;
    EXPECT_NE(Check().value_or("").find("coins are negative"), std::string::npos);
    run.Record().coins = 0;
    EXPECT_NE(Autoplay::CheckInvariants(run.Map(), 10).value_or("").find("9 cards instead of 10"),
              std::string::npos);
}

TEST_F(InvariantTest, ThePolicyTakesTheMineFirstThenTheWeakestNeighbour) {
    const engine::Vec2 at = run.TheHero().card->MapPosition;
    auto& map = run.Map();
    Card* up = map.GetCardAtPoint(at + engine::Vec2{0, 1});
    Card* down = map.GetCardAtPoint(at + engine::Vec2{0, -1});
    Card* left = map.GetCardAtPoint(at + engine::Vec2{-1, 0});
    Card* right = map.GetCardAtPoint(at + engine::Vec2{1, 0});
    auto enemy = [](Card* card, double health) {
        auto e = std::make_shared<Enemy>();
        e->Init(ItemRarity::Common, health, 10, 10, 100, 1, "敌人", "", card, false);
        card->Init(e);
    };
    enemy(up, 300);
    enemy(down, 120);
    enemy(left, 200);
    enemy(right, 500);
    EXPECT_EQ(Autoplay::ChooseNeighbour(map), down);
    auto mine = std::make_shared<Item>();
    mine->Init(ItemRarity::Common, 1, 0, "下层入口", "Mine", "", right);
    right->Init(mine);
    EXPECT_EQ(Autoplay::ChooseNeighbour(map), right);
}

// The program plays by itself and checks the board after every turn.
TEST(Soak, AutoplayKeepsEveryRuleForAThousandTurns) {
    const std::string folder = ::testing::TempDir() + "tarnel-soak-" + std::to_string(::getpid());
    const std::string command = std::string(TARNEL_BINARY) + " --headless --seed 11 --data-dir " +
                                folder + " --autoplay 1000 2>&1 >/dev/null | grep autoplay";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 512> buffer{};
    std::string out;
    while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    pclose(pipe);
    EXPECT_EQ(out, "autoplay played 1000 turns\n");
}

}  // namespace
}  // namespace tarnel
