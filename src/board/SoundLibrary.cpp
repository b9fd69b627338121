/*
 * Turns sound recipes from a JSON file into sample arrays. Load reads the file, LoadFromJson
 * checks and swaps in the recipes, and RegisterTags announces their names to the asset service.
 * Samples synthesizes a sound when it is first asked for and keeps it until other recipes are
 * loaded. Recipes, sample rate and cached samples belong together, so they are replaced together.
 */
#include "board/SoundLibrary.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/DataFolder.h"
#include "engine/core/JsonDocument.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/AssetService.h"

namespace tarnel {

namespace {
SoundRecipe::Waveform WaveformFromName(const std::string& name) {
    using W = SoundRecipe::Waveform;
    if (name == "sine") return W::Sine;
    if (name == "square") return W::Square;
    if (name == "triangle") return W::Triangle;
    if (name == "saw") return W::Saw;
    if (name == "noise") return W::Noise;
    // Caught in LoadFromJson, so one misspelt waveform refuses the whole file.
    throw std::runtime_error("unknown waveform " + name);
}

using engine::JsonValue;

// The members a recipe reads are checked as they are read: a recipe is read
// whole or the file is refused.
[[noreturn]] void Wrong(std::string_view key, const char* expected) {
    throw std::runtime_error("\"" + std::string(key) + "\" must be " + expected);
}

std::string String(const JsonValue& object, std::string_view key) {
    const JsonValue* value = object.Find(key);
    if (!value || !value->IsString()) Wrong(key, "a string");
    return std::string(value->String());
}

// A missing member takes the fallback, but one of the wrong type throws, so a mistake is not
// hidden behind a default.
float NumberOr(const JsonValue& object, std::string_view key, float fallback) {
    const JsonValue* value = object.Find(key);
    if (!value) return fallback;
    if (!value->IsNumber()) Wrong(key, "a number");
    return static_cast<float>(value->Number());
}

SoundRecipe ReadRecipe(const JsonValue& j) {
    if (!j.IsObject()) throw std::runtime_error("a recipe must be an object");
    SoundRecipe r;
    r.tag = String(j, "tag");
    r.name = String(j, "name");
    r.waveform = WaveformFromName(String(j, "waveform"));
    r.duration = NumberOr(j, "duration", r.duration);
    r.volume = NumberOr(j, "volume", r.volume);
    if (const JsonValue* env = j.Find("envelope")) {
        if (!env->IsObject()) Wrong("envelope", "an object");
        r.attack = NumberOr(*env, "attack", r.attack);
        r.decay = NumberOr(*env, "decay", r.decay);
        r.sustain = NumberOr(*env, "sustain", r.sustain);
        r.release = NumberOr(*env, "release", r.release);
    }
    if (const JsonValue* pitch = j.Find("pitch")) {
        if (!pitch->IsObject()) Wrong("pitch", "an object");
        r.startHz = NumberOr(*pitch, "start", r.startHz);
        // Falls back to the start just read, not to the default end: a pitch with only a start of
        // 440 stays at 440.
        r.endHz = NumberOr(*pitch, "end", r.startHz);
    }
    if (const JsonValue* steps = j.Find("steps")) {
        if (!steps->IsArray()) Wrong("steps", "an array of numbers");
        for (const JsonValue& step : *steps) {
            if (!step.IsNumber()) Wrong("steps", "an array of numbers");
            r.steps.push_back(static_cast<float>(step.Number()));
        }
    }
    return r;
}

// FNV-1a: unlike std::hash, the same on every standard library.
uint64_t NameHash(const std::string& name) {
    uint64_t hash = 0xcbf29ce484222325u;
    // Unsigned, or bytes above 127 would be sign-extended where char is signed and hash
    // differently there.
    for (unsigned char c : name) hash = (hash ^ c) * 0x100000001b3u;
    return hash;
}

// Loudness at `t` seconds: up to 1, down to the sustain level, level, then out to 0. With attack
// 0.1, decay 0.1, sustain 0.5, release 0.2 and duration 1, it is 0.5 at 0.05, 0.75 at 0.15, 0.5 at
// 0.5 and 0.25 at 0.9. A zero attack or decay skips its branch, so neither divides by zero.
float Envelope(const SoundRecipe& r, float t) {
    if (t < r.attack) return t / r.attack;
    if (t < r.attack + r.decay) return 1 - (1 - r.sustain) * (t - r.attack) / r.decay;
    const float releaseStart = r.duration - r.release;
    if (t < releaseStart) return r.sustain;
    return r.sustain * std::max(0.f, (r.duration - t) / r.release);
}

float Oscillator(SoundRecipe::Waveform waveform, double phase, engine::Random& noise) {
    using W = SoundRecipe::Waveform;
    // The phase counts whole cycles, not radians, so its fraction is the place within one cycle.
    // The triangle runs -1, 0, 1, 0 at 0, 0.25, 0.5 and 0.75. Noise ignores the phase and draws a
    // new value per sample.
    const double frac = phase - std::floor(phase);
    switch (waveform) {
        case W::Sine:
            return static_cast<float>(std::sin(2 * std::numbers::pi * frac));
        case W::Square:
            return frac < 0.5 ? 1.f : -1.f;
        case W::Triangle:
            return static_cast<float>(frac < 0.5 ? 4 * frac - 1 : 3 - 4 * frac);
        case W::Saw:
            return static_cast<float>(2 * frac - 1);
        case W::Noise:
            return noise.RangeInclusive(-1, 1);
    }
    return 0;
}
}  // namespace

std::vector<float> Synthesize(const SoundRecipe& recipe, int sampleRate) {
    // A zero or negative duration gives no samples, so the division by it below is never reached.
    // Half a second at 22050 gives 11025.
    const size_t count = static_cast<size_t>(std::max(0.f, recipe.duration) * sampleRate);
    std::vector<float> samples(count);
    // Noise is part of the recipe, so the same recipe always sounds the same.
    engine::Random noise(NameHash(recipe.name));
    const double ratio = recipe.endHz / std::max(1e-3f, recipe.startHz);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        const float progress = t / recipe.duration;
        // Glides by equal ratios, which the ear hears as even: from 200 to 800 Hz the ratio is 4,
        // and halfway the pitch is 400, not 500.
        double hz = recipe.startHz * std::pow(ratio, progress);
        if (!recipe.steps.empty()) {
            // Steps share the duration equally and multiply the glide. With three steps, progress
            // 0.5 gives 1.5, so index 1; the minimum keeps rounding near the end inside the list.
            const size_t step = std::min(recipe.steps.size() - 1,
                                         static_cast<size_t>(progress * recipe.steps.size()));
            hz *= recipe.steps[step];
        }
        // Summed sample by sample, so the wave stays continuous when the frequency changes;
        // frequency times time would jump at each step.
        phase += hz / sampleRate;
        samples[i] =
            recipe.volume * Envelope(recipe, t) * Oscillator(recipe.waveform, phase, noise);
    }
    return samples;
}

// Resamples by reading `pitch` places further per output sample, so length changes with pitch: at
// 2, 1000 samples become 500. At 1.5, output 1 reads position 1.5, midway between samples 1 and 2.
// A pitch of zero or less returns the samples unchanged.
std::vector<float> ChangePitch(const std::vector<float>& samples, float pitch) {
    if (samples.empty() || pitch <= 0) return samples;
    const size_t count = static_cast<size_t>(samples.size() / pitch);
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) {
        const double pos = i * static_cast<double>(pitch);
        const size_t j = std::min(static_cast<size_t>(pos), samples.size() - 1);
        // Past the last sample there is no neighbour, so the last value is held.
        const size_t k = std::min(j + 1, samples.size() - 1);
        const float t = static_cast<float>(pos - static_cast<double>(j));
        out[i] = samples[j] + (samples[k] - samples[j]) * t;
    }
    return out;
}

SoundLibrary& SoundLibrary::Get() {
    static SoundLibrary library;
    return library;
}

bool SoundLibrary::Load() {
    const auto path = engine::AssetService::Get().ContentFile("sounds.json");
    std::string text;
    if (!path || !engine::ReadFile(*path, text)) {
        engine::Log::Error("Can not read the sounds file sounds.json");
        return false;
    }
    // Unchanged text keeps the recipes and the samples already made; only the tags are registered
    // again.
    if (!_loadedText.empty() && text == _loadedText) {
        RegisterTags();
        return true;
    }
    if (!LoadFromJson(text, path->string())) return false;
    // Set after LoadFromJson, which clears it.
    _loadedText = std::move(text);
    return true;
}

bool SoundLibrary::LoadFromJson(std::string_view text, const std::string& source) {
    // Cleared even if the load then fails. Otherwise, after recipes came from another source, Load
    // could take an unchanged file for the one in use.
    _loadedText.clear();
    try {
        const auto doc = engine::JsonDocument::Parse(text);
        if (!doc || !doc->Root().IsObject()) throw std::runtime_error("not a JSON object");
        const JsonValue& j = doc->Root();
        const JsonValue* sounds = j.Find("sounds");
        if (!sounds || !sounds->IsArray()) Wrong("sounds", "an array of recipes");
        // Filled aside and moved in after the last check, so a bad file leaves the previous
        // recipes, rate and samples working.
        std::vector<SoundRecipe> recipes;
        for (const JsonValue& entry : *sounds) recipes.push_back(ReadRecipe(entry));
        const JsonValue* rate = j.Find("sample_rate");
        if (rate && !rate->IsNumber()) Wrong("sample_rate", "a number");
        _sampleRate = rate ? static_cast<int>(rate->Number()) : 22050;
        _recipes = std::move(recipes);
        _samples.clear();  // made from the recipes that were replaced
    } catch (const std::exception& e) {
        engine::Log::Error("Bad sounds file " + source + ": " + e.what());
        return false;
    }
    RegisterTags();
    return true;
}

void SoundLibrary::RegisterTags() const {
    for (const SoundRecipe& r : _recipes) engine::AssetService::Get().RegisterTag(r.tag, r.name);
}

// The first recipe of that name wins. The pointer leads into `_recipes`, so it must not be kept
// across a load.
const SoundRecipe* SoundLibrary::Find(const std::string& name) const {
    auto it = std::find_if(_recipes.begin(), _recipes.end(),
                           [&](const SoundRecipe& r) { return r.name == name; });
    return it == _recipes.end() ? nullptr : &*it;
}

// An unknown name gives a shared empty array and is not cached, so it can be found after a later
// load. A load clears the cache: do not hold the reference across one.
const std::vector<float>& SoundLibrary::Samples(const std::string& name) {
    static const std::vector<float> kNone;
    if (auto made = _samples.find(name); made != _samples.end()) return made->second;
    const SoundRecipe* recipe = Find(name);
    if (!recipe) return kNone;
    return _samples[name] = Synthesize(*recipe, _sampleRate);
}

}  // namespace tarnel
