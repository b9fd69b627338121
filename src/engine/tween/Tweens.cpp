#include "engine/tween/Tweens.h"

#include <algorithm>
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

constexpr float kPi = 3.14159265358979f;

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
          _readback(readback) {}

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

// To `peak` over `up`, then to `rest` over `down`, drawn as a sequence of the
// two value tweens draws them: the sequence's length is the float sum, each
// leg takes its start from the node when it begins (the second just after the
// first has drawn its end), and at the end the second leg stands at its end.
// One object instead of a sequence and two tweens, for flashes made on every blow.
template <typename T, typename Get, typename Put>
class PulseTweener final : public Tween {
  public:
    PulseTweener(Node* node, Get get, Put put, T peak, T rest, float up, float down)
        : Tween(static_cast<float>(static_cast<double>(up) + down)),
          _node(node),
          _get(get),
          _put(put),
          _peak(peak),
          _rest(rest),
          _up(up),
          _down(down) {}

    Node* Target() const override { return _node.Get(); }

  protected:
    void Render(double position) override {
        if (position < Delay() && !_upStarted) return;
        Node* node = _node.Get();
        const LoopPoint p = At(position);
        const double time = p.backward ? Duration() - p.time : p.time;
        const bool end = time >= Duration();
        const double second = end ? _down : time - _up;
        if (!_upStarted) {
            _upStarted = true;
            if (node) _from = _get(*node);
        }
        if (!node) return;
        if (position < Delay() || second < 0) {
            Draw(*node, _from, _peak, position < Delay() ? 0 : Progress(time, _up));
            return;
        }
        if (!_downStarted) {
            // The first leg ends where the second takes its start.
            Draw(*node, _from, _peak, 1);
            _downStarted = true;
            _mid = _get(*node);
        }
        Draw(*node, _mid, _rest, Progress(second, _down));
    }

    void OnRewind() override {
        Node* node = _node.Get();
        if (_upStarted && node) Draw(*node, _from, _peak, 0);
    }

    bool EndStands() const override {
        Node* node = _node.Get();
        return !node || SameBits(_get(*node), _set);
    }

  private:
    // A leg's linear progress `local` seconds into it, as a tween of its own finds it.
    static float Progress(double local, float duration) {
        return duration <= 0 || local >= duration ? 1.f : static_cast<float>(local / duration);
    }

    void Draw(Node& node, const T& from, const T& to, float progress) {
        _set = Lerp(from, to, Evaluate(GetEase(), progress));
        _put(node, _set);
    }

    NodeHandle _node;
    Get _get;
    Put _put;
    T _peak, _rest;
    float _up, _down;
    T _from{}, _mid{}, _set{};
    bool _upStarted = false;
    bool _downStarted = false;
};

template <typename T, typename Get, typename Put>
TweenPtr PulseTween(Node* node, Get get, Put put, T peak, T rest, float up, float down) {
    if (!node) return WithoutNode(static_cast<float>(static_cast<double>(up) + down));
    return TweenManager::Get().Create<PulseTweener<T, Get, Put>>(node, get, put, peak, rest, up,
                                                                 down);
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

Vec3 GetWorldPosition(Node& n) {
    return n.WorldPosition();
}
void SetWorldPosition(Node& n, Vec3 v) {
    n.SetWorldPosition(v);
}
Vec3 GetLocalPosition(Node& n) {
    return n.LocalPosition();
}
void SetLocalPosition(Node& n, Vec3 v) {
    n.SetLocalPosition(v);
}
Vec3 GetLocalScale(Node& n) {
    return n.LocalScale();
}
void SetLocalScale(Node& n, Vec3 v) {
    n.SetLocalScale(v);
}
Color GetColor(Node& n) {
    return n.GetColor();
}
void SetColor(Node& n, Color c) {
    n.SetColor(c);
}

// 1 at the first peak, then decaying linearly to 0 at the end; the swings
// past the start are scaled by `elasticity`.
float PunchWave(float t, int vibrato, float elasticity) {
    if (t >= 1) return 0;
    float halfWaves = 2.f * std::max(1, vibrato);
    float firstPeak = 1 / (2 * halfWaves);
    float envelope = t <= firstPeak ? 1 : (1 - t) / (1 - firstPeak);
    float wave = std::sin(kPi * halfWaves * t);
    if (wave < 0) wave *= std::clamp(elasticity, 0.f, 1.f);
    return envelope * wave;
}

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
    return PulseTween(node, GetLocalScale, SetLocalScale, Vec3(peak, peak, peak),
                      Vec3(rest, rest, rest), up, down);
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
    return PulseTween(node, GetColor, SetColor, peak, rest, up, down);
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
