#pragma once
// A shape for each rarity, so a rarity reads without telling colours apart:
// the more and the pointier the marks, the rarer.
#include <string>

#include "combat/Enums.h"

namespace tarnel {

const std::string& RarityMark(ItemRarity rarity);

}  // namespace tarnel
