#pragma once
// Sound output: clips are registered as mono float samples under a name and
// played by name; several may sound at once.
#include <string>
#include <vector>

namespace engine {

class Audio {
  public:
    virtual ~Audio() = default;
    virtual void LoadClip(const std::string& name, const std::vector<float>& samples,
                          int sampleRate) = 0;
    virtual bool HasClip(const std::string& name) const = 0;
    virtual void Play(const std::string& name, float volume = 1.0f) = 0;
    // Cuts every clip that is sounding now.
    virtual void StopAll() = 0;
};

// Headless: remembers clips and counts what would have played.
class NullAudio : public Audio {
  public:
    void LoadClip(const std::string& name, const std::vector<float>&, int) override {
        _clips.push_back(name);
    }
    bool HasClip(const std::string& name) const override;
    void Play(const std::string& name, float) override { played.push_back(name); }
    void StopAll() override { ++stops; }
    std::vector<std::string> played;
    int stops = 0;

  private:
    std::vector<std::string> _clips;
};

}  // namespace engine
