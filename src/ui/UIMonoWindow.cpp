/*
 * Plays the opening and closing animations of a pooled popup; `_hiding` is set when closing starts
 * and cleared only by the next FadeShow, so a closed panel keeps ignoring FadeHide.
 */
#include "ui/UIMonoWindow.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

namespace tarnel {

namespace {
constexpr float kDimAlpha = 0.5f;
}

void UIMonoWindow::FadeShow() {
    _hiding = false;
    // Recentres x and y but keeps the panel's own depth.
    panel->SetLocalPosition({0, 0, panel->LocalPosition().z});
    panel->SetLocalScale({0, 0, 0});
    GetNode()->SetAsLastSibling();
    auto sequence = engine::CreateSequence();
    sequence->Append(engine::DoScale(panel, {1, 1, 0.1f}, 0.3f));
    sequence->Append(engine::DoFade(bg, kDimAlpha, 0.1f));
}

void UIMonoWindow::FadeHide() {
    if (_hiding) return;
    _hiding = true;
    // The steps run one after another, so Restore comes about 0.3 s after the call: 0.1 s of
    // fading, then 0.2 s of shrinking.
    auto sequence = engine::CreateSequence();
    sequence->Append(engine::DoFade(bg, 0, 0.1f));
    sequence->Append(engine::DoScale(panel, {0, 0, 0.1f}, 0.2f));
    // The sequence outlives a destroyed panel; the handle tells.
    sequence->AppendCallback([this, self = GetNode()->Handle()] {
        if (self) Restore();
    });
}

}  // namespace tarnel
