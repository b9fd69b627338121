#include "ui/SettingsPanelPrefab.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "ui/UIPanelSettings.h"
#include "ui/UiBuild.h"

namespace tarnel {

UIPanelSettings* BuildSettingsPanel(engine::Node* page) {
    engine::Node* panel = ui::Child(page, "UIPanelSettings", {0, 0}, page->Size());
    // Wired while inactive: its first activation is its creation.
    panel->SetActive(false);
    ui::AddImage(panel, "UI/Background", true);
    auto* settings = panel->AddComponent<UIPanelSettings>();
    panel->SetActive(true);
    return settings;
}

}  // namespace tarnel
