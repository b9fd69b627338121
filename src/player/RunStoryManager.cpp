/*
 * Assembles the run from a sequence of fight outcomes, holding state between them. A strike, and
 * perhaps a crit, sets up a hit; the hit or skill hit waits as a pending blow until damage gives
 * it a number; a kill then counts an enemy or ends the run. OnCreate has to come first, as it
 * loads the history that later events add to. Changes are only marked as they happen, and
 * SaveChanges queues them for the disk writer.
 */
#include "player/RunStoryManager.h"

#include "combat/FightOutcome.h"
#include "combat/Pawn.h"
#include "engine/core/DataFolder.h"
#include "engine/core/DiskWriter.h"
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

RunStoryManager::~RunStoryManager() {
    // The check keeps an older module, destroyed late, from clearing the pointer of a newer one.
    if (_running == this) _running = nullptr;
}

void RunStoryManager::OnCreate(const std::any&) {
    _running = this;
    _file.emplace(engine::DataFolder::Path() / std::string(RunHistoryFile::FileName));
    // A history written by an earlier sign-in of this process must have landed.
    engine::DiskWriter::Get().Wait();
    _history = _file->Load();
    _runsText = std::make_shared<const std::string>(RunHistoryFile::RunsText(_history.runs));
}

void RunStoryManager::OnDestroy() {
    if (_running == this) _running = nullptr;
    SaveChanges();
    // Landed before the process goes on to tear down what a write uses.
    engine::DiskWriter::Get().Wait();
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
    // This does nothing when a run is open. The record's layer is read again on each call, so
    // lastLayer catches up whenever something is recorded.
    BeginRun(RecordLayer());
    _history.current->ReachLayer(RecordLayer());
    return *_history.current;
}

void RunStoryManager::OnPieceFound(const RunPiece& piece) {
    Current().Found(piece);
    _changed = true;
}

void RunStoryManager::Hear(const FightOutcome& outcome) {
    switch (outcome.kind) {
        case FightOutcomeKind::Strike:
            _strikerName = outcome.actor->Name;
            // Cleared at each strike, so a crit must be announced after its strike and before the
            // hit that uses it.
            _critical = false;
            break;
        case FightOutcomeKind::Crit:
            _critical = true;
            break;
        case FightOutcomeKind::Hit:
            _pendingBlow = KillingBlow{_strikerName, 0, _critical, false};
            break;
        case FightOutcomeKind::SkillHit:
            _pendingBlow = KillingBlow{outcome.target ? outcome.target->Name : "", 0, false, true};
            break;
        case FightOutcomeKind::Damage: {
            // Here the actor is the pawn that lost health, while in a strike it is the one
            // attacking.
            const bool heroStruck = dynamic_cast<const Hero*>(outcome.actor) != nullptr;
            RunStory& story = Current();
            (heroStruck ? story.damageTaken : story.damageDealt) +=
                static_cast<int64_t>(outcome.lost);
            // The totals use `lost` and the blow uses `amount`: a blow of 50 on a hero with 20
            // health left adds 20 to damageTaken but is remembered as 50.
            if (heroStruck && _pendingBlow) {
                _lastBlowOnHero = *_pendingBlow;
                _lastBlowOnHero->damage = static_cast<int64_t>(outcome.amount);
            }
            // Dropped whoever was struck, so later damage without a blow of its own cannot pick up
            // this one.
            _pendingBlow.reset();
            _changed = true;
            break;
        }
        case FightOutcomeKind::Kill:
            OnKill(*outcome.actor, *outcome.target, outcome.bySkill);
            break;
        default:
            break;
    }
}

void RunStoryManager::OnKill(const Pawn& killer, const Pawn& killed, bool bySkill) {
    if (!dynamic_cast<const Hero*>(&killed)) {
        ++Current().enemiesDefeated;
        _changed = true;
        return;
    }
    // With no blow remembered, the damage stays 0. The name is taken from the killer, and a skill
    // named by either source counts.
    KillingBlow blow = _lastBlowOnHero.value_or(KillingBlow{});
    blow.enemyName = killer.Name;
    blow.bySkill = blow.bySkill || bySkill;
    EndRun(blow);
}

void RunStoryManager::EndRun(const KillingBlow& blow) {
    // A copy, because Current returns a reference into the optional that is reset below.
    RunStory story = Current();
    story.killingBlow = blow;
    story.endedAt = Now().ToString();
    _history.current.reset();
    _history.runs.insert(_history.runs.begin(), std::move(story));
    // With 20 runs kept, the insertion at the front makes 21 and the oldest falls off the back.
    if (_history.runs.size() > RunHistoryFile::MaxRuns)
        _history.runs.resize(RunHistoryFile::MaxRuns);
    // A new string replaces the old one, as a queued write may still be holding that.
    _runsText = std::make_shared<const std::string>(RunHistoryFile::RunsText(_history.runs));
    _lastBlowOnHero.reset();
    _changed = true;
    // A death is what the history is for: it does not wait for the next save.
    SaveChanges();
}

void RunStoryManager::SaveChanges() {
    if (_showingSamples || !_file) return;
    auto& writer = engine::DiskWriter::Get();
    const std::string key = _file->Path().string();
    // A failed write keeps the changes for the next save.
    if (writer.TakeOutcome(key) == false) _changed = true;
    if (!_changed) return;
    // The job captures copies and a shared text, so it uses nothing of this object, which may
    // change or be gone when it runs.
    writer.Queue(key, [file = *_file, current = _history.current, runs = _runsText] {
        return file.Write(current, *runs);
    });
    // Cleared on queueing, before the result is known; a failure sets it again at a later call.
    _changed = false;
}

void RunStoryManager::ShowSampleRuns(std::vector<RunStory> runs) {
    _showingSamples = true;
    _history.runs = std::move(runs);
}

}  // namespace tarnel
