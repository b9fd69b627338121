/*
 * Turns a toggle's value into the look of the tab's icon and into the bar's page. Creation finds
 * the toggle and subscribes to it; each enabling replays the current value through the same
 * handler, so a tab that is already on names its index to the bar again.
 */
#include "ui/TabToggle.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "ui/TabBar.h"

namespace tarnel {

namespace {
constexpr float kIconTime = 0.1f;
constexpr float kIconHop = 50;
constexpr float kSelectedScale = 1.2f;
}  // namespace

void TabToggle::OnCreate() {
    toggle = GetNode()->GetComponent<engine::Toggle>();
    if (toggle) toggle->onValueChanged.AddListener([this](bool isOn) { OnValueChanged(isOn); });
}

void TabToggle::OnEnable() {
    if (toggle) OnValueChanged(toggle->IsOn());
}

void TabToggle::OnValueChanged(bool isOn) {
    if (!image) return;
    engine::Node* icon = image->GetNode();
    if (!isOn) {
        icon->SetColor(imageGreyMaterial);
        engine::DoScale(icon, 1.f, kIconTime);
        engine::DoLocalMove(icon, {0, 0, 0}, kIconTime);
        return;
    }
    icon->SetColor(engine::Color::White());
    // The jump works in world space: the hop's end is the button's own point above its centre.
    const engine::Vec2 end = icon->Parent()->WorldMatrix().Apply({0, kIconHop});
    engine::DoJump(icon, {end.x, end.y, icon->WorldPosition().z}, kIconHop, 1, kIconTime);
    engine::DoScale(icon, kSelectedScale, kIconTime);
    // Only a tab switching on tells the bar; the one switching off merely resets its icon.
    if (tabBar) tabBar->OnSelectionChanged(index);
}

}  // namespace tarnel
