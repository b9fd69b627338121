#include "ui/ChangeFlash.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

namespace tarnel::ui {

namespace {
constexpr engine::Color kFlashYellow = engine::Color::Rgb(255, 235, 4);
constexpr float kHalfTime = 0.1f;
constexpr float kSwell = 1.5f;
}  // namespace

void PlayChangeFlash(engine::Node* node) {
    if (!node) return;
    auto colour = engine::CreateSequence();
    colour->Append(engine::DoColor(node, kFlashYellow, kHalfTime));
    colour->Append(engine::DoColor(node, engine::Color::White(), kHalfTime));
    auto scale = engine::CreateSequence();
    scale->Append(engine::DoScale(node, kSwell, kHalfTime));
    scale->Append(engine::DoScale(node, 1.f, kHalfTime));
}

}  // namespace tarnel::ui
