/*
 * Builds the node trees of the start-up window and of its message box, and registers both builders
 * under the locations PatchWindow instantiates from. BuildMessageBoxInto fills a box in either
 * case, so the one embedded in the window and the separate copies have the same layout. Node names
 * form the paths PatchWindow searches, so a rename has to be made on both sides.
 */
#include "flow/patch/PatchWindowPrefab.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/patch/PatchWindow.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
constexpr engine::Vec2 kBarSize{820, 44};
constexpr float kBarY = -560;
constexpr engine::Vec2 kBoxSize{900, 560};

void BuildMessageBoxInto(engine::Node* box) {
    box->SetSize(kBoxSize);
    ui::AddImage(box, "UI/Panel", true);
    engine::Node* content = ui::Child(box, "Content", {0, 70}, {780, 300});
    engine::Text* text = ui::AddText(content, "", 44);
    text->bestFit = true;
    text->minFontSize = 26;
    ui::AddButton(box, "btn_ok", {0, -185}, {300, 110}, "UI/ButtonGreen", "OK", 50);
}

std::unique_ptr<engine::Node> BuildMessageBox() {
    auto box = std::make_unique<engine::Node>("MessgeBox");
    BuildMessageBoxInto(box.get());
    return box;
}

std::unique_ptr<engine::Node> BuildPatchWindow() {
    auto root = ui::Screen(PatchWindow::Location);
    ui::AddImage(root.get(), "UI/Background", true);
    engine::Node* window = ui::Child(root.get(), "UIWindow", {0, 0}, root->Size());
    ui::AddImage(ui::Child(window, "Emblem", {0, 260}, {380, 380}), "UI/HomeEmblem");
    engine::Node* title = ui::Child(window, "Title", {0, -20}, {900, 140});
    ui::AddText(title, "Tarnel", 110, engine::TextAlignment::MiddleCenter, true);

    engine::Node* bar = ui::Child(window, "Slider", {0, kBarY}, kBarSize);
    ui::AddImage(ui::Child(bar, "Background", {0, 0}, kBarSize), "UI/Chip");
    engine::Node* fill = ui::Child(bar, "Fill", {0, 0}, kBarSize);
    ui::AddImage(fill, "UI/BarFill");
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->SetFillRect(fill);
    // The bar only shows progress, so the player must not be able to drag it.
    slider->interactable = false;
    ui::AddText(ui::Child(bar, "Text", {0, -70}, {kBarSize.x, 70}), "", 40);

    BuildMessageBoxInto(window->CreateChild("MessgeBox"));
    // PatchWindow::OnCreate looks up the slider, its text and the box, so these have to be in the
    // tree first.
    root->AddComponent<PatchWindow>();
    return root;
}
}  // namespace

void RegisterPatchWindow() {
    auto& registry = engine::PrefabRegistry::Get();
    registry.RegisterPrefab(PatchWindow::Location, BuildPatchWindow);
    registry.RegisterPrefab(PatchWindow::MessageBoxLocation, BuildMessageBox);
}

}  // namespace tarnel
