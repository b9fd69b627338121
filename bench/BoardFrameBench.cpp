// One headless frame of the board scene while a sequence runs on a card.
#include <benchmark/benchmark.h>

#include "app/GameBoot.h"
#include "board/AnimationManager.h"
#include "board/Card.h"
#include "board/MapInitializerManager.h"
#include "board/MapManager.h"
#include "board/MovementManager.h"
#include "combat/CombatDataManager.h"
#include "combat/Pawn.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/tween/Tweens.h"

namespace {

void BM_BoardFrame(benchmark::State& state) {
    using namespace tarnel;
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::NullRenderer renderer;
    engine::NullAudio audio;
    engine::Engine engine(std::make_unique<engine::ManualClock>(1.0 / 60.0), renderer, audio);
    RegisterGameContent();
    RunConfiguration();
    engine::ModuleRegistry::CreateModule<CombatDataManager>()->LoadData();
    engine::SceneManager::Get().LoadScene("Card_Main");
    engine::ModuleRegistry::CreateModule<MapInitializerManager>();
    engine::ModuleRegistry::CreateModule<MovementManager>();
    engine::ModuleRegistry::CreateModule<AnimationManager>();
    MapManager* map = MapManager::Instance;
    map->Hero = std::make_shared<Hero>();
    engine::ModuleRegistry::GetInstance<MapInitializerManager>()->InitializeMap(map->Hero, 2);
    engine.Frame();
    engine::Node* card = map->GetCardAtPoint({0, 0})->GetNode();
    auto seq = engine::CreateSequence();
    seq->Append(engine::DoScale(card, 1.1f, 0.3f));
    seq->Append(engine::DoScale(card, 1.0f, 0.3f));
    seq->Join(engine::DoRotate(card, {0, 0, 10}, 0.3f));
    seq->SetLoops(-1);
    for (auto _ : state) engine.Frame();
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
