#pragma once
// The hero's move: the moved card's line slides one place after it, like a
// conveyor, and a new card fills the place left free at the far end.
#include "engine/core/Math.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/services/ObjectPool.h"

namespace tarnel {

class Card;
class MapManager;

class MovementManager : public engine::IModule {
  public:
    void OnCreate(const std::any& createParam) override;
    void OnDestroy() override;

    void MoveAndFill(MapManager& board, Card* cardToMove, engine::Vec3 dest,
                     engine::Vec2 mapPosDest, float duration);
    Card* CreateNewCard(MapManager& board, engine::Vec3 startingPos, engine::Vec2 startingMapPos);
    // A card the board's scene built, done with: it waits in the card pool
    // for the next new card instead of being destroyed.
    void AdoptCard(Card& card);

  private:
    engine::Spawner* _entitySpawner = nullptr;
};

}  // namespace tarnel
