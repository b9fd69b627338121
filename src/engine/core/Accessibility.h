#pragma once
// The player's text size and reduced-motion settings, kept in the prefs
// ("TextSize", "ReducedMotion") and cached here, because every text and
// every tween asks for them each frame.
#include <array>

namespace engine {

class Accessibility {
  public:
    static constexpr std::array<int, 3> TextSizes = {100, 125, 150};

    // Reads both settings from the prefs; an unknown stored size reads as 100.
    static void Load();

    static int TextSizePercent() { return State().textSize; }
    static float TextScale() { return State().textSize / 100.f; }
    // Takes the nearest offered size and stores it.
    static void SetTextSizePercent(int percent);

    static bool ReducedMotion() { return State().reducedMotion; }
    static void SetReducedMotion(bool on);
    // What reduced motion leaves of a shake, a punch or a slide: its time and
    // its reach are multiplied by this.
    static float MotionScale() { return State().reducedMotion ? kReducedMotion : 1.f; }
    // A scale a pulse swings to, brought nearer to 1 under reduced motion.
    static float PulseScale(float scale) { return 1 + (scale - 1) * MotionScale(); }

  private:
    static constexpr float kReducedMotion = 0.35f;
    struct Values {
        int textSize = 100;
        bool reducedMotion = false;
    };
    static Values& State();
};

}  // namespace engine
