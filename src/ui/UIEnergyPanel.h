#pragma once
// The energy popup: the energy, the time to the next regenerated point, and
// 60 energy for a watched advertisement (up to the advertisement ceiling).
// Closing it, or the reward, gives it straight back to its pool, with no
// hide animation. It listens to energy changes for as long as it exists,
// pooled or not. The prefab builds it inactive and wires it first, so its
// first activation is also its creation.
#include <optional>
#include <string>

#include "model/UIEventDefine.h"
#include "ui/PopupPanel.h"
#include "ui/UIMonoWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace tarnel {

class EnergyManager;

class UIEnergyPanel final : public UIMonoWindow, public PopupPanel<UIEventDefine::ShowEnergyPanel> {
  public:
    static constexpr int AdEnergy = 60;
    static constexpr const char* FullText = "体力值: {0}/{1}\n体力已满\n观看广告可获得60点体力";
    // The minutes and seconds come in with two digits each.
    static constexpr const char* CountdownText =
        "体力值: {0}/{1}\n下一点体力: {2}:{3}\n观看广告可获得60点体力";

    void OnEnable() override;
    // Keeps the countdown running; the text changes once a second, or with the energy.
    void Update(float dt) override;
    engine::Due NextUpdate() const override;
    void OnDestroy() override;

    void ResetData(const UIEventDefine::ShowEnergyPanel& message) override;
    void UpdateEnergyDisplay();
    void OnEnergyChanged(int current, int max);
    void OnWatchAdClick();
    void OnCloseClick();

    engine::Button* watchAdButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Text* energyText = nullptr;

  private:
    void Create();
    // What the text shows: the energy, and the countdown's seconds (-1 when full).
    struct Shown {
        int energy = -1;
        int seconds = -1;
        bool operator==(const Shown&) const = default;
    };
    static Shown ToShow(const EnergyManager& energy);
    static std::string TextOf(const Shown& shown);

    bool _created = false;
    EnergyManager* _energy = nullptr;
    unsigned _energyListener = 0;
    Shown _shown;
    // The text last made and what it was made for: it is formatted only when that changes.
    std::optional<Shown> _formatted;
    std::string _text;
};

}  // namespace tarnel
