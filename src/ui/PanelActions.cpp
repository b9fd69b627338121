/*
 * Both helpers look up their target at each call and do nothing when there is none, so panels may
 * call them without an audio module or a hero.
 */
#include "ui/PanelActions.h"

#include "board/AudioManager.h"
#include "combat/BoardPawns.h"
#include "combat/Pawn.h"
#include "engine/services/ModuleRegistry.h"

namespace tarnel::ui {

void PlaySound(const char* name) {
    if (auto* audio = engine::ModuleRegistry::TryGetInstance<AudioManager>())
        audio->PlaySound(name, true);
}

void RefreshHeroEquipments() {
    if (Hero* hero = BoardPawns::HeroOnBoard()) hero->UpdateEquipments(false);
}

}  // namespace tarnel::ui
