#include "engine/services/ModuleRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct Entry {
    std::type_index type;
    std::unique_ptr<IModule> module;
    int priority;
    long long order;
};

struct Registry {
    std::vector<Entry> entries;
    long long nextOrder = 0;
};

Registry& State() {
    static Registry registry;
    return registry;
}
}  // namespace

void ModuleRegistry::Initialize() {}

IModule* ModuleRegistry::Find(std::type_index type) {
    for (auto& e : State().entries)
        if (e.type == type && e.module) return e.module.get();
    return nullptr;
}

void ModuleRegistry::Add(std::type_index type, std::unique_ptr<IModule> module, int priority) {
    auto& entries = State().entries;
    Entry entry{type, std::move(module), priority, State().nextOrder++};
    auto at = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.priority < priority; });
    entries.insert(at, std::move(entry));
}

void ModuleRegistry::Remove(std::type_index type) {
    auto& entries = State().entries;
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.type == type && e.module; });
    if (it == entries.end()) return;
    // Taken out first: a module may destroy others from its OnDestroy.
    std::unique_ptr<IModule> module = std::move(it->module);
    entries.erase(it);
    module->OnDestroy();
}

void ModuleRegistry::Update() {
    // Modules made during this update tick from the next frame on; destroyed ones are skipped.
    std::vector<std::pair<std::type_index, IModule*>> live;
    for (auto& e : State().entries) live.emplace_back(e.type, e.module.get());
    for (auto& [type, module] : live)
        if (Find(type) == module) module->OnUpdate();
}

void ModuleRegistry::Reset() {
    auto& entries = State().entries;
    while (!entries.empty()) Remove(entries.back().type);
}

void ModuleRegistry::LogError(const std::string& line) { Log::Error(line); }

}  // namespace engine
