#include "ui/PanelText.h"

#include "engine/ui/Text.h"
#include "flow/UIEventDefine.h"
#include "player/LocalizationUtils.h"

namespace tarnel::ui {

void SetText(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void ShowTip(const std::string& text) {
    UIEventDefine::ShowTips::SendEventMessage(LocalizationUtils::GetTranslation(text).value_or(""));
}

}  // namespace tarnel::ui
