#pragma once
// Builder of the settings tab page's content: the two sale thresholds, the
// three toggles, the account buttons and the version line.
namespace engine {
class Node;
}

namespace tarnel {

class UIPanelSettings;

UIPanelSettings* BuildSettingsPanel(engine::Node* page);

}  // namespace tarnel
