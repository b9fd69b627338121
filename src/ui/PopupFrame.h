#pragma once
// The frame every popup prefab starts from: a screen-sized root, left
// inactive so that the pool's spawn activates it once it is wired (that first
// activation is the panel's creation); a dim over the whole screen that
// catches clicks; the panel with its emblem and its title near the top.
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiBuild.h"

namespace tarnel::ui {

// The width of a popup's single or main button.
inline constexpr engine::Vec2 kWideButton{560, 124};

// Panel must have the UIMonoWindow fields `bg` and `panel`.
template <typename Panel>
Panel* AddPopupFrame(engine::Node* root, engine::Vec2 size, const char* emblem, const char* title) {
    root->SetActive(false);
    auto* popup = root->AddComponent<Panel>();
    popup->bg = Child(root, "bg", {0, 0}, root->Size());
    AddImage(popup->bg, "", true);
    popup->bg->SetColor(engine::Color::Clear());
    popup->panel = Child(root, "Panel", {0, 0}, size);
    AddImage(popup->panel, "UI/Panel", true);
    const float top = size.y / 2;
    AddImage(Child(popup->panel, "Emblem", {0, top - 140}, {180, 180}), emblem);
    AddLabel(popup->panel, "Title", {0, top - 280}, {size.x - 100, 90}, title, 60, kGold);
    return popup;
}

}  // namespace tarnel::ui
