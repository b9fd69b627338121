/*
 * Checks how sound recipes are read from JSON: which values may be left out, and what happens to a
 * library when a later file is wrong. Both tests start from the same good text; the second then
 * loads broken texts over it and expects one logged error and an unchanged library.
 */
#include "board/SoundLibrary.h"

#include <string>

#include <gtest/gtest.h>

#include "../player/ConfigTables.h"

namespace tarnel {
namespace {

using testing::LogLines;

// The first recipe sets most of the optional fields and the second only the required ones, so
// between them they show both given values and defaults.
constexpr const char* kGood = R"({"sample_rate": 8000, "sounds": [
    {"tag": "SoundTest_Hits", "name": "hit", "waveform": "noise", "duration": 0.5,
     "envelope": {"attack": 0.01, "release": 0.2}, "pitch": {"start": 220}, "steps": [1, 1.5]},
    {"tag": "SoundTest_Clicks", "name": "click", "waveform": "sine"}]})";

TEST(SoundLibrary, ReadsEachRecipeWithItsDefaults) {
    LogLines log;
    SoundLibrary library;
    ASSERT_TRUE(library.LoadFromJson(kGood));
    // Fields left out are not errors: the second recipe loads with its defaults and without a log
    // line.
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(library.SampleRate(), 8000);
    ASSERT_EQ(library.Recipes().size(), 2u);
    const SoundRecipe& hit = *library.Find("hit");
    EXPECT_EQ(hit.tag, "SoundTest_Hits");
    EXPECT_EQ(hit.waveform, SoundRecipe::Waveform::Noise);
    EXPECT_EQ(hit.duration, 0.5f);
    // The text gives neither a volume nor a decay for this sound, so 0.5 and 0.05 are defaults,
    // here beside an attack and release that were given.
    EXPECT_EQ(hit.volume, 0.5f);
    EXPECT_EQ(hit.attack, 0.01f);
    EXPECT_EQ(hit.decay, 0.05f);
    EXPECT_EQ(hit.release, 0.2f);
    EXPECT_EQ(hit.startHz, 220.f);
    EXPECT_EQ(hit.endHz, 220.f);  // the end pitch defaults to the start
    EXPECT_EQ(hit.steps, (std::vector<float>{1.f, 1.5f}));
    const SoundRecipe& click = *library.Find("click");
    EXPECT_EQ(click.startHz, 440.f);
    EXPECT_TRUE(click.steps.empty());
}

// The texts go from broken JSON through wrong containers to single fields of a wrong type. The
// last has a valid but empty sound list and a bad sample rate: a loader that stored the sounds
// before it had checked the rest would lose both recipes there.
TEST(SoundLibrary, AWrongFileIsOneErrorLineAndKeepsTheRecipesItHad) {
    const char* wrong[] = {
        "{\"sounds\": [",
        "[]",
        R"({"sample_rate": 8000})",
        R"({"sounds": {"a": {"tag": "T", "name": "n", "waveform": "sine"}}})",
        R"({"sounds": [5]})",
        R"({"sounds": [{"name": "n", "waveform": "sine"}]})",
        R"({"sounds": [{"tag": "T", "name": 3, "waveform": "sine"}]})",
        R"({"sounds": [{"tag": "T", "name": "n", "waveform": "organ"}]})",
        R"({"sounds": [{"tag": "T", "name": "n", "waveform": "sine", "duration": "long"}]})",
        R"({"sounds": [{"tag": "T", "name": "n", "waveform": "sine", "envelope": [1]}]})",
        R"({"sounds": [{"tag": "T", "name": "n", "waveform": "sine", "pitch": {"end": null}}]})",
        R"({"sounds": [{"tag": "T", "name": "n", "waveform": "sine", "steps": [1, "x"]}]})",
        R"({"sounds": [], "sample_rate": "fast"})",
    };
    for (const char* text : wrong) {
        SoundLibrary library;
        ASSERT_TRUE(library.LoadFromJson(kGood));
        // The log is opened after the good load, so it counts only what the wrong text reports.
        LogLines log;
        EXPECT_FALSE(library.LoadFromJson(text, "mine.json")) << text;
        // This must stop the test on failure, because the next check reads errors[0].
        ASSERT_EQ(log.errors.size(), 1u) << text;
        EXPECT_NE(log.errors[0].find("Bad sounds file mine.json: "), std::string::npos)
            << log.errors[0];
        EXPECT_EQ(library.Recipes().size(), 2u) << text;
        EXPECT_EQ(library.SampleRate(), 8000) << text;
    }
}

}  // namespace
}  // namespace tarnel
