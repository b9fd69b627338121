/*
 * Turns mono float samples into device-format bytes when a clip is loaded, so that playing one
 * only has to pick a channel and start it. LoadClip sends the samples through Convert, which
 * resamples and then changes the format, and wraps the bytes in a chunk that Play looks up by
 * name. The constructor decides _open once. Without a device no chunk is ever made, so Play
 * returns before it reaches the mixer.
 */
#include "engine/audio/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kMixChannels = 16;
constexpr int kFrequency = 48000;
constexpr int kBufferFrames = 1024;

// Linear interpolation; fine for synthesised effects.
std::vector<float> Resample(const std::vector<float>& in, int fromRate, int toRate) {
    if (fromRate == toRate) return in;
    size_t frames = size_t(std::llround(double(in.size()) * toRate / fromRate));
    std::vector<float> out(frames);
    double step = double(fromRate) / toRate;
    for (size_t i = 0; i < frames; ++i) {
        double pos = i * step;
        size_t j = std::min(size_t(pos), in.size() - 1);
        // At the end there is no next sample, so the last one is held: frame 217 of that example
        // lies at 99.68, and both j and k are 99.
        size_t k = std::min(j + 1, in.size() - 1);
        float t = float(pos - double(j));
        out[i] = in[j] + (in[k] - in[j]) * t;
    }
    return out;
}
}  // namespace

SdlAudio::SdlAudio() {
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        Log::Warning(std::string("No sound, the audio device did not open: ") + Mix_GetError());
        return;
    }
    // The device may run at another rate or channel count than was asked for, and Convert must
    // match what it really uses.
    _open = Mix_QuerySpec(&_frequency, &_format, &_channels) != 0;
    if (!_open) {
        Log::Warning(std::string("No sound, the audio format is unknown: ") + Mix_GetError());
        // _open stays false here, so the destructor would not close the device.
        Mix_CloseAudio();
        return;
    }
    Mix_AllocateChannels(kMixChannels);
}

SdlAudio::~SdlAudio() {
    if (!_open) return;
    // Channels stop first, then the chunks go, and the mixer closes last, since it must not read a
    // freed chunk.
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : _clips)
        if (clip.chunk) Mix_FreeChunk(clip.chunk);
    Mix_CloseAudio();
}

std::vector<uint8_t> SdlAudio::Convert(const std::vector<float>& samples, int sampleRate) const {
    std::vector<uint8_t> out;
    if (samples.empty() || sampleRate <= 0) return out;
    // SDL's stream resampler drops the last few hundred frames of a short
    // clip, so the rate is changed here and SDL only converts the format.
    std::vector<float> resampled = Resample(samples, sampleRate, _frequency);
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, 1, _frequency, _format, Uint8(_channels), _frequency);
    if (!stream) return out;
    int inBytes = int(resampled.size() * sizeof(float));
    if (SDL_AudioStreamPut(stream, resampled.data(), inBytes) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        out.resize(size_t(SDL_AudioStreamAvailable(stream)));
        int got = SDL_AudioStreamGet(stream, out.data(), int(out.size()));
        out.resize(size_t(std::max(got, 0)));
    }
    SDL_FreeAudioStream(stream);
    return out;
}

void SdlAudio::LoadClip(const std::string& name, const std::vector<float>& samples,
                        int sampleRate) {
    // The entry is made even when no device is open or the conversion fails, so HasClip still
    // answers true for the name.
    Clip& clip = _clips[name];
    if (clip.chunk) Mix_FreeChunk(clip.chunk);  // also stops channels still playing it
    clip = {};
    if (!_open) return;
    clip.bytes = Convert(samples, sampleRate);
    if (clip.bytes.empty()) {
        Log::Warning("Sound clip \"" + name + "\" is empty after conversion");
        return;
    }
    clip.chunk = Mix_QuickLoad_RAW(clip.bytes.data(), Uint32(clip.bytes.size()));
}

bool SdlAudio::HasClip(const std::string& name) const {
    return _clips.count(name) != 0;
}

size_t SdlAudio::ClipBytes(const std::string& name) const {
    auto it = _clips.find(name);
    return it == _clips.end() ? 0 : it->second.bytes.size();
}

void SdlAudio::Play(const std::string& name, float volume) {
    auto it = _clips.find(name);
    if (it == _clips.end() || !it->second.chunk) return;
    // Pick the channel first so its volume is set before the clip starts.
    int channel = Mix_GroupAvailable(-1);
    // With all 16 channels busy, the one that started longest ago is cut to make room.
    if (channel < 0) channel = Mix_GroupOldest(-1);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    // A volume of 0.5 becomes 64 of 128; values outside 0 to 1 are clamped.
    Mix_Volume(channel, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    Mix_PlayChannel(channel, it->second.chunk, 0);
}

void SdlAudio::StopAll() {
    if (_open) Mix_HaltChannel(-1);
}

}  // namespace engine
