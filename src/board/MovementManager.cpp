/*
 * Slides a line of cards after the moved one and refills the gap it leaves. MoveAndFill walks the
 * line through the board's position lookup, and CreateNewCard takes the last free place with a
 * card from the spawner. The spawner lives from OnCreate to OnDestroy; outside that span no card
 * is made.
 */
#include "board/MovementManager.h"

#include <climits>

#include "board/Card.h"
#include "board/MapInitializerManager.h"
#include "board/MapManager.h"
#include "engine/tween/Tweens.h"

namespace tarnel {

void MovementManager::OnCreate(const std::any&) {
    _entitySpawner = engine::ObjectPool::CreateSpawner("DefaultPackage");
    _entitySpawner->CreateGameObjectPoolAsync("Card", false, 0, INT_MAX, -1).Forget();
}

void MovementManager::OnDestroy() {
    if (_entitySpawner) {
        _entitySpawner->DestroyAll();
        engine::ObjectPool::DestroySpawner(_entitySpawner);
    }
    // Null sends later calls down the paths without a pool: AdoptCard destroys the node and
    // CreateNewCard returns null.
    _entitySpawner = nullptr;
}

// Each pass moves one card, then aims the card behind it at the place just left. Moving (1,1) to
// (2,1) pulls (0,1) to (1,1); if nothing is at (-1,1), a new card appears at (0,1) and the loop
// ends.
void MovementManager::MoveAndFill(MapManager& board, Card* cardToMove, engine::Vec3 dest,
                                  engine::Vec2 mapPosDest, float duration) {
    while (cardToMove) {
        // Both are saved before MoveTo, as they become the next card's destination.
        const engine::Vec3 start = cardToMove->CardPosition;
        const engine::Vec2 from = cardToMove->MapPosition;
        cardToMove->MoveTo(dest, mapPosDest, duration);
        engine::Vec2 behind;
        if (mapPosDest.x > from.x)
            behind = {from.x - 1, from.y};
        else if (mapPosDest.x < from.x)
            behind = {from.x + 1, from.y};
        else if (mapPosDest.y > from.y)
            behind = {from.x, from.y - 1};
        else if (mapPosDest.y < from.y)
            behind = {from.x, from.y + 1};
        else
            return;  // the card did not move: nothing to refill
        cardToMove = board.GetCardAtPoint(behind);
        dest = start;
        mapPosDest = from;
        if (!cardToMove) CreateNewCard(board, start, from);
    }
}

void MovementManager::AdoptCard(Card& card) {
    if (_entitySpawner)
        _entitySpawner->Adopt("Card", card.GetNode());
    else
        card.GetNode()->Destroy();
}

Card* MovementManager::CreateNewCard(MapManager& board, engine::Vec3 startingPos,
                                     engine::Vec2 startingMapPos) {
    if (!_entitySpawner) return nullptr;
    engine::SpawnHandle spawned =
        _entitySpawner->SpawnSync("Card", board.GetNode(), startingPos, engine::Vec3{});
    engine::Node* node = spawned.GameObject();
    if (!node) return nullptr;
    Card* card = node->GetComponent<Card>();
    if (!card) return nullptr;
    card->InitEntity(spawned);
    node->SetSize(Card::kSize);
    node->SetLocalScale({0.1f, 0.1f, 0.1f});
    card->CardPosition = startingPos;
    card->MapPosition = startingMapPos;
    // The position is set before the card joins, since the board finds cards by it, and the card
    // has joined before its content is generated.
    board.AddCard(card);
    if (auto* initializer = engine::ModuleRegistry::TryGetInstance<MapInitializerManager>())
        initializer->GenerateCard(board, card, startingMapPos);
    engine::DoScale(node, engine::Vec3{1, 1, 0.1f}, 0.2f);
    return card;
}

}  // namespace tarnel
