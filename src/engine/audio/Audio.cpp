/*
 * Play records a name whether or not it was loaded, dropping the oldest once the list is full.
 */
#include "engine/audio/Audio.h"

namespace engine {

bool NullAudio::HasClip(const std::string& name) const {
    return _clips.contains(name);
}

void NullAudio::Play(const std::string& name, float) {
    ++playCount;
    if (played.size() == kPlayedKept) played.pop_front();
    played.push_back(name);
}

}  // namespace engine
