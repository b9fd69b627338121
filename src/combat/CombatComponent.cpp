#include "combat/CombatComponent.h"

namespace tarnel {

void CombatComponent::Tick(float /*dt*/) {}

}  // namespace tarnel
