#include "board/MapInitializerManager.h"

#include "board/Card.h"
#include "board/MapManager.h"
#include "combat/Pawn.h"

namespace tarnel {

void MapInitializerManager::InitializeMap(const std::shared_ptr<Hero>& hero, int /*tier*/) {
    MapManager* map = MapManager::Instance;
    if (!map) return;
    for (Card* card : map->GetCards()) {
        card->GetNode()->SetActive(true);
        card->CardPosition = card->GetNode()->WorldPosition();
        if (card->IsHeroCard)
            InitHero(hero, card);
        else
            GenerateCard(card, card->MapPosition);
    }
}

void MapInitializerManager::InitHero(const std::shared_ptr<Hero>& hero, Card* card) {
    hero->Init(ItemRarity::Common, 1, 800, 800, 100, 50, 0, 0, 0, 0, 0);
    hero->Name = "勇者";
    hero->spriteLoc = "Hero/Knight";
    hero->card = card;
    card->Init(hero);
}

void MapInitializerManager::GenerateCard(Card* cardOnMap, engine::Vec2 /*mapPosition*/) {
    ++createCardIndex;
    cardOnMap->ResetCard();
}

}  // namespace tarnel
