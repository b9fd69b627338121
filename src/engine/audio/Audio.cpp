#include "engine/audio/Audio.h"

#include <algorithm>

namespace engine {

bool NullAudio::HasClip(const std::string& name) const {
    return std::find(_clips.begin(), _clips.end(), name) != _clips.end();
}

}  // namespace engine
