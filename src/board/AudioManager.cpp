#include "board/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "board/SoundLibrary.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AssetService.h"
#include "player/GameDataManager.h"

namespace tarnel {

namespace {
// Pitches are played in steps of this size: each step is one more clip in
// the mixer, and a smaller step is not heard.
constexpr float kPitchStep = 0.05f;

bool SoundOn() {
    GameDataManager* data = GameDataManager::Loaded();
    return data && data->gameUserData()->sound_toggle;
}
}  // namespace

engine::Task<void> AudioManager::Init() {
    engine::Node* object = engine::SceneManager::Get().Active().CreateRoot("AudioObject");
    object->AddComponent<SoundSource>();
    _audioObject = object->Handle();
    clips.clear();
    _matching.clear();
    // The board waits one frame for the clips, not one per clip: every load
    // asked at once completes in the same frame, and a tagged location is
    // always a known one, so one load stands for them all. The samples are
    // made on first play, once per process.
    const std::vector<engine::AssetInfo> infos = engine::AssetService::Get().GetAssetInfos(kTag);
    if (infos.empty()) co_return;
    engine::AssetHandle wait = engine::AssetService::Get().LoadAssetAsync(infos.front().location);
    co_await wait;
    wait.Release();
    for (const engine::AssetInfo& info : infos)
        if (SoundLibrary::Get().Find(info.location)) clips.push_back(info.location);
}

void AudioManager::OnDestroy() {
    clips.clear();
    _matching.clear();
    if (engine::Node* object = _audioObject.Get()) object->Destroy();
    _audioObject = engine::NodeHandle();
}

SoundSource* AudioManager::Source() const {
    engine::Node* object = _audioObject.Get();
    return object ? object->GetComponent<SoundSource>() : nullptr;
}

std::vector<AudioManager::ClipNames>& AudioManager::Matching(const std::string& soundNamePrefix) {
    if (_matchedClips != clips.size()) {
        _matching.clear();
        _matchedClips = clips.size();
    }
    for (auto& [prefix, matching] : _matching)
        if (prefix == soundNamePrefix) return matching;
    std::vector<ClipNames> matching;
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].starts_with(soundNamePrefix)) matching.push_back({i, {}});
    return _matching.emplace_back(soundNamePrefix, std::move(matching)).second;
}

void AudioManager::PlaySound(const std::string& soundNamePrefix, bool pitchRandomizer) {
    if (!SoundOn()) return;
    try {
        std::vector<ClipNames>& matching = Matching(soundNamePrefix);
        if (matching.empty())
            throw std::runtime_error("no sound clip starts with " + soundNamePrefix);
        ClipNames& clip = matching[_pickRandom.Range(0, static_cast<int>(matching.size()))];
        const float pitch =
            pitchRandomizer ? _pickRandom.RangeInclusive(kMinPitch, kMaxPitch) : 1.f;
        if (SoundSource* source = Source()) source->pitch = pitch;
        if (engine::Engine* current = engine::Engine::Current())
            current->GetAudio().Play(ClipAtPitch(current->GetAudio(), clip, pitch));
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

const std::string& AudioManager::ClipAtPitch(engine::Audio& audio, ClipNames& clip, float pitch) {
    const float step = std::round(pitch / kPitchStep);
    const long key = std::lround(step);
    auto known = std::find_if(clip.atStep.begin(), clip.atStep.end(),
                              [key](const auto& named) { return named.first == key; });
    const float stepped = step * kPitchStep;
    const bool natural = std::abs(stepped - 1.f) < kPitchStep / 2;
    if (known == clip.atStep.end())
        known = clip.atStep.emplace(
            clip.atStep.end(), key,
            natural ? clips[clip.clip]
                    : clips[clip.clip] + "@" + std::to_string(std::lround(stepped * 100)));
    const std::string& name = known->second;
    if (!audio.HasClip(name)) {
        // An output that plays nothing needs no samples.
        static const std::vector<float> kNone;
        const auto& samples =
            audio.WantsSamples() ? SoundLibrary::Get().Samples(clips[clip.clip]) : kNone;
        audio.LoadClip(name, natural || samples.empty() ? samples : ChangePitch(samples, stepped),
                       SoundLibrary::Get().SampleRate());
    }
    return name;
}

}  // namespace tarnel
