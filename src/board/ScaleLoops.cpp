#include "board/ScaleLoops.h"

#include "engine/core/Accessibility.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

namespace tarnel {

void GrowAndShrink::OnCreate() {
    _initialScale = GetNode()->LocalScale().x;
    Cycle();
}

// Each cycle starts from where the last one ended, so a new sequence is
// built rather than a looping one rewound to the start.
void GrowAndShrink::Cycle() {
    engine::Node* node = GetNode();
    // Reduced motion breathes less deep, at the same pace.
    const float ceiling = engine::Accessibility::PulseScale(_scaleCeiling);
    const float floor = engine::Accessibility::PulseScale(_scaleFloor);
    _loop = engine::CreateSequence();
    _loop->Append(engine::DoScale(node, _initialScale * ceiling, _speed));
    _loop->Append(engine::DoScale(node, _initialScale * floor, _speed));
    _loop->OnComplete([this] { Cycle(); });
    _loop->SetDecoration();
}

void GrowAndShrink::OnDestroy() {
    if (_loop) _loop->Kill();
}

engine::Due PunchScaleGroup::NextUpdate() const {
    return _loop ? engine::Due::Never() : engine::Due::Now();
}

void PunchScaleGroup::Update(float) {
    if (_loop) return;
    _loop = engine::CreateSequence();
    _loop->AppendInterval(_delay);
    for (engine::Node* node : _gameObjects) {
        _loop->Append(
            engine::DoPunchScale(node, {_additiveScale, _additiveScale, 0}, _speed, 10, 1));
        _loop->AppendInterval(_delayInBetween);
    }
    _loop->SetLoops(-1);
}

void PunchScaleGroup::OnDestroy() {
    if (_loop) _loop->Kill();
}

}  // namespace tarnel
