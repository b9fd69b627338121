#pragma once
// Managed windows under one root node, one window per class. Opening builds
// the prefab at a location in a later frame; opening a window that is open
// (or still loading) refreshes it and brings it to the top instead.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "engine/services/TypeName.h"
#include "engine/services/UIWindow.h"

namespace engine {

class WindowManager {
  public:
    static WindowManager& Get();

    void Initialize(Node* root);

    // Completes with the window, or null (one error line) when the location
    // is not a prefab, the prefab has no T, or the window was closed while loading.
    template <typename T>
    Task<T*> OpenWindowAsync(std::string location, std::any userData = {}) {
        // Arguments bound first: GCC 12 mishandles temporaries inside co_await.
        std::string name = TypeName<T>();
        Task<UIWindow*> opening = Open(typeid(T), std::move(name), std::move(location),
                                       std::move(userData), &FindWindow<T>);
        UIWindow* window = co_await opening;
        co_return static_cast<T*>(window);
    }
    // Calls OnWindowDestroy and destroys the window's node; a window still
    // loading is never built. Closing a window that is not open does nothing.
    template <typename T>
    void CloseWindow() {
        Close(typeid(T));
    }
    template <typename T>
    T* GetWindow() const {
        return static_cast<T*>(OpenWindow(typeid(T)));
    }
    template <typename T>
    bool IsOpen() const {
        return OpenWindow(typeid(T)) != nullptr;
    }

    // OnWindowUpdate of every open window, bottom to top.
    void Update();
    // The earliest NextWindowUpdate of the open windows.
    Due NextUpdate() const;
    // Headless fast-forward: how many of the frames `ahead`, at most `max`,
    // every open window could skip one after another.
    int SkippableFrames(FramesAhead ahead, int max) const;
    // Forgets the root and every window without calling hooks; for tests and at exit.
    void Reset();

  private:
    using WindowFinder = UIWindow* (*)(Node*);
    struct Entry {
        std::type_index type;
        std::string name;
        NodeHandle node;
        UIWindow* window = nullptr;  // null while loading
    };

    template <typename T>
    static UIWindow* FindWindow(Node* node) {
        return node->GetComponent<T>();
    }

    Task<UIWindow*> Open(std::type_index type, std::string name, std::string location,
                         std::any userData, WindowFinder find);
    Task<UIWindow*> Build(std::shared_ptr<Entry> entry, std::string location, std::any userData,
                          WindowFinder find);
    UIWindow* Refresh(Entry& entry, std::any userData);
    void Close(std::type_index type);
    std::shared_ptr<Entry> FindEntry(std::type_index type) const;
    UIWindow* OpenWindow(std::type_index type) const;
    bool IsListed(const std::shared_ptr<Entry>& entry) const;
    void Remove(const std::shared_ptr<Entry>& entry);
    void DropDestroyed();

    NodeHandle _root;
    // Bottom to top.
    std::vector<std::shared_ptr<Entry>> _windows;
};

}  // namespace engine
