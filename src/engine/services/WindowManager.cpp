/*
 * Opens, refreshes, updates and closes windows through one ordered list of shared entries. Open
 * starts Build for a class without an entry, or waits for a loading entry and then refreshes it.
 * An entry without a window is still loading. A coroutine that resumes after a wait checks whether
 * its entry is still listed to learn whether it was closed meanwhile, and its shared pointer keeps
 * the entry alive until then.
 */
#include "engine/services/WindowManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace engine {

WindowManager& WindowManager::Get() {
    static WindowManager manager;
    return manager;
}

void WindowManager::Initialize(Node* root) {
    if (!root) Log::Error("WindowManager needs a root node");
    _root = NodeHandle(root);
}

Task<UIWindow*> WindowManager::Open(std::type_index type, std::string name, std::string location,
                                    std::any userData, WindowFinder find) {
    // Without this, a class whose window was destroyed elsewhere would be refreshed through its
    // dead entry instead of being built again.
    DropDestroyed();
    std::shared_ptr<Entry> entry = FindEntry(type);
    if (!entry) {
        entry = std::make_shared<Entry>(Entry{type, std::move(name), {}, nullptr});
        Task<UIWindow*> building = Build(entry, std::move(location), std::move(userData), find);
        UIWindow* window = co_await building;
        co_return window;
    }
    if (!entry->window) {
        // Opened twice before the first load finished: the second refreshes.
        WaitUntil loaded{[this, entry] { return entry->window || !IsListed(entry); }};
        co_await loaded;
        if (!IsListed(entry)) co_return nullptr;
    }
    co_return Refresh(*entry, std::move(userData));
}

Task<UIWindow*> WindowManager::Build(std::shared_ptr<Entry> entry, std::string location,
                                     std::any userData, WindowFinder find) {
    if (!_root) {
        Log::Error("WindowManager has no root, can not open " + entry->name);
        co_return nullptr;
    }
    if (!PrefabRegistry::Get().HasPrefab(location)) {
        Log::Error("Can not found window location : " + location);
        co_return nullptr;
    }
    // Listed before the wait, so that a second Open or a Close in the meantime finds the entry.
    _windows.push_back(entry);
    co_await NextFrame{};
    if (!IsListed(entry)) co_return nullptr;  // closed while loading
    // Each failure below leaves the entry unlisted, which also ends a second opening's wait with
    // null. Success lists it again at the end, on top of windows opened during the load.
    Remove(entry);
    std::unique_ptr<Node> built = PrefabRegistry::Get().Instantiate(location);
    // Fetched only after the wait, since the root may have been destroyed in between.
    Node* root = _root.Get();
    if (!root) Log::Error("WindowManager lost its root while opening " + entry->name);
    if (!built || !root) co_return nullptr;
    Node* node = root->AddChild(std::move(built));
    UIWindow* window = find(node);
    if (!window) {
        Log::Error("Window prefab " + location + " has no " + entry->name);
        // No entry refers to this node yet, so nothing else here would remove it.
        node->Destroy();
        co_return nullptr;
    }
    window->_windowName = entry->name;
    window->_userData = std::move(userData);
    entry->node = node->Handle();
    entry->window = window;
    _windows.push_back(entry);
    window->OnWindowCreate();
    co_return window;
}

UIWindow* WindowManager::Refresh(Entry& entry, std::any userData) {
    Node* node = entry.node.Get();
    if (!node) return nullptr;  // destroyed while a second opening waited
    node->SetAsLastSibling();
    auto it = std::find_if(_windows.begin(), _windows.end(),
                           [&](const auto& e) { return e.get() == &entry; });
    // Moves the entry to the end and keeps the order of the others, in step with the sibling
    // order: refreshing A in [A, B, C] gives [B, C, A]. The entry must be listed, or `it + 1`
    // would pass the end; Open makes sure of that.
    std::rotate(it, it + 1, _windows.end());
    entry.window->_userData = std::move(userData);
    entry.window->OnWindowRefresh();
    return entry.window;
}

void WindowManager::Close(std::type_index type) {
    std::shared_ptr<Entry> entry = FindEntry(type);
    if (!entry) return;
    // Unlisted before the hook, so closing the same class again from OnWindowDestroy finds
    // nothing. For a loading entry this is the whole job: Build sees it is gone and stops.
    Remove(entry);
    Node* node = entry->node.Get();
    if (!node) return;
    entry->window->OnWindowDestroy();
    node->Destroy();
}

std::shared_ptr<WindowManager::Entry> WindowManager::FindEntry(std::type_index type) const {
    for (auto& entry : _windows)
        if (SameType(entry->type, type)) return entry;
    return nullptr;
}

UIWindow* WindowManager::OpenWindow(std::type_index type) const {
    // Asked on every frame: no copy of the entry's pointer.
    for (auto& entry : _windows)
        if (SameType(entry->type, type)) return entry->node ? entry->window : nullptr;
    return nullptr;
}

bool WindowManager::IsListed(const std::shared_ptr<Entry>& entry) const {
    return std::find(_windows.begin(), _windows.end(), entry) != _windows.end();
}

void WindowManager::Remove(const std::shared_ptr<Entry>& entry) {
    _windows.erase(std::remove(_windows.begin(), _windows.end(), entry), _windows.end());
}

// Windows whose node went away without CloseWindow (a scene or root destroyed).
void WindowManager::DropDestroyed() {
    // Loading entries have no node either; the window test keeps them.
    std::erase_if(_windows, [](const auto& e) { return e->window && !e->node; });
}

void WindowManager::Update() {
    DropDestroyed();
    // A copy: hooks may open or close windows.
    auto windows = _windows;
    // The listing is checked again for each window, because an earlier hook in this pass may have
    // closed it. Windows that finish opening during the pass wait for the next one.
    for (auto& entry : windows)
        if (entry->window && entry->node && IsListed(entry)) entry->window->OnWindowUpdate();
}

// Asked after and before every frame; the list is walked itself, so every entry is listed.
Due WindowManager::NextUpdate() const {
    Due due;
    for (auto& entry : _windows)
        if (entry->window && entry->node) due.Min(entry->window->NextWindowUpdate());
    return due;
}

// Each window's answer becomes the limit for the next. With `max` 10, a window that can skip 4
// frames passes on 4, and one that could skip 8 is then asked for at most 4.
int WindowManager::SkippableFrames(FramesAhead ahead, int max) const {
    // Skipped frames change nothing a window reads, so each frame is asked in turn.
    for (auto& entry : _windows)
        if (entry->window && entry->node) max = entry->window->SkippableWindowFrames(ahead, max);
    return max;
}

void WindowManager::Reset() {
    _root = NodeHandle();
    // A Build still waiting finds its entry unlisted and completes with null.
    _windows.clear();
}

}  // namespace engine
