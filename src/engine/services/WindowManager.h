#pragma once
// Managed windows under one root. Opening is asynchronous (the window is
// built in a later frame); opening a window that is already open hands it
// the new user data, refreshes it and brings it to the top.
#include <any>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {

class UIWindow : public Component {
public:
    virtual void OnWindowCreate() {}
    virtual void OnWindowRefresh() {}
    virtual void OnWindowUpdate() {}
    virtual void OnWindowDestroy() {}
    const std::any& UserData() const { return _userData; }
    const std::string& WindowName() const { return _name; }

private:
    friend class WindowManager;
    std::any _userData;
    std::string _name;
};

class WindowManager {
public:
    static WindowManager& Get();
    void Initialize(Node* root) { _root = root ? root->Handle() : NodeHandle(); }

    template <typename T>
    Task<T*> OpenWindowAsync(std::string location, std::any userData = {}) {
        co_await NextFrame{};
        co_return static_cast<T*>(Open(typeid(T), location, std::move(userData),
                                       [](Node* n) -> UIWindow* { return n->GetComponent<T>(); }));
    }
    template <typename T>
    void CloseWindow() {
        Close(typeid(T));
    }
    template <typename T>
    T* GetWindow() const {
        return static_cast<T*>(Find(typeid(T)));
    }
    template <typename T>
    bool IsOpen() const {
        return Find(typeid(T)) != nullptr;
    }

    // The per-frame hook of every open window.
    void Update();
    void Reset();

private:
    struct Entry {
        std::type_index type;
        UIWindow* window;
        NodeHandle node;
    };
    UIWindow* Open(std::type_index type, const std::string& location, std::any userData,
                   UIWindow* (*find)(Node*));
    void Close(std::type_index type);
    UIWindow* Find(std::type_index type) const;
    void DropDead();

    NodeHandle _root;
    std::vector<Entry> _windows;
};

}  // namespace engine
