#pragma once
// A board scene whose cards are all empty but the hero's, at grid (1, 1) of
// the layer-2 board, with the modules a move needs.
#include <gtest/gtest.h>

#include "../GameHarness.h"
#include "board/AnimationManager.h"
#include "board/Card.h"
#include "board/MapInitializerManager.h"
#include "board/MapManager.h"
#include "board/MovementManager.h"
#include "combat/CombatDataManager.h"
#include "combat/Pawn.h"
#include "engine/services/ModuleRegistry.h"
#include "model/GameConfigDataManager.h"
#include "player/GameDataConfig.h"

namespace tarnel {

class BoardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ModuleRegistry::Initialize();
        RunConfiguration();
        engine::ModuleRegistry::CreateModule<CombatDataManager>()->LoadData();
        engine::SceneManager::Get().LoadScene("Card_Main");
        engine::ModuleRegistry::CreateModule<MapInitializerManager>();
        engine::ModuleRegistry::CreateModule<MovementManager>();
        engine::ModuleRegistry::CreateModule<AnimationManager>();
        for (const TextAsset& table : GameDataConfig::ReadContentTables())
            GameConfigDataManager::Instance()->gameDataConfig[table.name] = table.text;
        engine::ModuleRegistry::CreateModule<CombatDataManager>()->LoadData();
        map = MapManager::Shown();
        map->Hero = std::make_shared<Hero>();
        engine::ModuleRegistry::GetInstance<MapInitializerManager>()->InitializeMap(*map, map->Hero,
                                                                                    2);
        // These tests walk an empty board: every card but the hero's is cleared.
        for (Card* card : map->GetCards())
            if (card != map->Hero->card) card->ResetCard();
        game.Frames(2);
    }
    Card* At(float x, float y) { return map->GetCardAtPoint({x, y}); }
    engine::Vec2 HeroAt() { return map->Hero->card->MapPosition; }

    testing::GameHarness game;
    MapManager* map = nullptr;
};

}  // namespace tarnel
