#include "board/HitMark.h"

#include <algorithm>

#include "board/EffectTween.h"
#include "engine/core/Accessibility.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace tarnel {

namespace {
constexpr float kColorWait = 0.07f;
constexpr float kColorTime = 0.08f;
constexpr float kPunchTime = 0.15f;

// Each part ends at its own length, as a tween of its own would: the colour's
// is the float sum of its wait and its time. The whole ends with the longer.
class HitMark final : public EffectTween {
  public:
    HitMark(engine::Node* picture, engine::Vec3 punch, float punchLength)
        : EffectTween(picture, std::max(ColorLength(), punchLength)),
          _punch(punch),
          _punchLength(punchLength) {}

  protected:
    void Draw(engine::Node& node, double position) override {
        if (!_colorDone) DrawColor(node, position);
        if (!_punchDone) DrawPunch(node, position);
    }

  private:
    // Nothing during the wait, then from the colour it finds to white.
    void DrawColor(engine::Node& node, double position) {
        const double time = position >= _colorLength ? _colorLength : position;
        const bool end = time >= _colorLength;
        const double local = end ? kColorTime : time - static_cast<double>(kColorWait);
        if (local < 0) return;
        if (!_colorStarted) {
            _colorStarted = true;
            _colorFrom = node.GetColor();
        }
        const float progress = local >= kColorTime ? 1.f : static_cast<float>(local / kColorTime);
        node.SetColor(engine::Lerp(_colorFrom, engine::Color::White(),
                                   engine::Evaluate(GetEase(), progress)));
        _colorDone = end;
    }

    // Away from where it finds the picture and back, linearly.
    void DrawPunch(engine::Node& node, double position) {
        if (!_punchStarted) {
            _punchStarted = true;
            TakeStart();
            _punchFrom = node.LocalPosition();
        }
        const double time = position >= _punchLength ? _punchLength : position;
        const auto progress = _punchLength > 0 ? static_cast<float>(time / _punchLength) : 1.f;
        const float t = engine::Evaluate(engine::Ease::Linear, progress);
        node.SetLocalPosition(_punchFrom + _punch * engine::PunchWave(t, 1, 1));
        _punchDone = time >= _punchLength;
    }

    static float ColorLength() {
        return std::max(kColorWait,
                        static_cast<float>(static_cast<double>(kColorWait) + kColorTime));
    }

    const float _colorLength = ColorLength();
    bool _colorStarted = false, _colorDone = false;
    engine::Color _colorFrom{};
    engine::Vec3 _punch;
    float _punchLength;
    bool _punchStarted = false, _punchDone = false;
    engine::Vec3 _punchFrom{};
};
}  // namespace

engine::TweenPtr PlayHitMark(engine::Node* picture, engine::Vec3 punch) {
    // Reduced motion makes the punch shorter and smaller.
    const float calm = engine::Accessibility::MotionScale();
    return engine::TweenManager::Get().Create<HitMark>(picture, punch * calm, kPunchTime * calm);
}

}  // namespace tarnel
