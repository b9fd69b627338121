#pragma once
// Slides a tab page in or out horizontally over 0.3 s, linear in time. While
// it slides the page takes no pointer input; a page that slid out ends inactive.
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

namespace tarnel {

enum class SlideDirection { Left = 0, Right = 1 };

class SlideScreenTransition : public engine::Component {
  public:
    static constexpr float Duration = 0.3f;
    // Rests but while it slides.
    SlideScreenTransition() { SetResting(true); }
    // Duration, shortened under reduced motion.
    static float SlideSeconds();

    // Left: the page enters from the right edge, or leaves past the left one.
    void In(SlideDirection direction) { Animate(direction, false); }
    void Out(SlideDirection direction) { Animate(direction, true); }
    // A request while a slide runs is ignored.
    void Animate(SlideDirection direction, bool isOut);
    // Places the page at share t (clamped to 0..1) of the way from startX to endX.
    void UpdatePosition(float t);
    void Update(float dt) override;
    engine::Due NextUpdate() const override;
    // Until its last frame a slide moves only the page: a skipped frame moves it as Update would.
    bool CountsFrameTime() const override { return shouldAnimate; }
    bool CanSkipFrame(double now, long long frame, float dt) const override;
    // The page's place depends on the time alone, so the frames before the last are asked in turn.
    int SkippableFrames(engine::FramesAhead ahead, float dt, int max) const override {
        return ahead.CountWhile(
            max, [&](double now, long long frame) { return CanSkipFrame(now, frame, dt); });
    }
    void SkipFrame(float dt) override { Update(dt); }

    bool IsSliding() const { return shouldAnimate; }

    engine::Node* targetTransform = nullptr;
    // A clear full-page cover that swallows clicks while the page slides.
    engine::Node* inputBlocker = nullptr;

  private:
    static double Now();
    void SetInputEnabled(bool enabled);

    bool shouldAnimate = false;
    bool isOutAnimation = false;
    double timer = 0;
    float startX = 0;
    float endX = 0;
};

}  // namespace tarnel
