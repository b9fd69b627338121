#include "engine/services/ModuleRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Entry {
    std::type_index type;
    int priority;
    std::unique_ptr<IModule> module;
    bool keepsBaseFrame = false;
};

struct Registry {
    bool initialized = false;
    // Kept in update order: priority descending, creation order within a priority.
    std::vector<Entry> modules;
    // Destroyed modules, freed at the end of the next update.
    std::vector<std::unique_ptr<IModule>> retired;
    unsigned long long destroyed = 0;  // modules destroyed so far
    std::vector<IModule*> snapshot;    // Update's list, kept for its room
};

Registry& State() {
    static Registry registry;
    return registry;
}

std::vector<Entry>::iterator FindEntry(std::type_index type) {
    auto& modules = State().modules;
    return std::find_if(modules.begin(), modules.end(),
                        [&](const Entry& e) { return SameType(e.type, type); });
}

bool IsLive(const IModule* module) {
    auto& modules = State().modules;
    return std::any_of(modules.begin(), modules.end(),
                       [&](const Entry& e) { return e.module.get() == module; });
}

Task<void> KeepWhileRunning(std::function<Task<void>()> routine) {
    Task<void> running = routine();
    co_await running;
}

}  // namespace

void ModuleRegistry::Initialize() {
    if (State().initialized) {
        Log::Warning("ModuleRegistry is already initialized");
        return;
    }
    State().initialized = true;
}

IModule* ModuleRegistry::Create(std::type_index type, const std::string& name, int priority,
                                std::any createParam, const Factory& factory, bool keepsBaseFrame) {
    Registry& state = State();
    if (!state.initialized) Log::Error("ModuleRegistry is not initialized, creating " + name);
    if (IModule* existing = Find(type)) {
        Log::Error("Module is already created : " + name);
        return existing;
    }
    auto place = std::find_if(state.modules.begin(), state.modules.end(),
                              [&](const Entry& e) { return e.priority < priority; });
    IModule* module =
        state.modules.insert(place, Entry{type, priority, factory(), keepsBaseFrame})->module.get();
    ++s_generation;
    module->OnCreate(createParam);
    return module;
}

void ModuleRegistry::Destroy(std::type_index type) {
    Registry& state = State();
    auto it = FindEntry(type);
    if (it == state.modules.end()) return;
    // Out of the list before OnDestroy, so the module may destroy others.
    std::unique_ptr<IModule> module = std::move(it->module);
    state.modules.erase(it);
    ++state.destroyed;
    ++s_generation;
    module->OnDestroy();
    // Freed by the next update: a member of this module may still be on the stack.
    state.retired.push_back(std::move(module));
}

IModule* ModuleRegistry::Find(std::type_index type) {
    auto it = FindEntry(type);
    return it == State().modules.end() ? nullptr : it->module.get();
}

void ModuleRegistry::NoteMissing(const std::string& name) {
    Log::Error("Module is not created : " + name);
}

void ModuleRegistry::Update() {
    Registry& state = State();
    // A snapshot: modules created during this update tick from the next frame
    // on. Destroyed ones are retired, not freed, so no pointer here is reused.
    // Those that showed they do nothing are passed.
    std::vector<IModule*> order = std::move(state.snapshot);
    order.clear();
    for (const Entry& e : state.modules)
        if (!Idle(e.keepsBaseFrame, *e.module)) order.push_back(e.module.get());
    // Until one is destroyed, every module of the snapshot is live.
    const unsigned long long destroyed = state.destroyed;
    for (IModule* module : order)
        if (state.destroyed == destroyed || IsLive(module)) module->OnUpdate();
    state.retired.clear();
    state.snapshot = std::move(order);
}

Due ModuleRegistry::NextUpdate() {
    Due due;
    for (const Entry& e : State().modules)
        if (!Idle(e.keepsBaseFrame, *e.module)) due.Min(e.module->NextUpdate());
    return due;
}

void ModuleRegistry::StartStepRoutine(Task<void> routine) {
    routine.Forget();
}

void ModuleRegistry::RunStepRoutine(std::function<Task<void>()> routine) {
    StartStepRoutine(KeepWhileRunning(std::move(routine)));
}

void ModuleRegistry::Reset() {
    Registry& state = State();
    while (!state.modules.empty()) {
        std::unique_ptr<IModule> module = std::move(state.modules.back().module);
        state.modules.pop_back();
        ++state.destroyed;
        ++s_generation;
        module->OnDestroy();
    }
    state.retired.clear();
    state.initialized = false;
}

}  // namespace engine
