#include "board/EffectPrefabs.h"

#include "board/EffectManager.h"
#include "board/EffectTween.h"
#include "board/EntityEffect.h"
#include "board/PoolEntityBehaviour.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
constexpr float kSlashLife = 0.45f;
constexpr float kOpenTime = 0.12f;
constexpr float kSlashFadeTime = 0.2f;

// The streak's opening to its full length and its fade after a wait, drawn
// value for value as a scale tween and a delayed fade tween drew them, in one
// tween: every hit makes one. The tween's own delay and duration are the
// fade's; the opening plays from its start. Each part takes its start from
// the node when it first draws, as a tween of its own does.
class SlashStreak final : public EffectTween {
  public:
    explicit SlashStreak(engine::Node* node) : EffectTween(node, kSlashFadeTime) {}

  protected:
    void Draw(engine::Node& node, double position) override {
        if (!_opened) DrawOpening(node, position);
        if (position >= Delay()) DrawFade(node, position);
    }

  private:
    void DrawOpening(engine::Node& node, double position) {
        if (!_openStarted) {
            _openStarted = true;
            TakeStart();
            _openFrom = node.LocalScale();
        }
        const double time = position >= kOpenTime ? kOpenTime : position;
        const auto progress = static_cast<float>(time / kOpenTime);
        node.SetLocalScale(engine::Lerp(_openFrom, engine::Vec3{1, 1, 1}, Ease(progress)));
        _opened = time >= kOpenTime;
    }

    void DrawFade(engine::Node& node, double position) {
        if (!_fadeStarted) {
            _fadeStarted = true;
            TakeStart();
            _fadeFrom = node.GetColor().a;
        }
        const auto progress = static_cast<float>(At(position).time / Duration());
        engine::Color c = node.GetColor();
        c.a = engine::Lerp(_fadeFrom, 0.f, Ease(progress));
        node.SetColor(c);
    }

    float Ease(float progress) const { return engine::Evaluate(GetEase(), progress); }

    bool _openStarted = false, _opened = false;
    engine::Vec3 _openFrom{};
    bool _fadeStarted = false;
    float _fadeFrom = 0;
};

// The streak opens from a sliver to its full length, then fades, within its
// life on the board.
class SlashSwipe : public engine::Component {
  public:
    void OnEnable() override {
        engine::Node* node = GetNode();
        node->SetLocalScale({0.2f, 1, 1});
        engine::TweenManager::Get().Create<SlashStreak>(node)->SetDelay(kSlashLife -
                                                                        kSlashFadeTime);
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
