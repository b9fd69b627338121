#pragma once
// Singleton modules, one instance per class, ticked once per frame: higher
// priority first, then in creation order. Modules may be created or destroyed
// from inside any module's code, their own included: a destroyed module is
// freed only at the end of the next update.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Due.h"
#include "engine/core/Task.h"
#include "engine/services/TypeName.h"

namespace engine {

class IModule {
  public:
    virtual ~IModule() = default;
    virtual void OnCreate(const std::any& /*createParam*/) {}
    // The base does nothing and notes so, like Component::Update.
    virtual void OnUpdate() { _updatesNothing = true; }
    virtual void OnDestroy() {}
    // When OnUpdate has work again: every frame unless the module says otherwise.
    virtual Due NextUpdate() const { return _updatesNothing ? Due::Never() : Due::Now(); }

  private:
    friend class ModuleRegistry;
    bool _updatesNothing = false;
};

// What a search for a module's class gave, and when.
struct ModuleLookup {
    unsigned long long generation = ~0ull;
    IModule* module = nullptr;
};

class ModuleRegistry {
  public:
    static void Initialize();

    // Creating a module that exists already logs an error and returns the existing one.
    template <typename T>
    static T* CreateModule(int priority = 0, std::any createParam = {}) {
        static_assert(std::is_base_of_v<IModule, T>);
        return static_cast<T*>(Create(
            typeid(T), TypeName<T>(), priority, std::move(createParam),
            [] { return std::make_unique<T>(); }, KeepsBaseFrame<T>()));
    }
    // Calls OnDestroy and frees the module, so a later create makes a fresh one.
    template <typename T>
    static void DestroyModule() {
        Destroy(typeid(T));
    }
    // Null, with one error line, when T was never created or was destroyed.
    template <typename T>
    static T* GetInstance() {
        IModule* module = Remembered<T>();
        if (!module) NoteMissing(TypeName<T>());
        return static_cast<T*>(module);
    }
    template <typename T>
    static bool Contains() {
        return Remembered<T>() != nullptr;
    }
    // The live instance or null, without an error line: for callers to whom a
    // module that is not running is a normal case (panels, tools, tests).
    template <typename T>
    static T* TryGetInstance() {
        return static_cast<T*>(Remembered<T>());
    }

    static void Update();
    // The earliest NextUpdate of the live modules.
    static Due NextUpdate();

    // The routine was started by the call that made the task; its awaits
    // resume on later frames, and an error it throws is logged.
    static void StartStepRoutine(Task<void> routine);
    // Keeps `routine` (and what it captures) alive until its coroutine ends.
    static void RunStepRoutine(std::function<Task<void>()> routine);

    // Destroys every module, newest first; for tests and at exit.
    static void Reset();

  private:
    using Factory = std::function<std::unique_ptr<IModule>()>;
    static IModule* Create(std::type_index type, const std::string& name, int priority,
                           std::any createParam, const Factory& factory, bool keepsBaseFrame);
    // True when T keeps the base OnUpdate and NextUpdate: once its update has
    // shown it does nothing, the frame need not ask it again.
    static bool Idle(bool keepsBaseFrame, const IModule& module) {
        return keepsBaseFrame && module._updatesNothing;
    }
    template <typename T>
    static constexpr bool KeepsBaseFrame() {
        return std::is_same_v<decltype(&T::OnUpdate), void (IModule::*)()> &&
               std::is_same_v<decltype(&T::NextUpdate), Due (IModule::*)() const>;
    }
    static void Destroy(std::type_index type);
    static IModule* Find(std::type_index type);
    static void NoteMissing(const std::string& name);

    // Game code looks modules up many times a frame: each class remembers
    // what the last search gave, until a module is next created or destroyed.
    // Modules live on the main thread.
    template <typename T>
    static inline ModuleLookup s_lookup;
    static inline unsigned long long s_generation = 0;
    template <typename T>
    static IModule* Remembered() {
        ModuleLookup& lookup = s_lookup<T>;
        if (lookup.generation != s_generation) lookup = {s_generation, Find(typeid(T))};
        return lookup.module;
    }
};

}  // namespace engine
