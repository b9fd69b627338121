#pragma once
// Singleton modules ticked once per frame, higher priority first, then in
// creation order. Getting a module that is not live gives null and an error
// line; callers test for it.
#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Task.h"

namespace engine {

class IModule {
public:
    virtual ~IModule() = default;
    virtual void OnCreate(const std::any& /*createParam*/) {}
    virtual void OnUpdate() {}
    virtual void OnDestroy() {}
};

class ModuleRegistry {
public:
    static void Initialize();

    template <typename T>
    static T* CreateModule(int priority = 0, std::any createParam = {}) {
        if (IModule* existing = Find(typeid(T))) {
            LogError(std::string("Module already exists : ") + typeid(T).name());
            return static_cast<T*>(existing);
        }
        auto module = std::make_unique<T>();
        T* raw = module.get();
        Add(typeid(T), std::move(module), priority);
        raw->OnCreate(createParam);
        return raw;
    }
    template <typename T>
    static void DestroyModule() {
        Remove(typeid(T));
    }
    template <typename T>
    static T* GetInstance() {
        IModule* m = Find(typeid(T));
        if (!m) LogError(std::string("Module not found : ") + typeid(T).name());
        return static_cast<T*>(m);
    }
    template <typename T>
    static bool Contains() {
        return Find(typeid(T)) != nullptr;
    }

    static void Update();
    // Runs a routine whose awaits resume on later frames; an error it throws is logged.
    static void StartStepRoutine(Task<void> routine) { routine.Forget(); }
    static void Reset();

private:
    static IModule* Find(std::type_index type);
    static void Add(std::type_index type, std::unique_ptr<IModule> module, int priority);
    static void Remove(std::type_index type);
    static void LogError(const std::string& line);
};

}  // namespace engine
