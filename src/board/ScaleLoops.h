#pragma once
// Endless scale animations of decorative objects: a slow breathing and a
// round of punches over a group.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Node;
}

namespace tarnel {

// Grows to the ceiling and shrinks to the floor of its starting scale, forever.
class GrowAndShrink : public engine::Component {
  public:
    void OnCreate() override;
    void OnDestroy() override;

    float _speed = 1;  // seconds per half cycle
    float _scaleCeiling = 1.1f;
    float _scaleFloor = 0.9f;
    float _initialScale = 1;

  private:
    void Cycle();

    engine::SequencePtr _loop;
};

// After a pause, punches each object's scale in turn, then starts over.
class PunchScaleGroup : public engine::Component {
  public:
    // The routine starts before the first frame, once the group is set.
    void Update(float dt) override;
    engine::Due NextUpdate() const override;
    void OnDestroy() override;

    std::vector<engine::Node*> _gameObjects;
    float _delay = 3;
    float _additiveScale = 0.25f;
    float _speed = 0.25f;
    float _delayInBetween = 0.5f;

  private:
    engine::SequencePtr _loop;
};

}  // namespace tarnel
