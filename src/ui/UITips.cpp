/*
 * Plays one tip as a single tween sequence on a pooled node. Since the node is reused, ResetData
 * first undoes what the last showing left behind, its raised position and faded colours, and the
 * sequence ends by handing the node back.
 */
#include "ui/UITips.h"

#include "engine/core/Accessibility.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tarnel {

namespace {
constexpr float kStartY = 300;
constexpr float kEndY = 450;

void MakeOpaque(engine::Node* node) {
    engine::Color color = node->GetColor();
    color.a = 1;
    node->SetColor(color);
}
}  // namespace

void UITips::ResetData(const UIEventDefine::ShowTips& message) {
    engine::Node* tip = GetNode();
    engine::Node* textNode = text->GetNode();
    engine::Node* bgNode = bgImage->GetNode();
    text->SetText(message.content);
    tip->SetLocalPosition({0, kStartY, tip->LocalPosition().z});
    tip->SetAsLastSibling();
    MakeOpaque(bgNode);
    MakeOpaque(textNode);
    auto sequence = engine::CreateSequence();
    sequence->Append(
        engine::DoScalePulse(tip, engine::Accessibility::PulseScale(1.5f), 1.f, 0.08f, 0.12f));
    sequence->Append(engine::DoLocalMoveY(tip, kEndY, 1.5f));
    // Join runs the text's fade alongside the background's, so the total is 0.08 + 0.12 + 1.5 +
    // 0.5 = 2.2 s.
    sequence->Append(engine::DoFade(bgNode, 0, 0.5f));
    sequence->Join(engine::DoFade(textNode, 0, 0.5f));
    // The handle guards against the node being destroyed before the sequence ends.
    sequence->AppendCallback([this, self = tip->Handle()] {
        if (self) Restore();
    });
}

}  // namespace tarnel
