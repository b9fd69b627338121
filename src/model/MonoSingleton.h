#pragma once
// Base of the game's scene-object singletons: the instance is the first
// active object of class T in the scenes, or a new object made on first use.
// Once destroyed, the singleton stays unavailable until ClearDestroy().
// Finding the instance takes no lock once it exists; only making it does.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/FrameGuard.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"

namespace tarnel {

// The class name without its namespace, as the game names it in messages.
inline std::string SingletonTypeName(const std::type_info& type) {
    std::string name = engine::TypeName(type);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

// Forgets every singleton's instance and destroyed mark; the scenes that
// held them are gone (between tests, and when the engine shuts down).
inline std::vector<void (*)()>& SingletonResets() {
    static std::vector<void (*)()> resets;
    return resets;
}
inline void ResetAllSingletons() {
    for (auto reset : SingletonResets()) reset();
}

template <typename T>
class MonoSingleton : public engine::Component {
  public:
    // The common case is one acquire load, no lock and no class name; the
    // acquire pairs with the release of the thread that made the instance.
    static T* Instance() {
        if (T* instance = _instance.load(std::memory_order_acquire); instance && !_destroyed)
            return instance;
        return FindOrMake();
    }
    static void DestroyInstance();
    static void ClearDestroy() {
        DestroyInstance();
        _destroyed = false;
    }
    static bool IsDestroyed() { return _destroyed.load(std::memory_order_relaxed); }

  protected:
    virtual void OnInit() {}
    void OnCreate() override;
    void OnDestroy() override {
        if (_instance.load(std::memory_order_relaxed) == this) {
            _instance.store(nullptr, std::memory_order_release);
            _destroyed = true;
        }
    }

  private:
    // Null, with a warning, once destroyed.
    static T* FindOrMake();
    static void Register() {
        static bool registered = (SingletonResets().push_back([] {
            _instance = nullptr;
            _destroyed = false;
        }),
                                  true);
        (void)registered;
    }

    static inline std::atomic<T*> _instance = nullptr;
    static inline std::mutex _lock;
    static inline std::atomic<bool> _destroyed = false;
};

template <typename T>
T* MonoSingleton<T>::FindOrMake() {
    const std::string name = SingletonTypeName(typeid(T));
    if (_destroyed) {
        engine::Log::Warning(engine::Format("[Singleton]【{0}】已被标记为销毁，返 Null！", name));
        return nullptr;
    }
    std::lock_guard guard(_lock);
    Register();
    if (T* instance = _instance.load(std::memory_order_relaxed)) return instance;
    auto found = engine::SceneManager::Get().FindObjectsOfType<T>();
    if (!found.empty()) {
        _instance.store(found.front(), std::memory_order_release);
        if (found.size() > 1)
            engine::Log::Error(engine::Format("[Singleton]类型【{0}】存在多个实例.", name));
    } else {
        // Every singleton is created on demand as a new root object named after its class.
        engine::Node* root = engine::SceneManager::Get().Active().CreateRoot(name);
        _instance.store(root->AddComponent<T>(), std::memory_order_release);
    }
    return _instance.load(std::memory_order_relaxed);
}

template <typename T>
void MonoSingleton<T>::OnCreate() {
    T* self = static_cast<T*>(this);
    Register();
    if (T* other = _instance.load(std::memory_order_relaxed); other && other != self) {
        engine::Log::Info("创造了新的克隆体！");
        GetNode()->Destroy();
        return;
    }
    _instance.store(self, std::memory_order_release);
    engine::Node* node = GetNode();
    if (!node->Parent()) engine::SceneManager::Get().DontDestroyOnLoad(node);
    OnInit();
}

template <typename T>
void MonoSingleton<T>::DestroyInstance() {
    if (T* instance = _instance.exchange(nullptr)) instance->GetNode()->Destroy();
    _destroyed = true;
}

}  // namespace tarnel
