#include "ui/UIPanelBuildings.h"

namespace tarnel {

void UIPanelBuildings::Create() {
    _created = true;
}

void UIPanelBuildings::OnEnable() {
    if (!_created) Create();
}

void UIPanelBuildings::OnDisable() {}

}  // namespace tarnel
