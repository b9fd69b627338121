/*
 * Each method here builds a sequence of callbacks, tweens and pauses and hands it to the board
 * with PlayAnimation. Nothing on the board changes while a sequence is being built; the callbacks
 * do the work when their turn comes. They hold plain pointers to cards and a reference to the
 * board, so these must live as long as the sequence can run. Values that may change before a step
 * runs are copied when the sequence is built.
 */
#include "board/AnimationManager.h"

#include <algorithm>

#include "board/AudioManager.h"
#include "board/Card.h"
#include "board/MapInitializerManager.h"
#include "board/MapManager.h"
#include "combat/Pawn.h"
#include "engine/core/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "model/CombatEventDefine.h"
#include "player/GameDataManager.h"
#include "player/TimeManager.h"

namespace tarnel {

namespace {
// The record keeps the death: the health, the time of death and one layer back.
engine::Task<void> StoreHeroDeath() {
    // Without a loaded record nothing is stored, but GameOver is still sent.
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    if (auto* record = data && data->gameUserData() ? &*data->gameUserData() : nullptr) {
        data->UpdateHealthData();
        record->restart_time = TimeManager::Instance()->GetCurrentTime();
        // Layer 5 becomes 4, while layer 1 stays 1.
        record->enemy_level = std::max(1, record->enemy_level - 1);
        // Awaited, so GameOver goes out only after the save has finished.
        co_await data->SaveGameUserData(true);
    }
    CombatEventDefine::GameOver::SendEventMessage();
}

void TriggerHeroMove(const std::shared_ptr<Hero>& hero) {
    if (!hero || !hero->combatComponent) return;
    ActionStruct move;
    move.owner = hero.get();
    hero->combatComponent->TriggerAllActions(ActionPointType::OnMove, move);
}
}  // namespace

void AnimationManager::PlayMoveHeroToCard(MapManager& board, Card* hero, Card* card) {
    if (!hero || !card) return;
    // Kept as they are now: by step B the target has left the board.
    const engine::Vec3 targetPos = card->CardPosition;
    const engine::Vec2 targetMapPos = card->MapPosition;
    auto seq = engine::CreateSequence();
    seq->AppendCallback([&board, card, targetMapPos] {
        // Taken off the board before it is destroyed, so the board is not left holding a dead
        // card.
        board.RemoveCardAtPoint(targetMapPos);
        card->DestroyCard();
    });
    seq->AppendInterval(0.15f);
    seq->AppendCallback([&board, hero, targetPos, targetMapPos] {
        board.MoveAndFill(hero, targetPos, targetMapPos, 0.3f);
        // Another card may be moved this way too; only the hero's own card sets off the OnMove
        // actions.
        if (hero->IsHeroCard) TriggerHeroMove(board.Hero);
    });
    // As long as the 0.3 given to MoveAndFill, so the whole sequence lasts 0.45 seconds.
    seq->AppendInterval(0.3f);
    board.PlayAnimation(seq);
}

void AnimationManager::PlayInterval(MapManager& board, float interval) {
    auto seq = engine::CreateSequence();
    seq->AppendInterval(interval);
    board.PlayAnimation(seq);
}

void AnimationManager::PlayOpenChest(MapManager& board, Card* cardTouched) {
    if (!cardTouched) return;
    auto seq = engine::CreateSequence();
    seq->AppendCallback([cardTouched] {
        cardTouched->PlayEffect("Shake");
        if (AudioManager* audio = engine::ModuleRegistry::TryGetInstance<AudioManager>())
            audio->PlaySound("chest", true);
    });
    seq->AppendInterval(0.3f);
    // The open sprite appears at 0.3 seconds, after the shake has begun, and is held for another
    // 0.3 before the sequence ends.
    seq->AppendCallback([cardTouched] { cardTouched->SetSpriteLoc("Entities_chest_open"); });
    seq->AppendInterval(0.3f);
    board.PlayAnimation(seq);
}

void AnimationManager::PlayDropLoot(MapManager& board, Card* card, int level, ItemRarity rarity,
                                    bool isPickup) {
    if (!card) return;
    auto seq = engine::CreateSequence();
    seq->AppendCallback([card] { card->FlipAnimation(); });
    seq->AppendInterval(0.3f);
    // The same card is reused for the loot: it must be reset before CreateDropLoot fills it. Its
    // map position is read when this step runs, not when it is queued.
    seq->AppendCallback([&board, card, level, rarity] {
        card->ResetCard();
        if (auto* generator = engine::ModuleRegistry::TryGetInstance<MapInitializerManager>())
            generator->CreateDropLoot(board, card, card->MapPosition, level, rarity);
    });
    if (isPickup) {
        // Leaves the loot in view for a moment: it appears at 0.3 seconds and is taken at 0.5.
        seq->AppendInterval(0.2f);
        seq->AppendCallback([&board, card] { board.ConsumeItem(card); });
    }
    board.PlayAnimation(seq);
}

void AnimationManager::PlayHeroDeath(MapManager& board) {
    Card* heroCard = board.GetHeroCard();
    auto seq = engine::CreateSequence();
    seq->AppendInterval(1);
    // The cards are listed now, while the sequence is built. Each takes 0.4 to shrink and 0.25 to
    // wait, so with eight cards besides the hero's the whole sequence lasts 7.75 seconds.
    for (Card* card : board.GetCards()) {
        if (card == heroCard) continue;
        seq->Append(engine::DoScale(card->GetNode(), 0, 0.4f));
        seq->AppendInterval(0.25f);
    }
    seq->AppendInterval(0.25f);
    if (heroCard) seq->Append(engine::DoScale(heroCard->GetNode(), 0, 0.4f));
    seq->AppendInterval(0.9f);
    // The sequence does not wait for the save; StoreHeroDeath runs on by itself, holds nothing of
    // the board and sends GameOver when done.
    seq->AppendCallback([] { StoreHeroDeath().Forget(); });
    board.PlayAnimation(seq);
}

}  // namespace tarnel
