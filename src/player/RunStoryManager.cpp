#include "player/RunStoryManager.h"

#include "engine/core/DataFolder.h"
#include "flow/CombatEventDefine.h"
#include "player/GameDataManager.h"
#include "player/TimeManager.h"

namespace tarnel {

namespace {
int32_t RecordLayer() {
    GameUserData* record = GameDataManager::LiveRecord();
    return record ? record->enemy_level : 1;
}

engine::DateTime Now() {
    TimeManager* time = TimeManager::Instance();
    return time ? time->GetCurrentTime() : engine::DateTime::Now();
}
}  // namespace

void RunStoryManager::OnCreate(const std::any&) {
    _file.emplace(engine::DataFolder::Path() / std::string(RunHistoryFile::FileName));
    _history = _file->Load();
    const auto handle = [this](const engine::IEventMessage& message) {
        OnHandleEventMessage(message);
    };
    _eventGroup.AddListener<CombatEventDefine::CriticalRoll>(handle);
    _eventGroup.AddListener<CombatEventDefine::Damage>(handle);
    _eventGroup.AddListener<CombatEventDefine::Kill>(handle);
}

void RunStoryManager::OnDestroy() {
    _eventGroup.RemoveAllListener();
    SaveChanges();
}

void RunStoryManager::BeginRun(int32_t layer) {
    if (_history.current) return;
    RunStory story;
    story.firstLayer = story.lastLayer = layer;
    _history.current = story;
    _changed = true;
}

const RunStory* RunStoryManager::CurrentRun() const {
    return _history.current ? &*_history.current : nullptr;
}

RunStory& RunStoryManager::Current() {
    BeginRun(RecordLayer());
    _history.current->ReachLayer(RecordLayer());
    return *_history.current;
}

void RunStoryManager::OnPieceFound(const RunPiece& piece) {
    Current().Found(piece);
    _changed = true;
}

void RunStoryManager::OnHandleEventMessage(const engine::IEventMessage& message) {
    using Define = CombatEventDefine;
    if (auto* roll = dynamic_cast<const Define::CriticalRoll*>(&message)) {
        _lastRollCritical = roll->critical;
        return;
    }
    if (auto* damage = dynamic_cast<const Define::Damage*>(&message)) {
        RunStory& story = Current();
        const auto lost = static_cast<int64_t>(damage->healthLost);
        (damage->heroStruck ? story.damageTaken : story.damageDealt) += lost;
        if (damage->heroStruck)
            _lastBlowOnHero = KillingBlow{damage->strikerName, static_cast<int64_t>(damage->damage),
                                          !damage->bySkill && _lastRollCritical, damage->bySkill};
        _changed = true;
        return;
    }
    if (auto* kill = dynamic_cast<const Define::Kill*>(&message)) {
        if (!kill->heroKilled) {
            ++Current().enemiesDefeated;
            _changed = true;
            return;
        }
        KillingBlow blow = _lastBlowOnHero.value_or(KillingBlow{});
        blow.enemyName = kill->killerName;
        blow.bySkill = blow.bySkill || kill->bySkill;
        EndRun(blow);
    }
}

void RunStoryManager::EndRun(const KillingBlow& blow) {
    RunStory story = Current();
    story.killingBlow = blow;
    story.endedAt = Now().ToString();
    _history.current.reset();
    _history.runs.insert(_history.runs.begin(), std::move(story));
    if (_history.runs.size() > RunHistoryFile::MaxRuns)
        _history.runs.resize(RunHistoryFile::MaxRuns);
    _lastBlowOnHero.reset();
    _changed = true;
    // A death is what the history is for: it does not wait for the next save.
    SaveChanges();
}

void RunStoryManager::SaveChanges() {
    if (!_changed || _showingSamples || !_file) return;
    // A failed write keeps the changes for the next save.
    if (_file->Write(_history)) _changed = false;
}

void RunStoryManager::ShowSampleRuns(std::vector<RunStory> runs) {
    _showingSamples = true;
    _history.runs = std::move(runs);
}

}  // namespace tarnel
