#pragma once
// Fills a text the layout may not have, as panels do over and over.
#include <string>

namespace engine {
class Text;
}

namespace tarnel::ui {

// Does nothing for a text the layout does not have.
void SetText(engine::Text* text, std::string value);

}  // namespace tarnel::ui
