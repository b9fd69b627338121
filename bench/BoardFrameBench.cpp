// One headless frame of the board scene while a sequence runs on a card.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/GameBoot.h"
#include "board/Card.h"
#include "board/MapManager.h"
#include "combat/Pawn.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "player/TimeManager.h"

namespace {

// The game runs once for the whole program, as it does in a real process;
// every benchmark run measures frames of that same board.
struct HeadlessBoard {
    engine::NullRenderer renderer;
    engine::NullAudio audio;
    std::unique_ptr<engine::Engine> engine;

    HeadlessBoard() {
        using namespace tarnel;
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        const auto folder = std::filesystem::temp_directory_path() / "tarnel-bench";
        std::filesystem::remove_all(folder);
        engine::DataFolder::Set(folder);
        engine::Prefs::Get().Open(folder / "prefs.json");
        TimeManager::networkQueryEnabled = false;
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>(1.0 / 60.0),
                                                  renderer, audio);
        RegisterGameContent();
        BootGame();
        for (int i = 0; i < 600 && !(MapManager::Shown() && MapManager::Shown()->Hero); ++i)
            engine->Frame();
        for (int i = 0; i < 120; ++i) engine->Frame();  // let the board settle
        if (!MapManager::Shown()) return;
        engine::Node* card = MapManager::Shown()->GetCardAtPoint({0, 0})->GetNode();
        auto seq = engine::CreateSequence();
        seq->Append(engine::DoScale(card, 1.1f, 0.3f));
        seq->Join(engine::DoRotate(card, {0, 0, 10}, 0.3f));
        seq->Append(engine::DoScale(card, 1.0f, 0.3f));
        seq->SetLoops(-1);
    }
};

void BM_BoardFrame(benchmark::State& state) {
    static HeadlessBoard* board = new HeadlessBoard();  // kept to the end of the process
    if (!tarnel::MapManager::Shown()) {
        state.SkipWithError("the board did not load");
        return;
    }
    for (auto _ : state) board->engine->Frame();
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
