#include "board/EffectPrefabs.h"

#include "board/EffectManager.h"
#include "board/EntityEffect.h"
#include "board/PoolEntityBehaviour.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
constexpr float kSlashLife = 0.45f;

// The streak opens from a sliver to its full length, then fades, within its
// life on the board.
class SlashSwipe : public engine::Component {
  public:
    void OnEnable() override {
        engine::Node* node = GetNode();
        node->SetLocalScale({0.2f, 1, 1});
        engine::DoScale(node, engine::Vec3{1, 1, 1}, 0.12f);
        engine::DoFade(node, 0, 0.2f)->SetDelay(kSlashLife - 0.2f);
    }
};

std::unique_ptr<engine::Node> BuildSlash() {
    auto root = std::make_unique<engine::Node>(EffectManager::kSlash);
    root->SetSize({380, 30});
    ui::AddImage(root.get(), "Effect/Slash");
    root->AddComponent<EntityEffect>()->DelayDestroyTime = kSlashLife;
    root->AddComponent<SlashSwipe>();
    return root;
}

std::unique_ptr<engine::Node> BuildFloatingText(const char* location, engine::Color color) {
    auto root = std::make_unique<engine::Node>(location);
    root->SetSize({260, 80});
    root->SetColor(color);
    ui::AddText(root.get(), "", 60, engine::TextAlignment::MiddleCenter, true);
    root->AddComponent<PoolEntityBehaviour>();
    return root;
}
}  // namespace

void RegisterEffectPrefabs() {
    auto& prefabs = engine::PrefabRegistry::Get();
    prefabs.RegisterPrefab(EffectManager::kSlash, BuildSlash);
    prefabs.RegisterPrefab(EffectManager::kNormalText, [] {
        return BuildFloatingText(EffectManager::kNormalText, engine::Color::White());
    });
    prefabs.RegisterPrefab(EffectManager::kDamageText, [] {
        return BuildFloatingText(EffectManager::kDamageText, {1.f, 0.32f, 0.28f, 1.f});
    });
    prefabs.RegisterPrefab(EffectManager::kHealText, [] {
        return BuildFloatingText(EffectManager::kHealText, {0.35f, 0.95f, 0.45f, 1.f});
    });
}

}  // namespace tarnel
