#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "../RunningGame.h"
#include "../combat/FightBoard.h"
#include "board/AnimationManager.h"
#include "engine/input/Input.h"
#include "model/SceneEventDefine.h"

namespace tarnel {
namespace {

// The board goes while its queue still holds a fight's steps, at any moment
// of the fight: none of them runs afterwards, and the frames after it run on.
TEST(BoardLifetime, ABoardDestroyedMidFightPlaysNothingMoreOfIt) {
    for (int frames = 1; frames <= 60; frames += 3) {
        testing::FightBoard board;
        board.SetHero({800, 100, 50, 0});
        board.SetEnemy({300, 60, 10, 0});
        engine::Input::Get().PressKey(engine::Key::Up);
        board.game.Frames(frames);
        ASSERT_GT(board.map->QueuedAnimations(), 0u) << "the fight is still on";
        const std::weak_ptr<MapManager> handle = board.map->Handle();
        const double heroHealth = board.hero->Health();
        const double enemyHealth = board.enemy->Health();

        board.map->GetNode()->Destroy();
        board.game.Seconds(3);

        EXPECT_TRUE(handle.expired());
        EXPECT_EQ(MapManager::Shown(), nullptr);
        EXPECT_EQ(board.hero->Health(), heroHealth) << "destroyed after " << frames << " frames";
        EXPECT_EQ(board.enemy->Health(), enemyHealth) << "destroyed after " << frames << " frames";
    }
}

// A new layer (or a restart) is entered while the hero's line is sliding:
// the old board's remaining steps die with it, and the new board is whole.
TEST(BoardLifetime, ASceneChangeMidSlideLeavesTheNextBoardWhole) {
    testing::RunningGame run;
    const std::weak_ptr<MapManager> old = run.Map().Handle();
    run.Module<AnimationManager>().PlayMoveHeroToCard(run.Map(), run.TheHero().card,
                                                      run.Neighbour());
    run.game.Seconds(0.3);
    ASSERT_GT(run.Map().QueuedAnimations(), 0u) << "the line is still sliding";

    SceneEventDefine::ChangeToGameScene::SendEventMessage();
    run.WaitForNextBoard();
    run.game.Seconds(2);

    EXPECT_TRUE(old.expired());
    ASSERT_TRUE(run.BoardReady());
    std::set<std::pair<float, float>> places;
    for (Card* card : run.Map().GetCards()) {
        EXPECT_GE(card->MapPosition.x, 0);
        EXPECT_LE(card->MapPosition.x, 2);
        EXPECT_GE(card->MapPosition.y, 0);
        EXPECT_LE(card->MapPosition.y, 2);
        places.insert({card->MapPosition.x, card->MapPosition.y});
    }
    EXPECT_EQ(run.Map().GetCards().size(), 9u);
    EXPECT_EQ(places.size(), 9u);
    EXPECT_EQ(run.TheHero().card->MapPosition, (engine::Vec2{1, 1}));
}

}  // namespace
}  // namespace tarnel
