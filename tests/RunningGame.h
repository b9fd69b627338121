#pragma once
// The whole game started headless, as the program starts it, and run until
// the board takes input: every room module, the record of a new player and
// the combat tables are live. Tips and popup requests are kept as sent.
#include <string>
#include <vector>

#include "GameHarness.h"
#include "board/Card.h"
#include "board/MapManager.h"
#include "board/RoomModules.h"
#include "combat/Pawn.h"
#include "engine/services/EventBus.h"
#include "engine/services/ModuleRegistry.h"
#include "model/UIEventDefine.h"
#include "player/GameDataManager.h"

namespace tarnel::testing {

class RunningGame {
  public:
    RunningGame() {
        _events.AddListener<UIEventDefine::ShowTips>([this](const engine::IEventMessage& m) {
            tips.push_back(static_cast<const UIEventDefine::ShowTips&>(m).content);
        });
        game.BootToEntryScene();
        WaitForBoard();
    }

    // Runs frames until the board of the current room takes input.
    void WaitForBoard(double maxSeconds = 5) {
        for (int frame = 0; frame < maxSeconds * 60 && !BoardReady(); ++frame) game.Frames(1);
    }
    // After a scene change: until the board shown before is gone and the next takes input.
    void WaitForNextBoard(double maxSeconds = 5) {
        const std::weak_ptr<MapManager> shown = Map().Handle();
        for (int frame = 0; frame < maxSeconds * 60 && !shown.expired(); ++frame) game.Frames(1);
        WaitForBoard(maxSeconds);
    }
    bool BoardReady() const {
        MapManager* map = MapManager::Shown();
        return map && map->Hero && map->Hero->card && !map->IsBusy() &&
               BoardRules::OfflineRewardDone();
    }

    MapManager& Map() const { return *MapManager::Shown(); }
    Hero& TheHero() const { return *MapManager::Shown()->Hero; }
    GameDataManager& Data() const {
        return *engine::ModuleRegistry::GetInstance<GameDataManager>();
    }
    GameUserData& Record() const { return *Data().gameUserData(); }
    template <typename T>
    T& Module() const {
        return *engine::ModuleRegistry::GetInstance<T>();
    }
    // A card next to the hero's.
    Card* Neighbour() const {
        return Map().GetCardAtPoint(TheHero().card->MapPosition + engine::Vec2{0, 1});
    }

    GameHarness game;
    std::vector<std::string> tips;

  private:
    engine::EventGroup _events;
};

}  // namespace tarnel::testing
