/*
 * Connects three controls to settings kept outside the component. Each activation first copies the
 * stored values into the controls and then binds handlers that write changes straight back; each
 * deactivation unbinds them.
 */
#include "ui/UIStoredSettings.h"

#include <algorithm>

#include "board/CardOdds.h"
#include "engine/core/Accessibility.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"

namespace tarnel {

namespace {
using engine::Accessibility;

// Position of the stored percentage in TextSizes, which is also its option number: the third size
// gives 2.
int TextSizeIndex() {
    const auto& sizes = Accessibility::TextSizes;
    return int(std::find(sizes.begin(), sizes.end(), Accessibility::TextSizePercent()) -
               sizes.begin());
}
}  // namespace

void UIStoredSettings::OnEnable() {
    if (textSizeDropdown) {
        textSizeDropdown->SetValueWithoutNotify(TextSizeIndex());
        textSizeDropdown->onValueChanged.AddListener([](int index) {
            const auto& sizes = Accessibility::TextSizes;
            // The clamp keeps the lookup inside the list: an index of -1 picks the first size.
            Accessibility::SetTextSizePercent(
                sizes[size_t(std::clamp(index, 0, int(sizes.size()) - 1))]);
        });
    }
    if (reducedMotionToggle) {
        reducedMotionToggle->SetIsOnWithoutNotify(Accessibility::ReducedMotion());
        reducedMotionToggle->onValueChanged.AddListener(
            [](bool on) { Accessibility::SetReducedMotion(on); });
    }
    if (fightOddsToggle) {
        fightOddsToggle->SetIsOnWithoutNotify(CardOdds::Enabled());
        fightOddsToggle->onValueChanged.AddListener([](bool on) { CardOdds::SetEnabled(on); });
    }
}

// OnEnable binds again on every showing, so without this one change would run several handlers.
void UIStoredSettings::OnDisable() {
    if (textSizeDropdown) textSizeDropdown->onValueChanged.RemoveAllListeners();
    if (reducedMotionToggle) reducedMotionToggle->onValueChanged.RemoveAllListeners();
    if (fightOddsToggle) fightOddsToggle->onValueChanged.RemoveAllListeners();
}

}  // namespace tarnel
