#pragma once
// The slash effect and the floating numbers over the cards. Both live outside
// the board's animation queue and give themselves back to their pools.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "engine/services/ModuleRegistry.h"

namespace engine {
class Node;
class Spawner;
}  // namespace engine

namespace tarnel {

class MapManager;

class EffectManager : public engine::IModule {
  public:
    static constexpr const char* kSlash = "Masked_Slash";
    static constexpr const char* kNormalText = "Normal_Text";
    static constexpr const char* kDamageText = "Damage_Text";
    static constexpr const char* kHealText = "Heal_Text";

    ~EffectManager() override;
    void OnCreate(const std::any& createParam) override;
    void OnDestroy() override;
    // The module from its creation to its destruction, as the registry holds
    // it: every blow shows its effects, without a search.
    static EffectManager* Running() { return _running; }

    void PlaySlashEffect(MapManager& board, engine::Vec3 effectPosition);
    // `size` is the amount against the maximum health: the text grows with
    // its square root, between half and full scale.
    void PlayNormalText(const std::string& value, engine::Node* parent, engine::Vec3 effectPosition,
                        float size);
    void PlayDamageText(const std::string& value, engine::Node* parent, engine::Vec3 effectPosition,
                        float size);
    void PlayHealText(const std::string& value, engine::Node* parent, engine::Vec3 effectPosition,
                      float size);

    static float TextScale(float size);

  private:
    static inline EffectManager* _running = nullptr;

    engine::Task<void> CreatePools();
    void PlayText(const char* location, const std::string& value, engine::Node* parent,
                  engine::Vec3 effectPosition, float size);

    engine::Spawner* _entitySpawner = nullptr;
    // Where the effects land is for show only: it keeps out of the gameplay draws.
    engine::Random _placement;
};

}  // namespace tarnel
