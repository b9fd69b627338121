/*
 * Keeps the two settings in one static cache and writes each change through to the prefs at once.
 * Until Load runs, the getters answer with the defaults.
 */
#include "engine/core/Accessibility.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Prefs.h"

namespace engine {

namespace {
constexpr const char* kTextSizeKey = "TextSize";
constexpr const char* kReducedMotionKey = "ReducedMotion";

// 112 gives 100 and 113 gives 125; anything beyond the ends gives the end size, so 300 becomes
// 150.
int NearestTextSize(int percent) {
    int best = Accessibility::TextSizes.front();
    for (int size : Accessibility::TextSizes)
        if (std::abs(size - percent) < std::abs(best - percent)) best = size;
    return best;
}
}  // namespace

Accessibility::Values& Accessibility::State() {
    static Values values;
    return values;
}

void Accessibility::Load() {
    const int stored = Prefs::Get().GetInt(kTextSizeKey, 100);
    // Unlike the setter, this does not round: a stored 120 reads as 100, not 125.
    const bool offered = std::find(TextSizes.begin(), TextSizes.end(), stored) != TextSizes.end();
    State().textSize = offered ? stored : 100;
    State().reducedMotion = Prefs::Get().GetInt(kReducedMotionKey, 0) != 0;
}

void Accessibility::SetTextSizePercent(int percent) {
    State().textSize = NearestTextSize(percent);
    Prefs::Get().SetInt(kTextSizeKey, State().textSize);
}

void Accessibility::SetReducedMotion(bool on) {
    State().reducedMotion = on;
    Prefs::Get().SetInt(kReducedMotionKey, on ? 1 : 0);
}

}  // namespace engine
