#pragma once
// Sound output: clips are registered as mono float samples under a name and
// played by name; several may sound at once.
#include <deque>
#include <string>
#include <unordered_set>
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
    // False for an output that only counts what plays: its clips need no samples.
    virtual bool WantsSamples() const { return true; }
};

// Headless: remembers clips and what would have played: the last
// kPlayedKept names (a soak plays millions) and the count of all.
class NullAudio : public Audio {
  public:
    static constexpr size_t kPlayedKept = 256;

    void LoadClip(const std::string& name, const std::vector<float>&, int) override {
        _clips.insert(name);
    }
    bool HasClip(const std::string& name) const override;
    void Play(const std::string& name, float) override;
    void StopAll() override { ++stops; }
    bool WantsSamples() const override { return false; }
    std::deque<std::string> played;
    long long playCount = 0;
    int stops = 0;

  private:
    // Asked before every sound played.
    std::unordered_set<std::string> _clips;
};

}  // namespace engine
