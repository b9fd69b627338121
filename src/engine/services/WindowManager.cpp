#include "engine/services/WindowManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace engine {

WindowManager& WindowManager::Get() {
    static WindowManager manager;
    return manager;
}

void WindowManager::DropDead() {
    _windows.erase(std::remove_if(_windows.begin(), _windows.end(), [](const Entry& e) { return !e.node; }),
                   _windows.end());
}

UIWindow* WindowManager::Find(std::type_index type) const {
    for (auto& e : _windows)
        if (e.type == type && e.node) return e.window;
    return nullptr;
}

UIWindow* WindowManager::Open(std::type_index type, const std::string& location, std::any userData,
                              UIWindow* (*find)(Node*)) {
    DropDead();
    if (UIWindow* open = Find(type)) {
        open->_userData = std::move(userData);
        open->GetNode()->SetAsLastSibling();
        open->OnWindowRefresh();
        return open;
    }
    Node* root = _root.Get();
    if (!root) {
        Log::Error("WindowManager has no root for the window " + location);
        return nullptr;
    }
    auto built = PrefabRegistry::Get().Instantiate(location);
    if (!built) return nullptr;  // the registry wrote the error line
    Node* node = root->AddChild(std::move(built));
    UIWindow* window = find(node);
    if (!window) {
        Log::Error("The window prefab " + location + " has no window of the requested class");
        node->Destroy();
        return nullptr;
    }
    window->_userData = std::move(userData);
    window->_name = location;
    _windows.push_back({type, window, node->Handle()});
    window->OnWindowCreate();
    window->OnWindowRefresh();
    return window;
}

void WindowManager::Close(std::type_index type) {
    DropDead();
    auto it = std::find_if(_windows.begin(), _windows.end(), [&](const Entry& e) { return e.type == type; });
    if (it == _windows.end()) return;
    Entry entry = *it;
    _windows.erase(it);
    entry.window->OnWindowDestroy();
    if (Node* node = entry.node.Get()) node->Destroy();
}

void WindowManager::Update() {
    DropDead();
    auto windows = _windows;  // a hook may open or close windows
    for (auto& e : windows)
        if (e.node && e.node->ActiveInHierarchy()) e.window->OnWindowUpdate();
}

void WindowManager::Reset() {
    _windows.clear();
    _root = NodeHandle();
}

}  // namespace engine
