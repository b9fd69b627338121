/*
 * Checks which cards move, leave and arrive when the hero steps onto a neighbour. The tests start
 * the move through the animation manager rather than through input, let a second of game time
 * pass, and then compare card pointers by grid place, since a slid card keeps its identity and
 * only its position changes. The last test follows one removed card into the pool and back onto
 * the board.
 */
#include <gtest/gtest.h>

#include <map>

#include "../RunningGame.h"
#include "board/AnimationManager.h"

namespace tarnel {
namespace {

using Point = std::pair<int, int>;

class ChainWalkTest : public ::testing::Test {
  protected:
    Card* At(float x, float y) { return run.Map().GetCardAtPoint({x, y}); }
    // Every card by its grid position.
    std::map<Point, Card*> Board() {
        // Two cards on one place would overwrite each other here, so a map with nine entries also
        // proves that no place is doubled or empty.
        std::map<Point, Card*> board;
        for (Card* card : run.Map().GetCards())
            board[{static_cast<int>(card->MapPosition.x), static_cast<int>(card->MapPosition.y)}] =
                card;
        return board;
    }
    void StepOnto(float x, float y) {
        // The target is looked up before anything moves, so x and y mean the board as it stands at
        // the call. One second is longer than the move takes, so the board is at rest on return.
        run.Module<AnimationManager>().PlayMoveHeroToCard(run.Map(), run.TheHero().card, At(x, y));
        run.game.Seconds(1);
    }

    testing::RunningGame run;
};

// One move and its expected result. For a step from (1, 1) to (2, 1) the hero goes to (2, 1), the
// card at (0, 1) follows to (1, 1), and (0, 1) gets a new card.
struct LineCase {
    Point target;
    std::vector<std::pair<Point, Point>> moved;  // from, to
    Point refilled;
};

class LineWalkTest : public ChainWalkTest, public ::testing::WithParamInterface<LineCase> {};

// The hero stands at (1, 1) of the 3 x 3 board: a row move walks the row, a
// column move the column.
INSTANTIATE_TEST_SUITE_P(
    RowAndColumn, LineWalkTest,
    ::testing::Values(LineCase{{2, 1}, {{{1, 1}, {2, 1}}, {{0, 1}, {1, 1}}}, {0, 1}},
                      LineCase{{1, 2}, {{{1, 1}, {1, 2}}, {{1, 0}, {1, 1}}}, {1, 0}}));

TEST_P(LineWalkTest, AMoveSlidesOnlyTheLineBehindTheHeroAndRefillsItsFarEnd) {
    const LineCase& c = GetParam();
    std::map<Point, Card*> before = Board();
    Card* target = before.at(c.target);
    StepOnto(static_cast<float>(c.target.first), static_cast<float>(c.target.second));
    std::map<Point, Card*> after = Board();
    ASSERT_EQ(after.size(), 9u);
    for (auto [from, to] : c.moved) EXPECT_EQ(after.at(to), before.at(from));
    // The card that stood here has moved one place on, so finding it again would mean the line did
    // not slide.
    EXPECT_NE(after.at(c.refilled), before.at(c.refilled));
    for (auto [point, card] : after) {
        EXPECT_NE(card, target) << "the target left the board";
        // A point counts as in line when a card arrived there or when it was refilled. That makes
        // three of the nine places, and the other six must hold the cards they had.
        bool inLine = point == c.refilled;
        for (auto [from, to] : c.moved) inLine |= point == to;
        if (!inLine) {
            EXPECT_EQ(card, before.at(point)) << "cards off the line stay";
        }
    }
}

// From (0, 1) a step to the right has no card behind the hero to slide up, so the place he leaves
// is itself the far end and is refilled directly.
TEST_F(ChainWalkTest, AtTheEdgeTheNewCardTakesTheHerosOldPlace) {
    StepOnto(0, 1);
    ASSERT_EQ(run.TheHero().card->MapPosition, (engine::Vec2{0, 1}));
    Card* old = At(1, 1);
    StepOnto(1, 1);
    EXPECT_EQ(run.TheHero().card->MapPosition, (engine::Vec2{1, 1}));
    ASSERT_NE(At(0, 1), nullptr);
    EXPECT_NE(At(0, 1), old);
    EXPECT_NE(At(0, 1), run.TheHero().card);
    EXPECT_EQ(run.Map().GetCards().size(), 9u);
}

TEST_F(ChainWalkTest, TheHerosMoveActionsRunOnceAfterTheCardsStartMoving) {
    std::vector<engine::Vec2> seen;
    run.TheHero().combatComponent->AddActionListener(
        ActionPointType::OnMove,
        [&](ActionStruct a, AbilityStruct*) -> std::optional<ActionStruct> {
            // The position is read while the listener runs, not after the move, which shows that
            // the hero's card already has its new grid position when the move actions fire.
            seen.push_back(a.owner->card->MapPosition);
            return a;
        },
        99, 0);
    StepOnto(1, 2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (engine::Vec2{1, 2}));
}

TEST_F(ChainWalkTest, ACardTheBoardBuiltWaitsInTheCardPoolAndFillsALaterPlace) {
    // The node is kept rather than looked up again, because after the step the target can no
    // longer be found by a grid position.
    engine::Node* target = At(2, 1)->GetNode();
    StepOnto(2, 1);
    ASSERT_FALSE(target->IsDestroyed());
    EXPECT_FALSE(target->ActiveSelf());
    EXPECT_EQ(target->Name(), "Card") << "named as the pool's own cards";
    ASSERT_NE(target->Parent(), nullptr);
    EXPECT_EQ(target->Parent()->Name(), "[Pool] Card");

    // The next move refills the far end of the column with it, shown as new.
    StepOnto(2, 2);
    // The hero goes up from (2, 1) to (2, 2) and the card at (2, 0) follows him to (2, 1), so (2,
    // 0) is the place to fill.
    ASSERT_NE(At(2, 0), nullptr);
    EXPECT_EQ(At(2, 0)->GetNode(), target);
    EXPECT_TRUE(target->ActiveInHierarchy());
    EXPECT_EQ(target->LocalScale(), (engine::Vec3{1, 1, 0.1f})) << "grown in as new cards are";
    EXPECT_EQ(run.Map().GetCards().size(), 9u);
}

}  // namespace
}  // namespace tarnel
