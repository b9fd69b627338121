#include "board/EffectManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "board/EntityEffect.h"
#include "board/MapManager.h"
#include "board/PoolEntityBehaviour.h"
#include "engine/scene/Node.h"
#include "engine/services/ObjectPool.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"

namespace tarnel {

namespace {
constexpr float kPulseUp = 0.1f;
constexpr float kPulseDown = 0.2f;
constexpr float kRise = 50;
constexpr float kRiseTime = 1.f;
constexpr float kFadeTime = 0.1f;

// A length of steps in floats, lengthened by a step that starts at its end.
float Lengthen(float length, float duration) {
    return std::max(length, static_cast<float>(static_cast<double>(length) + duration));
}

// Progress into a part as a tween of its own finds it.
float Progress(double local, float duration) {
    return local >= duration ? 1.f : static_cast<float>(local / duration);
}

// A floating number's whole motion in one tween, drawn value for value as the
// sequence of its parts drew it: shown again (the pool keeps it faded out), a
// scale pulse to `peak` and back to `rest`, a rise, a fade. One object instead
// of a sequence of five: every blow makes one, and each is drawn many times.
// A part takes its start from the node when it first draws.
class FloatingNumber final : public engine::Tween {
  public:
    FloatingNumber(engine::Node* node, float peak, float rest)
        : engine::Tween(0),
          _node(node->Handle()),
          _peak(peak, peak, peak),
          _rest(rest, rest, rest),
          _pulseEnd(Lengthen(Lengthen(0, kPulseUp), kPulseDown)),
          _fadeStart(Lengthen(_pulseEnd, kRiseTime)) {
        SetDuration(Lengthen(_fadeStart, kFadeTime));
        DrawsOnly(node);
    }

    engine::Node* Target() const override { return _node.Get(); }

  protected:
    bool TargetLost() const override { return !_node; }

    void Render(double position) override {
        engine::Node* node = _node.Get();
        if (!node) return;
        const double time = At(position).time;
        // At the end every part stands at its end.
        const bool end = time >= Duration();
        if (!_shown) {
            _shown = true;
            engine::Color c = node->GetColor();
            c.a = 1;
            node->SetColor(c);
        }
        if (!_pulseDrawnToEnd)
            DrawPulse(*node, end ? _pulseEnd : std::min<double>(time, _pulseEnd));
        if (!_riseDrawnToEnd && time >= _pulseEnd)
            DrawRise(*node, end ? kRiseTime : std::min<double>(time - _pulseEnd, kRiseTime));
        if (time >= _fadeStart)
            DrawFade(*node, end ? kFadeTime : std::min<double>(time - _fadeStart, kFadeTime));
    }

  private:
    // Up to the peak, then down to the rest, each leg from where the node stands
    // when the leg first draws.
    void DrawPulse(engine::Node& node, double local) {
        const bool pulseEnd = local >= _pulseEnd;
        const double upLocal = pulseEnd ? kPulseUp : local;
        if (!_upStarted) {
            _upStarted = true;
            _upFrom = node.LocalScale();
        }
        node.SetLocalScale(engine::Lerp(_upFrom, _peak, Ease(Progress(upLocal, kPulseUp))));
        const double downLocal = pulseEnd ? kPulseDown : local - static_cast<double>(kPulseUp);
        if (downLocal >= 0) {
            if (!_downStarted) {
                _downStarted = true;
                _downFrom = node.LocalScale();
            }
            node.SetLocalScale(
                engine::Lerp(_downFrom, _rest, Ease(Progress(downLocal, kPulseDown))));
        }
        _pulseDrawnToEnd = pulseEnd;
    }

    void DrawRise(engine::Node& node, double local) {
        if (!_riseStarted) {
            _riseStarted = true;
            engine::TweenManager::Get().DrawBehind();
            _riseFrom = node.LocalPosition().y;
        }
        const float y = engine::Lerp(_riseFrom, kRise, Ease(Progress(local, kRiseTime)));
        node.SetLocalPosition({node.LocalPosition().x, y, node.LocalPosition().z});
        _riseDrawnToEnd = local >= kRiseTime;
    }

    void DrawFade(engine::Node& node, double local) {
        if (!_fadeStarted) {
            _fadeStarted = true;
            engine::TweenManager::Get().DrawBehind();
            _fadeFrom = node.GetColor().a;
        }
        engine::Color c = node.GetColor();
        c.a = engine::Lerp(_fadeFrom, 0.f, Ease(Progress(local, kFadeTime)));
        node.SetColor(c);
    }

    float Ease(float progress) const { return engine::Evaluate(GetEase(), progress); }

    engine::NodeHandle _node;
    engine::Vec3 _peak, _rest;
    float _pulseEnd, _fadeStart;
    bool _shown = false;
    bool _upStarted = false, _downStarted = false, _pulseDrawnToEnd = false;
    engine::Vec3 _upFrom{}, _downFrom{};
    bool _riseStarted = false, _riseDrawnToEnd = false;
    float _riseFrom = 0;
    bool _fadeStarted = false;
    float _fadeFrom = 0;
};
}  // namespace

EffectManager::~EffectManager() {
    if (_running == this) _running = nullptr;
}

void EffectManager::OnCreate(const std::any&) {
    _running = this;
    _entitySpawner = engine::ObjectPool::CreateSpawner("DefaultPackage");
    CreatePools().Forget();
}

engine::Task<void> EffectManager::CreatePools() {
    engine::Spawner* spawner = _entitySpawner;
    for (const char* location : {kSlash, kNormalText, kDamageText, kHealText})
        co_await spawner->CreateGameObjectPoolAsync(location, false, 0, INT_MAX, -1);
}

void EffectManager::OnDestroy() {
    if (_running == this) _running = nullptr;
    if (_entitySpawner) engine::ObjectPool::DestroySpawner(_entitySpawner);
    _entitySpawner = nullptr;
}

void EffectManager::PlaySlashEffect(MapManager& board, engine::Vec3 effectPosition) {
    if (!_entitySpawner) return;
    engine::SpawnHandle spawned =
        _entitySpawner->SpawnSync(kSlash, board.GetNode(), std::nullopt, engine::Vec3{});
    engine::Node* node = spawned.GameObject();
    if (!node) return;
    node->SetWorldPosition({effectPosition.x, effectPosition.y, 0});
    if (auto* effect = node->GetComponent<EntityEffect>()) effect->InitEntity(spawned);
    // The board is not rotated, so the world turn about z is the local one.
    const float turn = static_cast<float>(_placement.Range(0, 250));
    node->SetLocalEuler(node->LocalEuler() + engine::Vec3{0, 0, turn});
}

float EffectManager::TextScale(float size) {
    return std::max(0.5f, std::min(1.f, std::sqrt(size)));
}

void EffectManager::PlayNormalText(const std::string& value, engine::Node* parent,
                                   engine::Vec3 effectPosition, float size) {
    PlayText(kNormalText, value, parent, effectPosition, size);
}

void EffectManager::PlayDamageText(const std::string& value, engine::Node* parent,
                                   engine::Vec3 effectPosition, float size) {
    PlayText(kDamageText, value, parent, effectPosition, size);
}

void EffectManager::PlayHealText(const std::string& value, engine::Node* parent,
                                 engine::Vec3 effectPosition, float size) {
    PlayText(kHealText, value, parent, effectPosition, size);
}

void EffectManager::PlayText(const char* location, const std::string& value, engine::Node* parent,
                             engine::Vec3 effectPosition, float size) {
    if (!_entitySpawner) return;
    const float s = TextScale(size);
    const float dx = _placement.RangeInclusive(-40, 40);
    const float dy = _placement.RangeInclusive(-32, 0);
    engine::SpawnHandle spawned =
        _entitySpawner->SpawnSync(location, parent, std::nullopt, engine::Vec3{});
    engine::Node* node = spawned.GameObject();
    if (!node) return;
    // The position is a world one; the spawn places by local position.
    node->SetWorldPosition({effectPosition.x + dx, effectPosition.y + dy, -5});
    auto* entity = node->GetComponent<PoolEntityBehaviour>();
    if (entity) entity->InitEntity(spawned);
    if (auto* text = node->GetComponentInChildren<engine::Text>()) text->SetText(value);
    engine::TweenManager::Get()
        .Create<FloatingNumber>(node, 1.5f * s, s)
        ->OnComplete([handle = node->Handle(), entity] {
            if (handle.Get() && entity) entity->Restore();
        });
}

}  // namespace tarnel
