#include "engine/audio/Audio.h"

#include <algorithm>

namespace engine {

bool NullAudio::HasClip(const std::string& name) const {
    return std::find(_clips.begin(), _clips.end(), name) != _clips.end();
}

void NullAudio::Play(const std::string& name, float) {
    ++playCount;
    if (played.size() == kPlayedKept) played.pop_front();
    played.push_back(name);
}

}  // namespace engine
