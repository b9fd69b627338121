#include "ui/PanelActions.h"

#include "board/AudioManager.h"
#include "board/MapManager.h"
#include "combat/Pawn.h"
#include "engine/services/ModuleRegistry.h"

namespace tarnel::ui {

void PlaySound(const char* name) {
    if (auto* audio = engine::ModuleRegistry::TryGetInstance<AudioManager>())
        audio->PlaySound(name, true);
}

void RefreshHeroEquipments() {
    if (MapManager* map = MapManager::Instance; map && map->Hero)
        map->Hero->UpdateEquipments(false);
}

}  // namespace tarnel::ui
