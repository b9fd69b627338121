#pragma once
// Fills cards with entities: the whole board when a room loads, then one
// card at a time as new cards join the board.
#include <memory>

#include "engine/core/Math.h"
#include "engine/services/ModuleRegistry.h"

namespace tarnel {

class Card;
class Hero;

class MapInitializerManager : public engine::IModule {
public:
    void InitializeMap(const std::shared_ptr<Hero>& hero, int tier);
    void GenerateCard(Card* cardOnMap, engine::Vec2 mapPosition);

    int createCardIndex = 0;
    int createMineIndex = 0;

private:
    void InitHero(const std::shared_ptr<Hero>& hero, Card* card);
};

}  // namespace tarnel
