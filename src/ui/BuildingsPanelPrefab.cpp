#include "ui/BuildingsPanelPrefab.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "ui/UIPanelBuildings.h"
#include "ui/UiBuild.h"

namespace tarnel {

UIPanelBuildings* BuildBuildingsPanel(engine::Node* page) {
    engine::Node* panel = ui::Child(page, "UIPanelBuildings", {0, 0}, page->Size());
    // Wired while inactive: its first activation is its creation.
    panel->SetActive(false);
    ui::AddImage(panel, "UI/Background", true);
    auto* buildings = panel->AddComponent<UIPanelBuildings>();
    panel->SetActive(true);
    return buildings;
}

}  // namespace tarnel
