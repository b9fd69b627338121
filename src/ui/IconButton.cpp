/*
 * Extends an ordinary picture button with an icon, then shifts the label so that icon, gap and
 * label are centred as one group. The label's width is estimated from its character count, not
 * measured.
 */
#include "ui/IconButton.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "ui/UiBuild.h"

namespace tarnel::ui {

namespace {
constexpr float kIconShare = 0.6f;  // of the button's height
constexpr float kGap = 16;
}  // namespace

engine::Button* AddIconButton(engine::Node* parent, const std::string& name, engine::Vec2 position,
                              engine::Vec2 size, const std::string& spriteLoc,
                              const std::string& iconLoc, const std::string& label,
                              float fontSize) {
    engine::Button* button = AddButton(parent, name, position, size, spriteLoc, label, fontSize);
    engine::Node* node = button->GetNode();
    // Icon and label are centred together; a CJK character is about one font size wide.
    const float icon = size.y * kIconShare;
    // Decoding first counts characters, not bytes; a CJK character takes three bytes in UTF-8 and
    // would otherwise count three times.
    const float labelWidth = static_cast<float>(engine::DecodeUtf8(label).size()) * fontSize;
    // With height 100, font 40 and four characters: icon 60, label 160, total 236, so left is
    // -118. The icon's centre is then -88 and the label's 38.
    const float left = -(icon + kGap + labelWidth) / 2;
    // Relies on AddButton having made a child called "Text".
    node->Find("Text")->SetLocalPosition({left + icon + kGap + labelWidth / 2, 0, 0});
    AddImage(Child(node, "Icon", {left + icon / 2, 0}, {icon, icon}), iconLoc);
    return button;
}

}  // namespace tarnel::ui
