/*
 * Takes the string by value and moves it on after a null check.
 */
#include "ui/PanelText.h"

#include "engine/ui/Text.h"

namespace tarnel::ui {

void SetText(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

}  // namespace tarnel::ui
