#pragma once
// Plays the combat sounds: a random clip among those whose name starts with
// the prefix asked for, when the player's sound setting is on. The clips are
// the "Audio_Combat" assets, synthesised when first played.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/services/ModuleRegistry.h"

namespace engine {
class Audio;
}

namespace tarnel {

// The one sound source the clips play through.
class SoundSource : public engine::Component {
  public:
    float pitch = 1;
};

class AudioManager : public engine::IModule {
  public:
    static constexpr const char* kTag = "Audio_Combat";
    static constexpr float kMinPitch = 0.85f;
    static constexpr float kMaxPitch = 1.1f;

    void OnDestroy() override;

    // Makes the sound source and loads every clip of the tag, in order.
    engine::Task<void> Init();
    // A prefix without any clip is logged and plays nothing.
    void PlaySound(const std::string& soundNamePrefix, bool pitchRandomizer);

    // Names of the loaded clips.
    std::vector<std::string> clips;
    SoundSource* Source() const;

  private:
    // A clip and the names it goes by at each pitch step asked for so far.
    struct ClipNames {
        size_t clip;  // in `clips`
        std::vector<std::pair<long, std::string>> atStep;
    };
    // The clips a prefix picks from, found once per prefix and list of clips.
    std::vector<ClipNames>& Matching(const std::string& soundNamePrefix);
    // The clip as the engine knows it at the source's pitch, registered on first use.
    const std::string& ClipAtPitch(engine::Audio& audio, ClipNames& clip, float pitch);

    engine::NodeHandle _audioObject;
    engine::Random _pickRandom;
    // Every blow plays a sound: the search and the names are not made again.
    // Emptied whenever `clips` changes (Init adds to it while sounds play).
    std::vector<std::pair<std::string, std::vector<ClipNames>>> _matching;
    size_t _matchedClips = 0;
};

}  // namespace tarnel
