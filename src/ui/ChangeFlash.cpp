/*
 * Starts a colour and scale pulse on a node; a null node is ignored, so callers need no check of
 * their own.
 */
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
    // Ends at white and scale 1 whatever the node had before.
    engine::DoColorScalePulse(node, kFlashYellow, engine::Color::White(), kSwell, 1.f, kHalfTime,
                              kHalfTime);
}

}  // namespace tarnel::ui
