#include "engine/tween/Tweens.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Accessibility.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweener.h"

namespace engine {
namespace {

// Stands in for a tween asked of no node: it keeps the timing and animates nothing.
TweenPtr WithoutNode(float duration) {
    Log::Error("Tween: no node to animate");
    return TweenManager::Get().Create<Tweener>(
        nullptr, duration, [] {}, [](float) {});
}

// Equal bit for bit, so that putting one where the other stands changes
// nothing (== takes -0 for 0, which a put would change, and NaN for nothing).
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Whether `put` stores exactly what `get` reads, so that a value read back
// unchanged, bit for bit, would be put again to no effect. A world position
// is read and put through the parent's matrix, which does not give it back exactly.
enum class Readback { Exact, Inexact };

// A value of the node: `get` reads it when the tween starts and `put` sets
// `shape(start, t)` as it plays, all in one object, since the board makes a
// handful of these on every blow. The node pointer is safe here: a tweener
// never captures or sets once its node is gone.
template <typename T, typename Get, typename Put, typename Shape>
class NodeTweener final : public Tweener {
  public:
    NodeTweener(Node* node, Get get, Put put, Shape shape, float duration, Readback readback)
        : Tweener(node, duration),
          _node(node),
          _get(get),
          _put(put),
          _shape(shape),
          _readback(readback) {
        // A world value is read and put through the ancestors' values.
        DrawsOnly(node, readback == Readback::Inexact);
    }

  protected:
    void Capture() override { _from = _get(*_node); }
    void Set(float t) override {
        _set = _shape(_from, t);
        _put(*_node, _set);
    }
    bool LastSetStands() const override {
        return _readback == Readback::Exact && SameBits(_get(*_node), _set);
    }

  private:
    Node* _node;
    Get _get;
    Put _put;
    Shape _shape;
    Readback _readback;
    T _from{};
    T _set{};
};

template <typename T, typename Get, typename Put, typename Shape>
TweenPtr NodeTween(Node* node, Get get, Put put, Shape shape, float duration,
                   Readback readback = Readback::Exact) {
    if (!node) return WithoutNode(duration);
    return TweenManager::Get().Create<NodeTweener<T, Get, Put, Shape>>(node, get, put, shape,
                                                                       duration, readback);
}

// One leg of a LegsTweener: to `to` over `duration`.
template <typename T>
struct Leg {
    T to;
    float duration;
};

// Where a sequence of an interval of `wait` and one tween per leg starts each
// leg: an interval adds to the length in floats, a tween starts at the length
// so far and lengthens it to its end. Returns the sequence's length.
template <typename T, size_t N>
float LayOut(float wait, const std::array<Leg<T>, N>& legs, std::array<double, N>* starts) {
    float length = std::max(0.f, wait);
    for (size_t i = 0; i < N; ++i) {
        const double start = length;
        if (starts) (*starts)[i] = start;
        length = std::max(length, static_cast<float>(start + std::max(0.f, legs[i].duration)));
    }
    return length;
}

// One node value tweened leg after leg, after a wait: drawn as the sequence
// of the wait and one value tween per leg draws it, in one object instead of
// a sequence and its tweens, for the flashes made on every blow. A leg takes
// its start from the node when it first draws (just after the leg before has
// drawn), a leg not begun draws nothing, and at the end every leg stands at
// its end. Loops replay the legs by the loop's time, without a sequence's
// rewinds between them.
template <typename T, typename Get, typename Put, size_t N>
class LegsTweener final : public Tween {
  public:
    LegsTweener(Node* node, Get get, Put put, float wait, const std::array<Leg<T>, N>& legs)
        : Tween(0), _node(node), _get(get), _put(put) {
        std::array<double, N> starts;
        SetDuration(LayOut(wait, legs, &starts));
        for (size_t i = 0; i < N; ++i)
            _legs[i] = {legs[i].to, std::max(0.f, legs[i].duration), starts[i]};
        DrawsOnly(node);
    }

    Node* Target() const override { return _node.Get(); }

  protected:
    void Render(double position) override {
        if (position < Delay()) {
            OnRewind();
            return;
        }
        Node* node = _node.Get();
        const LoopPoint p = At(position);
        const double time = p.backward ? Duration() - p.time : p.time;
        const bool end = time >= Duration();
        for (size_t i = 0; i < N; ++i) {
            State& leg = _legs[i];
            const double local = end ? leg.duration : time - leg.start;
            if (local < 0) break;
            leg.drawn = true;
            if (!leg.started) {
                leg.started = true;
                if (node) leg.from = _get(*node);
            } else if (i + 1 < N && _legs[i + 1].started && LegBegun(_legs[i + 1], time, end)) {
                // The next leg, whose start is taken, sets the value over this one's.
                continue;
            }
            if (node) Draw(*node, leg, Progress(local, leg.duration));
        }
    }

    // As a sequence rewinds its steps: the last first, each drawn since.
    void OnRewind() override {
        Node* node = _node.Get();
        for (size_t i = N; i > 0; --i) {
            State& leg = _legs[i - 1];
            if (leg.drawn && node) Draw(*node, leg, 0);
            leg.drawn = false;
        }
    }

    bool EndStands() const override {
        Node* node = _node.Get();
        return !node || SameBits(_get(*node), _set);
    }
    bool SetsOnlyValues() const override { return true; }

  private:
    struct State {
        T to{};
        float duration = 0;
        double start = 0;
        T from{};
        bool started = false;  // has taken its start value
        bool drawn = false;    // since the last rewind
    };

    static bool LegBegun(const State& leg, double time, bool end) {
        return end || time - leg.start >= 0;
    }

    // A leg's linear progress `local` seconds into it, as a tween of its own finds it.
    static float Progress(double local, float duration) {
        return duration <= 0 || local >= duration ? 1.f : static_cast<float>(local / duration);
    }

    void Draw(Node& node, const State& leg, float progress) {
        _set = Lerp(leg.from, leg.to, Evaluate(GetEase(), progress));
        _put(node, _set);
    }

    NodeHandle _node;
    Get _get;
    Put _put;
    std::array<State, N> _legs;
    T _set{};
};

template <typename T, typename Get, typename Put, size_t N>
TweenPtr LegsTween(Node* node, Get get, Put put, float wait, const std::array<Leg<T>, N>& legs) {
    if (!node) return WithoutNode(LayOut<T, N>(wait, legs, nullptr));
    return TweenManager::Get().Create<LegsTweener<T, Get, Put, N>>(node, get, put, wait, legs);
}

// From the value at the start to `to`.
template <typename T, typename Get, typename Put>
TweenPtr ValueTween(Node* node, Get get, Put put, T to, float duration,
                    Readback readback = Readback::Exact) {
    return NodeTween<T>(
        node, get, put, [to](const T& from, float t) { return Lerp(from, to, t); }, duration,
        readback);
}

// Offsets the value at the start by `offset(t)`: the motion ends where it began.
template <typename Get, typename Put, typename Offset>
TweenPtr OffsetTween(Node* node, Get get, Put put, Offset offset, float duration) {
    auto shape = [offset](const Vec3& from, float t) { return from + offset(t); };
    return NodeTween<Vec3>(node, get, put, shape, duration)->SetEase(Ease::Linear);
}

// Closures rather than functions, so that the tweens' calls of them are inlined.
constexpr auto GetWorldPosition = [](Node& n) { return n.WorldPosition(); };
constexpr auto SetWorldPosition = [](Node& n, Vec3 v) { n.SetWorldPosition(v); };
constexpr auto GetLocalPosition = [](Node& n) { return n.LocalPosition(); };
constexpr auto SetLocalPosition = [](Node& n, Vec3 v) { n.SetLocalPosition(v); };
constexpr auto GetLocalScale = [](Node& n) { return n.LocalScale(); };
constexpr auto SetLocalScale = [](Node& n, Vec3 v) { n.SetLocalScale(v); };
constexpr auto GetColor = [](Node& n) { return n.GetColor(); };
constexpr auto SetColor = [](Node& n, Color c) { n.SetColor(c); };

// The colour and the scale of a node, tweened together.
struct ColorScale {
    Color color;
    Vec3 scale;
};

ColorScale Lerp(const ColorScale& a, const ColorScale& b, float t) {
    return {Lerp(a.color, b.color, t), Lerp(a.scale, b.scale, t)};
}

constexpr auto GetColorScale = [](Node& n) { return ColorScale{n.GetColor(), n.LocalScale()}; };
constexpr auto SetColorScale = [](Node& n, const ColorScale& v) {
    n.SetColor(v.color);
    n.SetLocalScale(v.scale);
};

TweenPtr Punch(Node* node, Vec3 punch, float duration, int vibrato, float elasticity, auto get,
               auto set) {
    auto offset = [=](float t) { return punch * PunchWave(t, vibrato, elasticity); };
    return OffsetTween(node, get, set, offset, duration);
}

// The shake's corner points, starting and ending at no offset.
std::vector<Vec3> ShakePoints(float duration, float strength, int vibrato, float randomness,
                              bool fadeOut) {
    int count = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
    std::vector<Vec3> points(count + 1);
    // A generator of its own: how many shakes play must not shift gameplay draws.
    static Random random;
    float angle = random.RangeInclusive(0, 360);
    for (int i = 1; i < count; ++i) {
        float distance = fadeOut ? strength * (1 - static_cast<float>(i) / count) : strength;
        float radians = angle * kPi / 180;
        points[i] = Vec3(std::cos(radians), std::sin(radians)) * distance;
        angle += 180 + random.RangeInclusive(-randomness, randomness);
    }
    return points;
}

Vec3 PointOnPath(const std::vector<Vec3>& points, float t) {
    size_t segments = points.size() - 1;
    float f = std::clamp(t, 0.f, 1.f) * segments;
    size_t i = std::min(static_cast<size_t>(f), segments - 1);
    return Lerp(points[i], points[i + 1], f - i);
}

}  // namespace

float PunchWave(float t, int vibrato, float elasticity) {
    if (t >= 1) return 0;
    float halfWaves = 2.f * std::max(1, vibrato);
    float firstPeak = 1 / (2 * halfWaves);
    float envelope = t <= firstPeak ? 1 : (1 - t) / (1 - firstPeak);
    float wave = std::sin(kPi * halfWaves * t);
    if (wave < 0) wave *= std::clamp(elasticity, 0.f, 1.f);
    return envelope * wave;
}

TweenPtr DoMove(Node* node, Vec3 to, float duration) {
    return ValueTween(node, GetWorldPosition, SetWorldPosition, to, duration, Readback::Inexact);
}

TweenPtr DoLocalMove(Node* node, Vec3 to, float duration) {
    return ValueTween(node, GetLocalPosition, SetLocalPosition, to, duration);
}

TweenPtr DoLocalMoveY(Node* node, float y, float duration) {
    return ValueTween(
        node, [](Node& n) { return n.LocalPosition().y; },
        [](Node& n, float v) {
            n.SetLocalPosition({n.LocalPosition().x, v, n.LocalPosition().z});
        },
        y, duration);
}

TweenPtr DoScale(Node* node, Vec3 to, float duration) {
    return ValueTween(node, GetLocalScale, SetLocalScale, to, duration);
}

TweenPtr DoScale(Node* node, float to, float duration) {
    return DoScale(node, Vec3(to, to, to), duration);
}

TweenPtr DoScalePulse(Node* node, float peak, float rest, float up, float down) {
    return LegsTween<Vec3>(
        node, GetLocalScale, SetLocalScale, 0,
        std::array{Leg<Vec3>{Vec3(peak, peak, peak), up}, Leg<Vec3>{Vec3(rest, rest, rest), down}});
}

TweenPtr DoRotate(Node* node, Vec3 euler, float duration) {
    return ValueTween(
        node, [](Node& n) { return n.LocalEuler(); }, [](Node& n, Vec3 v) { n.SetLocalEuler(v); },
        euler, duration);
}

TweenPtr DoColor(Node* node, Color to, float duration) {
    return ValueTween(node, GetColor, SetColor, to, duration);
}

TweenPtr DoColorPulse(Node* node, Color peak, Color rest, float up, float down) {
    return LegsTween<Color>(node, GetColor, SetColor, 0,
                            std::array{Leg<Color>{peak, up}, Leg<Color>{rest, down}});
}

TweenPtr DoColorScalePulse(Node* node, Color peakColor, Color restColor, float peakScale,
                           float restScale, float up, float down) {
    const Vec3 peak(peakScale, peakScale, peakScale), rest(restScale, restScale, restScale);
    return LegsTween<ColorScale>(node, GetColorScale, SetColorScale, 0,
                                 std::array{Leg<ColorScale>{{peakColor, peak}, up},
                                            Leg<ColorScale>{{restColor, rest}, down}});
}

TweenPtr DoColorAfter(Node* node, float wait, Color to, float duration) {
    return LegsTween<Color>(node, GetColor, SetColor, wait, std::array{Leg<Color>{to, duration}});
}

TweenPtr DoFade(Node* node, float alpha, float duration) {
    auto setAlpha = [](Node& n, float a) {
        Color c = n.GetColor();
        c.a = a;
        n.SetColor(c);
    };
    return ValueTween(
        node, [](Node& n) { return n.GetColor().a; }, setAlpha, alpha, duration);
}

TweenPtr DoGroupFade(Node* node, float alpha, float duration) {
    return ValueTween(
        node, [](Node& n) { return n.GroupAlpha(); }, [](Node& n, float a) { n.SetGroupAlpha(a); },
        alpha, duration);
}

// Reduced motion makes every punch and shake shorter and smaller.
TweenPtr DoPunchPosition(Node* node, Vec3 punch, float duration, int vibrato, float elasticity) {
    const float calm = Accessibility::MotionScale();
    return Punch(node, punch * calm, duration * calm, vibrato, elasticity, GetLocalPosition,
                 SetLocalPosition);
}

TweenPtr DoPunchScale(Node* node, Vec3 punch, float duration, int vibrato, float elasticity) {
    const float calm = Accessibility::MotionScale();
    return Punch(node, punch * calm, duration * calm, vibrato, elasticity, GetLocalScale,
                 SetLocalScale);
}

TweenPtr DoShakePosition(Node* node, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut) {
    duration *= Accessibility::MotionScale();
    strength *= Accessibility::MotionScale();
    if (!node) return WithoutNode(duration);
    struct Shake {
        Vec3 from;
        std::vector<Vec3> points;
    };
    auto shake = std::make_shared<Shake>();
    auto capture = [=] {
        shake->from = node->LocalPosition();
        shake->points = ShakePoints(duration, strength, vibrato, randomness, fadeOut);
    };
    auto apply = [=](float t) {
        node->SetLocalPosition(shake->from + PointOnPath(shake->points, t));
    };
    return TweenManager::Get()
        .Create<Tweener>(node, duration, capture, apply)
        ->SetEase(Ease::Linear);
}

TweenPtr DoJump(Node* node, Vec3 end, float jumpPower, int numJumps, float duration) {
    if (!node) return WithoutNode(duration);
    int jumps = std::max(1, numJumps);
    auto from = std::make_shared<Vec3>();
    return TweenManager::Get().Create<Tweener>(
        node, duration, [node, from] { *from = node->WorldPosition(); },
        [node, from, end, jumpPower, jumps](float t) {
            Vec3 p = Lerp(*from, end, t);
            p.y += jumpPower * std::abs(std::sin(kPi * jumps * t));
            node->SetWorldPosition(p);
        });
}

TweenPtr DoFloat(std::function<float()> get, std::function<void(float)> set, float to,
                 float duration, Node* owner) {
    auto from = std::make_shared<float>();
    return TweenManager::Get().Create<Tweener>(
        owner, duration, [from, get] { *from = get(); },
        [from, set, to](float t) { set(Lerp(*from, to, t)); });
}

SequencePtr CreateSequence() {
    return TweenManager::Get().Create<Sequence>();
}

}  // namespace engine
