#pragma once
// SDL_mixer sound output: each clip is converted once to the device's format
// and mixed on one of 16 channels. When the device cannot open, clips are
// only remembered and nothing sounds, as with NullAudio.
#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class SdlAudio : public Audio {
  public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void LoadClip(const std::string& name, const std::vector<float>& samples,
                  int sampleRate) override;
    bool HasClip(const std::string& name) const override;
    void Play(const std::string& name, float volume = 1.0f) override;
    void StopAll() override;

    bool DeviceOpen() const { return _open; }
    // Converted length of a clip in bytes; 0 when unknown or silent.
    size_t ClipBytes(const std::string& name) const;

  private:
    struct Clip {
        std::vector<uint8_t> bytes;  // the chunk points into this buffer
        Mix_Chunk* chunk = nullptr;
    };
    std::vector<uint8_t> Convert(const std::vector<float>& samples, int sampleRate) const;

    bool _open = false;
    int _frequency = 0, _channels = 0;
    Uint16 _format = 0;
    std::unordered_map<std::string, Clip> _clips;
};

}  // namespace engine
