#pragma once
// What panels do with texts over and over: fill an optional text, and show a
// result text of the player record as a tip.
#include <string>

namespace engine {
class Text;
}

namespace tarnel::ui {

// Does nothing for a text the layout does not have.
void SetText(engine::Text* text, std::string value);
// Through the translation function, as every display text.
void ShowTip(const std::string& text);

}  // namespace tarnel::ui
