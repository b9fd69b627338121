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
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    if (auto* record = data && data->gameUserData() ? &*data->gameUserData() : nullptr) {
        data->UpdateHealthData();
        record->restart_time = TimeManager::Instance()->GetCurrentTime();
        record->enemy_level = std::max(1, record->enemy_level - 1);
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

void AnimationManager::PlayMoveHeroToCard(Card* hero, Card* card) {
    MapManager* map = MapManager::Instance;
    if (!map || !hero || !card) return;
    // Kept as they are now: by step B the target has left the board.
    const engine::Vec3 targetPos = card->CardPosition;
    const engine::Vec2 targetMapPos = card->MapPosition;
    auto seq = engine::CreateSequence();
    seq->AppendCallback([map, card, targetMapPos] {
        map->RemoveCardAtPoint(targetMapPos);
        card->DestroyCard();
    });
    seq->AppendInterval(0.15f);
    seq->AppendCallback([map, hero, targetPos, targetMapPos] {
        map->MoveAndFill(hero, targetPos, targetMapPos, 0.3f);
        if (hero->IsHeroCard) TriggerHeroMove(map->Hero);
    });
    seq->AppendInterval(0.3f);
    map->PlayAnimation(seq);
}

void AnimationManager::PlayInterval(float interval) {
    if (!MapManager::Instance) return;
    auto seq = engine::CreateSequence();
    seq->AppendInterval(interval);
    MapManager::Instance->PlayAnimation(seq);
}

void AnimationManager::PlayOpenChest(Card* cardTouched) {
    MapManager* map = MapManager::Instance;
    if (!map || !cardTouched) return;
    auto seq = engine::CreateSequence();
    seq->AppendCallback([cardTouched] {
        cardTouched->PlayEffect("Shake");
        if (AudioManager* audio = engine::ModuleRegistry::TryGetInstance<AudioManager>())
            audio->PlaySound("chest", true);
    });
    seq->AppendInterval(0.3f);
    seq->AppendCallback([cardTouched] { cardTouched->SetSpriteLoc("Entities_chest_open"); });
    seq->AppendInterval(0.3f);
    map->PlayAnimation(seq);
}

void AnimationManager::PlayDropLoot(Card* card, int level, ItemRarity rarity, bool isPickup) {
    MapManager* map = MapManager::Instance;
    if (!map || !card) return;
    auto seq = engine::CreateSequence();
    seq->AppendCallback([card] { card->FlipAnimation(); });
    seq->AppendInterval(0.3f);
    seq->AppendCallback([card, level, rarity] {
        card->ResetCard();
        if (auto* generator = engine::ModuleRegistry::TryGetInstance<MapInitializerManager>())
            generator->CreateDropLoot(card, card->MapPosition, level, rarity);
    });
    if (isPickup) {
        seq->AppendInterval(0.2f);
        seq->AppendCallback([map, card] { map->ConsumeItem(card); });
    }
    map->PlayAnimation(seq);
}

void AnimationManager::PlayHeroDeath() {
    MapManager* map = MapManager::Instance;
    if (!map) return;
    Card* heroCard = map->GetHeroCard();
    auto seq = engine::CreateSequence();
    seq->AppendInterval(1);
    for (Card* card : map->GetCards()) {
        if (card == heroCard) continue;
        seq->Append(engine::DoScale(card->GetNode(), 0, 0.4f));
        seq->AppendInterval(0.25f);
    }
    seq->AppendInterval(0.25f);
    if (heroCard) seq->Append(engine::DoScale(heroCard->GetNode(), 0, 0.4f));
    seq->AppendInterval(0.9f);
    seq->AppendCallback([] { StoreHeroDeath().Forget(); });
    map->PlayAnimation(seq);
}

}  // namespace tarnel
