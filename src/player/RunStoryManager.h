#pragma once
// Tells the story of the current run from what the fights announce (blows,
// skill damage, kills), the pieces found and the layers reached, and keeps
// the history of runs in the data folder. A run begins when a board is
// entered with a living hero and ends at the hero's death, which moves it
// into the history at once. A quit mid-run records nothing yet: the run in
// progress is written with the record's saves and goes on at the next start.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/ModuleRegistry.h"
#include "player/RunHistoryFile.h"

namespace tarnel {

struct FightOutcome;
class Pawn;

class RunStoryManager : public engine::IModule {
  public:
    ~RunStoryManager() override;
    // Reads the history of the data folder.
    void OnCreate(const std::any& createParam) override;
    void OnDestroy() override;
    // The module from its creation to its destruction, as the registry holds
    // it: the board's fights tell it every outcome, without a search.
    static RunStoryManager* Running() { return _running; }

    // Opens a run at `layer` unless one is open already.
    void BeginRun(int32_t layer);
    void OnPieceFound(const RunPiece& piece);
    // What a fight on the shown board announces; simulated fights tell nothing.
    void Hear(const FightOutcome& outcome);
    // The run in progress; null between a death and the next start.
    const RunStory* CurrentRun() const;
    // Finished runs, newest first.
    const std::vector<RunStory>& Runs() const { return _history.runs; }
    // Writes the history when it changed since the last write; the game calls
    // it whenever it saves the record. A death writes at once.
    void SaveChanges();
    // For screenshots: `runs` are shown in place of the kept ones, and this
    // process writes no history from now on.
    void ShowSampleRuns(std::vector<RunStory> runs);

  private:
    static inline RunStoryManager* _running = nullptr;

    // The run in progress, opened at the record's layer when none is.
    RunStory& Current();
    void OnKill(const Pawn& killer, const Pawn& killed, bool bySkill);
    void EndRun(const KillingBlow& blow);

    std::optional<RunHistoryFile> _file;
    RunHistory _history;
    // The finished runs as the file lists them; shared with the queued writes.
    std::shared_ptr<const std::string> _runsText;
    bool _changed = false;
    bool _showingSamples = false;
    // The blow or skill damage about to land, and the last one that hit the hero.
    std::string _strikerName;
    bool _critical = false;
    std::optional<KillingBlow> _pendingBlow;
    std::optional<KillingBlow> _lastBlowOnHero;
};

}  // namespace tarnel
