#pragma once
// The start-up window's prefab and its message box, by location.
namespace tarnel {

void RegisterPatchWindow();

}  // namespace tarnel
