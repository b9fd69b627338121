#pragma once
// The game's sounds, synthesised from the small recipes of content/sounds.json
// so the repository holds no recorded audio. Each recipe is a tagged asset
// location; its samples are made when asked for.
//
// File format: { "sample_rate": 22050, "sounds": [ recipe, ... ] }, a recipe:
//   { "tag": "Audio_Combat", "name": "coin_pickup_1", "waveform": "square",
//     "duration": 0.18, "volume": 0.4,
//     "envelope": { "attack": 0.005, "decay": 0.05, "sustain": 0.6, "release": 0.08 },
//     "pitch": { "start": 988, "end": 1318 }, "steps": [1, 1.335] }
// Waveforms: "sine", "square", "triangle", "saw", "noise". The pitch sweeps
// exponentially from start to end over the clip; "steps" (optional) splits
// the clip into equal parts played at those multiples of the swept pitch.
// The envelope's attack, decay and release are seconds, sustain a level.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

struct SoundRecipe {
    enum class Waveform { Sine, Square, Triangle, Saw, Noise };

    std::string tag;
    std::string name;
    Waveform waveform = Waveform::Sine;
    float duration = 0.2f;
    float volume = 0.5f;
    float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.05f;
    float startHz = 440, endHz = 440;
    std::vector<float> steps;
};

// Mono samples in [-1, 1] at `sampleRate`.
std::vector<float> Synthesize(const SoundRecipe& recipe, int sampleRate);
// Plays the samples `pitch` times faster (and higher).
std::vector<float> ChangePitch(const std::vector<float>& samples, float pitch);

class SoundLibrary {
  public:
    static SoundLibrary& Get();

    // Reads DataFolder::ContentPath() / "sounds.json" and registers every
    // recipe's name as a location of its tag; false, with an error line,
    // when the file is missing or wrong. The text loaded last is not parsed
    // again, only its tags registered.
    bool Load();
    bool LoadFromJson(std::string_view text, const std::string& source = "sounds.json");

    int SampleRate() const { return _sampleRate; }
    const SoundRecipe* Find(const std::string& name) const;
    // The recipe's samples, synthesised on first use and kept for the
    // process; empty for an unknown name. Main thread only.
    const std::vector<float>& Samples(const std::string& name);
    const std::vector<SoundRecipe>& Recipes() const { return _recipes; }

  private:
    void RegisterTags() const;

    int _sampleRate = 22050;
    std::vector<SoundRecipe> _recipes;
    std::map<std::string, std::vector<float>> _samples;
    std::string _loadedText;  // what Load() last read and parsed
};

}  // namespace tarnel
