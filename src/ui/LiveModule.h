#pragma once
// A module of the registry when it runs, else null without an error line:
// panels outlive the room modules and may be shown before the record loads.
#include "engine/services/ModuleRegistry.h"

namespace tarnel::ui {

template <typename T>
T* LiveModule() {
    return engine::ModuleRegistry::Contains<T>() ? engine::ModuleRegistry::GetInstance<T>()
                                                 : nullptr;
}

}  // namespace tarnel::ui
