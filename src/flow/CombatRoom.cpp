/*
 * Builds the combat room in steps, runs a short start timer, and takes everything down again.
 * LoadRoom is a coroutine that creates the modules, loads the user data, fills the board and opens
 * the window; once it reaches Ready, UpdateRoom advances the timer and NextUpdate tells when the
 * next update is due. DestroyRoom may run while LoadRoom is suspended, and the two meet through
 * _destroyed.
 */
#include "flow/CombatRoom.h"

#include "player/TimeManager.h"

#include "player/GameDataManager.h"
#include "player/RunStoryManager.h"

#include "board/AnimationManager.h"
#include "board/AudioManager.h"
#include "board/BoardScene.h"
#include "board/EffectManager.h"
#include "board/MapInitializerManager.h"
#include "board/MapManager.h"
#include "board/MovementManager.h"
#include "combat/CombatDataManager.h"
#include "combat/CombatManager.h"
#include "combat/Pawn.h"
#include "combat/skills/SkillManager.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/services/WindowManager.h"
#include "ui/UICombatWindow.h"

namespace tarnel {

namespace {
// A board entered with a living hero goes on with the open run or starts one;
// a hero still dead from an earlier session has ended its run already.
void BeginStoryOfRun(const Hero& hero) {
    // A run begins only with a story manager, a live record and a living hero; if one is absent
    // nothing happens.
    auto* story = engine::ModuleRegistry::TryGetInstance<RunStoryManager>();
    GameUserData* record = GameDataManager::LiveRecord();
    if (story && record && hero.IsAlive()) story->BeginRun(record->enemy_level);
}
}  // namespace

CombatRoom::CombatRoom() : _startWaitTimer(engine::FrameTimer::CreateOnceTimer(1.0f)) {}

// Members are read after each wait, so the room object must outlive this task even when
// DestroyRoom has been called.
engine::Task<void> CombatRoom::LoadRoom() {
    using engine::ModuleRegistry;
    _roomRoot = engine::SceneManager::Get().Active().CreateRoot("CombatRoom")->Handle();
    ModuleRegistry::CreateModule<MapInitializerManager>();
    ModuleRegistry::CreateModule<MovementManager>();
    ModuleRegistry::CreateModule<SkillManager>();
    ModuleRegistry::CreateModule<AnimationManager>();
    auto* audio = ModuleRegistry::CreateModule<AudioManager>();
    ModuleRegistry::CreateModule<EffectManager>();
    co_await audio->Init();
    // Checked after each wait: going on would create modules and a window that DestroyRoom has
    // already finished clearing.
    if (_destroyed) co_return;
    ModuleRegistry::CreateModule<CombatManager>();
    ModuleRegistry::CreateModule<CombatDataManager>()->LoadData();
    if (auto* data = ModuleRegistry::GetInstance<GameDataManager>())
        co_await data->LoadGameUserData();
    if (_destroyed) co_return;
    _entitySpawner = engine::ObjectPool::CreateSpawner("DefaultPackage");
    MapManager* map = BoardOf(engine::SceneManager::Get().Active());
    // Throwing here leaves the room short of Ready, so the start timer does not run.
    if (!map) throw std::runtime_error("the board scene has no MapManager");
    map->Hero = std::make_shared<Hero>();
    ModuleRegistry::GetInstance<MapInitializerManager>()->InitializeMap(*map, map->Hero, 2);
    BeginStoryOfRun(*map->Hero);
    co_await engine::WindowManager::Get().OpenWindowAsync<UICombatWindow>("UICombat",
                                                                          map->Handle());
    if (_destroyed) co_return;
    // The offline reward needs to know whether the time came from the network.
    co_await engine::WaitUntil{[] {
        TimeManager* time = TimeManager::Instance();
        return !time || time->IsSettled();
    }};
    if (_destroyed) co_return;
    // The board takes no input until the offline reward has been handled.
    if (auto* data = ModuleRegistry::GetInstance<GameDataManager>()) data->OnOfflineReward();
    // Set last, so the start timer counts only from the point where loading and the offline reward
    // are done.
    _steps = ESteps::Ready;
}

void CombatRoom::UpdateRoom() {
    if (_steps != ESteps::Ready) return;
    // The time since the last update, which is the frame's unless frames
    // with nothing due were passed over.
    const double now = engine::Engine::Time();
    // Before the timer has started there is no earlier update to measure from, so the first step
    // uses the frame's own time.
    const double passed =
        _startWaitTimer.HasStarted() ? now - _lastUpdate : engine::Engine::DeltaTime();
    _lastUpdate = now;
    if (_startWaitTimer.Update(static_cast<float>(passed))) _steps = ESteps::Spawn;
}

// Must agree with UpdateRoom: due at once until the timer starts, then when it runs out, and never
// outside Ready. With the last update at 10.0 and 0.4 remaining, the next is due at 10.4, and
// UpdateRoom then counts the whole 0.4.
engine::Due CombatRoom::NextUpdate() const {
    if (_steps != ESteps::Ready) return engine::Due::Never();
    if (!_startWaitTimer.HasStarted()) return engine::Due::Now();
    return engine::Due::AtTime(_lastUpdate + _startWaitTimer.Remaining());
}

void CombatRoom::DestroyRoom() {
    using engine::ModuleRegistry;
    // Set before anything is torn down, so a suspended LoadRoom stops when it resumes.
    _destroyed = true;
    if (_musicHandle) _musicHandle->Release();
    _eventGroup.RemoveAllListener();
    if (_entitySpawner) {
        // The spawned objects go before the spawner that made them; clearing the pointer keeps a
        // second call from using it again.
        _entitySpawner->DestroyAll();
        engine::ObjectPool::DestroySpawner(_entitySpawner);
        _entitySpawner = nullptr;
    }
    // The root is held by handle and looked up here, so it is destroyed only if the lookup still
    // finds a node.
    if (engine::Node* root = _roomRoot.Get()) root->Destroy();
    ModuleRegistry::DestroyModule<MapInitializerManager>();
    ModuleRegistry::DestroyModule<MovementManager>();
    ModuleRegistry::DestroyModule<SkillManager>();
    ModuleRegistry::DestroyModule<AnimationManager>();
    ModuleRegistry::DestroyModule<AudioManager>();
    ModuleRegistry::DestroyModule<EffectManager>();
    ModuleRegistry::DestroyModule<CombatManager>();
    ModuleRegistry::DestroyModule<CombatDataManager>();
    engine::WindowManager::Get().CloseWindow<UICombatWindow>();
}

}  // namespace tarnel
