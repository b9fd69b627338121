/*
 * Checks the text size and reduced motion settings, which are kept in static state and stored
 * through Prefs. Each test opens its own preferences file in a temporary folder, changes settings
 * or stored values, and calls Accessibility::Load to read them back.
 */
#include "engine/core/Accessibility.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "engine/core/Prefs.h"

namespace engine {
namespace {

class AccessibilityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder);
        Prefs::Get().Open(folder / "prefs.json");
    }
    // The settings and Prefs outlive the fixture, so they go back to their defaults here or the
    // next test would inherit them. Prefs is pointed away from the file before its folder is
    // deleted.
    void TearDown() override {
        Accessibility::SetTextSizePercent(100);
        Accessibility::SetReducedMotion(false);
        Prefs::Get().Open({});
        std::filesystem::remove_all(folder);
    }
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                         ("tarnel-access-" + std::to_string(::getpid()));
};

TEST_F(AccessibilityTest, SettingsSurviveARestartAndOnlyOfferedSizesAreTaken) {
    Accessibility::SetTextSizePercent(150);
    Accessibility::SetReducedMotion(true);
    Prefs::Get().Open(folder / "prefs.json");  // as the next start reads them
    Accessibility::Load();
    EXPECT_EQ(Accessibility::TextSizePercent(), 150);
    EXPECT_FLOAT_EQ(Accessibility::TextScale(), 1.5f);
    EXPECT_TRUE(Accessibility::ReducedMotion());
    EXPECT_LT(Accessibility::MotionScale(), 1.f);
    // Pulses come nearer to 1 from both sides.
    EXPECT_GT(Accessibility::PulseScale(1.5f), 1.f);
    EXPECT_LT(Accessibility::PulseScale(1.5f), 1.5f);
    EXPECT_GT(Accessibility::PulseScale(0.9f), 0.9f);
    EXPECT_LT(Accessibility::PulseScale(0.9f), 1.f);

    // A request goes to the nearest offered size: 130 is 5 from 125, and 140 is 10 from 150 but 15
    // from 125. Requests outside the range end at 100 or 150.
    const std::pair<int, int> requests[] = {{130, 125}, {140, 150}, {10, 100}, {400, 150}};
    for (auto [asked, taken] : requests) {
        Accessibility::SetTextSizePercent(asked);
        EXPECT_EQ(Accessibility::TextSizePercent(), taken) << asked;
    }
}

// Loading is stricter than setting: 130 passed to the setter becomes 125, but 130 found in storage
// falls back to 100. A text value counts as unusable too, even when it spells an offered size.
TEST_F(AccessibilityTest, AStoredSizeThatIsNotOfferedReadsAsNormal) {
    for (int stored : {0, -125, 130, 1000}) {
        Prefs::Get().SetInt("TextSize", stored);
        Accessibility::Load();
        EXPECT_EQ(Accessibility::TextSizePercent(), 100) << stored;
    }
    Prefs::Get().SetString("TextSize", "150");
    Accessibility::Load();
    EXPECT_EQ(Accessibility::TextSizePercent(), 100);
}

}  // namespace
}  // namespace engine
