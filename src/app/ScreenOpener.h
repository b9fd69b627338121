#pragma once
// The screens that --open can show without playing to them. Each is opened
// the way the game opens it: by its message, or by opening its window.
#include <string>
#include <string_view>

namespace tarnel {

bool IsOpenableScreen(std::string_view name);
// "tips, confirm, ..." for the usage text and error lines.
std::string OpenableScreenNames();
// Unknown names do nothing.
void OpenScreen(std::string_view name);

}  // namespace tarnel
