#include "ui/UIPanelSettings.h"

namespace tarnel {

void UIPanelSettings::OnEnable() {}

void UIPanelSettings::OnDisable() {}

void UIPanelSettings::SetAccountActions(AccountActions actions) {
    _account = std::move(actions);
}

}  // namespace tarnel
