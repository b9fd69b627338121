/*
 * Shows the energy and the countdown to the next point, and trades a watched advertisement for
 * energy. Every refresh goes through UpdateEnergyDisplay, which records in _shown what it has put
 * up; NextUpdate compares that with the present state to decide when the next update is due.
 * Events, opening and the frame update may therefore refresh in any order.
 */
#include "ui/UIEnergyPanel.h"

#include <cstdio>

#include "engine/scene/Node.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/LocalizationUtils.h"
#include "player/EnergyManager.h"
#include "services/AdManager.h"

namespace tarnel {

namespace {
std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}
}  // namespace

void UIEnergyPanel::Create() {
    _created = true;
    if (watchAdButton) watchAdButton->onClick.AddListener([this] { OnWatchAdClick(); });
    if (closeButton) closeButton->onClick.AddListener([this] { OnCloseClick(); });
    // The listener is kept with the manager it belongs to, since OnDestroy has to remove it from
    // that same one.
    if ((_energy = engine::ModuleRegistry::TryGetInstance<EnergyManager>()))
        _energyListener = _energy->OnEnergyChanged.AddListener(
            [this](int current, int max) { OnEnergyChanged(current, max); });
}

void UIEnergyPanel::OnEnable() {
    if (!_created) Create();
    FadeShow();
    UpdateEnergyDisplay();
    if (AdManager* ads = AdManager::Instance()) ads->CheckAds();
}

void UIEnergyPanel::OnDestroy() {
    // The pointer is compared with the registered manager before it is used: one no longer
    // registered is left alone, since it may be gone.
    if (_energy && _energy == engine::ModuleRegistry::TryGetInstance<EnergyManager>())
        _energy->OnEnergyChanged.RemoveListener(_energyListener);
}

void UIEnergyPanel::Update(float) {
    UpdateEnergyDisplay();
}

engine::Due UIEnergyPanel::NextUpdate() const {
    auto* energy = engine::ModuleRegistry::TryGetInstance<EnergyManager>();
    if (!energyText || !energy) return engine::Due::Never();
    // The recovery time may have moved after this frame's update.
    if (ToShow(*energy) != _shown) return engine::Due::Now();
    // At full energy there is no countdown; a drop in energy refreshes the panel through
    // OnEnergyChanged.
    if (_shown.seconds < 0) return engine::Due::Never();
    return energy->NextRecoveryCountdownChange();
}

void UIEnergyPanel::ResetData(const UIEventDefine::ShowEnergyPanel&) {
    UpdateEnergyDisplay();
}

void UIEnergyPanel::OnEnergyChanged(int, int) {
    // A panel waiting in its pool is shown again through OnEnable, which updates it.
    if (IsActiveAndEnabled()) UpdateEnergyDisplay();
}

UIEnergyPanel::Shown UIEnergyPanel::ToShow(const EnergyManager& energy) {
    const int current = energy.CurrentEnergy();
    if (current >= EnergyManager::MAX_ENERGY) return {current, -1};
    return {current, energy.GetTimeUntilNextRecovery()};
}

void UIEnergyPanel::UpdateEnergyDisplay() {
    auto* energy = engine::ModuleRegistry::TryGetInstance<EnergyManager>();
    if (!energyText || !energy) return;
    _shown = ToShow(*energy);
    // An empty _formatted differs from any state, so the first pass formats.
    if (_formatted != _shown) {
        _formatted = _shown;
        _text = TextOf(_shown);
    }
    energyText->SetText(_text);
}

std::string UIEnergyPanel::TextOf(const Shown& shown) {
    constexpr int max = EnergyManager::MAX_ENERGY;
    if (shown.seconds < 0)
        return LocalizationUtils::GetTranslation(FullText, shown.energy, max).value_or("");
    // 125 seconds become 02 and 05 for the minutes and seconds.
    return LocalizationUtils::GetTranslation(CountdownText, shown.energy, max,
                                             TwoDigits(shown.seconds / 60),
                                             TwoDigits(shown.seconds % 60))
        .value_or("");
}

void UIEnergyPanel::OnWatchAdClick() {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // The reward comes a frame later; by then the panel may be closed or gone.
    ads->ShowRewardAd([this, self = GetNode()->Handle()] {
        // The energy is credited even if the panel is gone; the panel's own members are used only
        // after its handle is checked.
        if (auto* energy = engine::ModuleRegistry::TryGetInstance<EnergyManager>())
            energy->AddEnergyFromAd(AdEnergy);
        if (self && self->ActiveInHierarchy()) Restore();
    });
}

void UIEnergyPanel::OnCloseClick() {
    Restore();
}

}  // namespace tarnel
