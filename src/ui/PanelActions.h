#pragma once
// What the item panels do after an operation of the player record: a tip,
// a sound, the hero's stats rebuilt from the slots.
#include <string_view>

#include "model/LocalizationUtils.h"
#include "model/UIEventDefine.h"

namespace tarnel::ui {

void PlaySound(const char* name);
// After the worn pieces changed: the hero of the board shown now takes their stats.
void RefreshHeroEquipments();

template <typename... Args>
void Tip(std::string_view text, const Args&... args) {
    UIEventDefine::ShowTips::SendEventMessage(
        LocalizationUtils::GetTranslation(text, args...).value_or(""));
}

}  // namespace tarnel::ui
