#include "board/EffectManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "board/EntityEffect.h"
#include "board/MapManager.h"
#include "board/PoolEntityBehaviour.h"
#include "engine/scene/Node.h"
#include "engine/services/ObjectPool.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace tarnel {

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
    auto seq = engine::CreateSequence();
    seq->AppendCallback([handle = node->Handle()] {
        if (engine::Node* n = handle.Get())
            n->SetColor({n->GetColor().r, n->GetColor().g, n->GetColor().b, 1});
    });
    seq->Append(engine::DoScalePulse(node, 1.5f * s, s, 0.1f, 0.2f));
    seq->Append(engine::DoLocalMoveY(node, 50, 1.f));
    seq->Append(engine::DoFade(node, 0, 0.1f));
    // Back to the pool when the sequence ends: its own callback, not one more step.
    seq->OnComplete([handle = node->Handle(), entity] {
        if (handle.Get() && entity) entity->Restore();
    });
}

}  // namespace tarnel
