#pragma once
// Registers the builders of the user-interface root "UICanvas", the managed
// windows, the root window's popups and the home scene "Card_Login".
namespace tarnel {

void RegisterWindowPrefabs();

}  // namespace tarnel
