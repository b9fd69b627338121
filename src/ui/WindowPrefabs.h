#pragma once
// Builders of the user-interface root "UICanvas", the managed windows and
// the home scene "Card_Login".
namespace tarnel {

void RegisterWindowPrefabs();

}  // namespace tarnel
