#pragma once
// The pooled effect objects: "Masked_Slash" and the floating texts
// "Normal_Text", "Damage_Text" and "Heal_Text".
namespace tarnel {

void RegisterEffectPrefabs();

}  // namespace tarnel
