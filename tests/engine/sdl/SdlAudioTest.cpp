/*
 * Loads a generated tone into the SDL mixer's audio, checks its converted size against the format
 * the device really opened with, then counts the playing channels.
 */
#include "engine/audio/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include "engine/render/sdl/SdlSystem.h"

namespace engine {
namespace {

TEST(SdlAudio, ClipsAreConvertedToTheDeviceFormatAndPlay) {
    SdlSystem system({.video = false, .audio = true});
    ASSERT_TRUE(system.Ok());
    SdlAudio audio;
    if (!audio.DeviceOpen()) GTEST_SKIP() << "no audio device here";

    std::vector<float> tone(22050, 0.25f);  // half a second at 44.1 kHz
    audio.LoadClip("Tone", tone, 44100);
    EXPECT_TRUE(audio.HasClip("Tone"));
    EXPECT_FALSE(audio.HasClip("Other"));
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    // At 44100 Hz, stereo and 16 bits this is 0.5 * 44100 * 2 * 16 / 8 = 88200 bytes. The margin
    // of 2% leaves room for rounding in the conversion.
    double expected = 0.5 * frequency * channels * SDL_AUDIO_BITSIZE(format) / 8;
    EXPECT_NEAR(double(audio.ClipBytes("Tone")), expected, expected * 0.02);

    audio.Play("Tone", 0.5f);
    audio.Play("Tone", 1.0f);
    // An unknown name must take no channel, so the count below stays at two.
    audio.Play("Missing");
    EXPECT_EQ(Mix_Playing(-1), 2) << "two at once, on separate channels";

    audio.LoadClip("Tone", std::vector<float>(100, 0.f), 8000);  // replacing stops the old one
    EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
}  // namespace engine
