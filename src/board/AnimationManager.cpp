#include "board/AnimationManager.h"

#include "board/Card.h"
#include "board/MapManager.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace tarnel {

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
    seq->AppendCallback([map, hero, targetPos, targetMapPos] { map->MoveAndFill(hero, targetPos, targetMapPos, 0.3f); });
    seq->AppendInterval(0.3f);
    map->PlayAnimation(seq);
}

}  // namespace tarnel
