#include "ui/WindowPrefabs.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/SceneEventDefine.h"
#include "ui/UICombatWindow.h"
#include "ui/UILoadingWindow.h"
#include "ui/UIManagerWindow.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
constexpr engine::Vec2 kScreen{engine::kCanvasWidth, engine::kCanvasHeight};

std::unique_ptr<engine::Node> Screen(const std::string& name) {
    auto root = std::make_unique<engine::Node>(name);
    root->SetSize(kScreen);
    return root;
}

std::unique_ptr<engine::Node> BuildCanvas() {
    auto root = Screen("UICanvas");
    ui::Child(root.get(), "Desktop", {0, 0}, kScreen);
    return root;
}

std::unique_ptr<engine::Node> BuildManagerWindow() {
    auto root = Screen("UIManager");
    root->AddComponent<UIManagerWindow>();
    return root;
}

std::unique_ptr<engine::Node> BuildLoadingWindow() {
    auto root = Screen("UILoading");
    ui::AddImage(root.get(), "UI/Background", true);
    engine::Node* info = ui::Child(root.get(), "info", {0, 0}, {800, 120});
    ui::AddText(info, "Loading", 64, engine::TextAlignment::MiddleLeft, true);
    info->SetLocalPosition({-150, 0, 0});
    root->AddComponent<UILoadingWindow>();
    return root;
}

std::unique_ptr<engine::Node> BuildCombatWindow() {
    auto root = Screen("UICombat");
    root->AddComponent<UICombatWindow>();
    return root;
}

void BuildHomeScene(engine::Scene& scene) {
    engine::Node* root = scene.AddRoot(Screen("Home"));
    ui::AddImage(root, "UI/Background", true);
    ui::AddText(ui::Child(root, "Title", {0, 300}, {900, 200}), "Tarnel", 120, engine::TextAlignment::MiddleCenter,
                true);
    engine::Node* start = ui::Child(root, "Start", {0, -200}, {420, 130});
    ui::AddImage(start, "UI/ButtonGreen", true);
    ui::AddText(ui::Child(start, "Label", {0, 0}, {400, 120}), "开始游戏", 52, engine::TextAlignment::MiddleCenter,
                true);
    start->AddComponent<engine::Button>()->onClick.AddListener(
        [] { SceneEventDefine::ChangeToGameScene::SendEventMessage(); });
}
}  // namespace

void RegisterWindowPrefabs() {
    auto& registry = engine::PrefabRegistry::Get();
    registry.RegisterPrefab("UICanvas", BuildCanvas);
    registry.RegisterPrefab("UIManager", BuildManagerWindow);
    registry.RegisterPrefab("UILoading", BuildLoadingWindow);
    registry.RegisterPrefab("UICombat", BuildCombatWindow);
    registry.RegisterScene("Card_Login", BuildHomeScene);
}

}  // namespace tarnel
