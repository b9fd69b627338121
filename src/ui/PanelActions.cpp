#include "ui/PanelActions.h"

#include "board/AudioManager.h"
#include "board/MapManager.h"
#include "combat/Pawn.h"
#include "engine/services/ModuleRegistry.h"
#include "player/GameDataManager.h"

namespace tarnel::ui {

GameDataManager* LoadedData() {
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    return data && data->gameUserData() ? data : nullptr;
}

void PlaySound(const char* name) {
    if (auto* audio = engine::ModuleRegistry::TryGetInstance<AudioManager>())
        audio->PlaySound(name, true);
}

void RefreshHeroEquipments() {
    if (MapManager* map = MapManager::Instance; map && map->Hero)
        map->Hero->UpdateEquipments(false);
}

}  // namespace tarnel::ui
