#pragma once
// Node: the game object. A name, an active flag, a parent and ordered
// children (the last child draws on top), a local transform, an optional
// rect, a colour and components. Nothing else lives here.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/services/TypeName.h"

namespace engine {

class Node;

// What a node shares with its handles: the node while it stands, and how
// many handles hold the share. Counted without atomics (tweens and pools make
// handles all the time): nodes and their handles live on the main thread.
struct NodeShare {
    Node* node = nullptr;
    unsigned handles = 0;
};

// A weak reference to a node: empty once the node is destroyed (or marked for it).
class NodeHandle {
  public:
    NodeHandle() = default;
    explicit NodeHandle(Node* node);
    NodeHandle(const NodeHandle& o) : _share(o._share) {
        if (_share) ++_share->handles;
    }
    NodeHandle(NodeHandle&& o) noexcept : _share(std::exchange(o._share, nullptr)) {}
    NodeHandle& operator=(NodeHandle o) noexcept {
        std::swap(_share, o._share);
        return *this;
    }
    ~NodeHandle() {
        if (_share) Release();
    }
    Node* Get() const { return _share ? _share->node : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    Node* operator->() const { return Get(); }
    bool operator==(const NodeHandle& o) const { return Get() == o.Get(); }

  private:
    void Release();
    NodeShare* _share = nullptr;
};

class Node {
  public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Tree
    const std::string& Name() const { return _name; }
    void SetName(std::string name) {
        _name = std::move(name);
        NoteChanged();
    }
    Node* Parent() const { return _parent; }
    Node* CreateChild(std::string name);
    Node* AddChild(std::unique_ptr<Node> child);
    // Moves this node under `parent` (drawn last among its children). Not for roots.
    void SetParent(Node* parent);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    size_t ChildCount() const { return _children.size(); }
    Node* Child(size_t i) const { return _children[i].get(); }
    int SiblingIndex() const;
    // Walks child names separated by '/': Find("OverView/TimeText").
    Node* Find(std::string_view path) const;
    std::unique_ptr<Node> ReleaseChild(Node* child);
    std::string Path() const;

    // Activity
    void SetActive(bool active);
    bool ActiveSelf() const { return _active; }
    bool ActiveInHierarchy() const;

    // Destruction is deferred to the end of the frame; the node's handles
    // report it gone at once.
    void Destroy();
    bool IsDestroyed() const { return _destroyed; }
    NodeHandle Handle() { return NodeHandle(this); }
    // Made when first asked for (most nodes never hand out a handle); null once destroyed.
    const std::shared_ptr<int>& Life() const;

    // Transform (2D rendering, 3D values so tweens and rotations about y work)
    Vec3 LocalPosition() const {
        BringTweensUp();
        return _position;
    }
    void SetLocalPosition(Vec3 p) {
        BringTweensUp();
        _position = p;
    }
    Vec3 LocalEuler() const {
        BringTweensUp();
        return _euler;
    }
    void SetLocalEuler(Vec3 e) {
        BringTweensUp();
        _euler = e;
    }
    Vec3 LocalScale() const {
        BringTweensUp();
        return _scale;
    }
    void SetLocalScale(Vec3 s) {
        BringTweensUp();
        _scale = s;
    }
    void SetLocalScale(float s) { SetLocalScale(Vec3{s, s, s}); }
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);
    Affine2 LocalMatrix() const;
    Affine2 WorldMatrix() const;

    // Rect (size in canvas units around the pivot, which sits at the position)
    bool HasRect() const { return _hasRect; }
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size) {
        _size = size;
        _hasRect = true;
    }
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 pivot) { _pivot = pivot; }
    Rect LocalRect() const { return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y}; }
    bool ContainsWorldPoint(Vec2 p) const;

    // Colour of the node's own graphic, and an alpha that multiplies down the tree.
    Color GetColor() const {
        BringTweensUp();
        return _color;
    }
    void SetColor(Color c) {
        BringTweensUp();
        _color = c;
    }
    float GroupAlpha() const {
        BringTweensUp();
        return _groupAlpha;
    }
    void SetGroupAlpha(float a) {
        BringTweensUp();
        _groupAlpha = a;
    }

    // Headless fast-forward may leave tweens drawn behind their time. While
    // it does, `catchUp` is set: code that reads or writes a transform or a
    // colour of a node that a tween may draw first has them drawn where their
    // time stands, so it meets the values frame by frame would show. Other
    // nodes' values are neither changed by that drawing nor read by it.
    static void SetTweensBehind(void (*catchUp)()) { s_tweensBehind = catchUp; }

    // Components
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), Component::KeepsEmptyUpdate<T>());
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->_parent)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Bumped by every change of the tree's shape, order, activity or
    // components (and names), so lists and lookups built from the tree know when to rebuild.
    static unsigned long long TreeVersion() { return _treeVersion; }
    static void NoteTreeChanged() { ++_treeVersion; }
    // Bumped when a node goes while a handle refers to it: until it moves, no
    // handle has turned empty (what is looked up through handles still stands).
    static unsigned long long HandlesEmptied() { return s_handlesEmptied; }
    // The tree version of the last change at or below this node: what is
    // built from a subtree holds while it stays the same.
    unsigned long long SubtreeVersion() const { return _subtreeVersion; }
    // Bumps the tree version and marks this node and its ancestors with it.
    void NoteChanged();
    // Bumped only by the changes that can alter which components a frame
    // updates, or their order: changes of subtrees that hold a component
    // whose class has per-frame work. Lists of updates rebuild on it alone.
    static unsigned long long ListVersion() { return _listVersion; }
    // A change of the list at no one place (roots that come or go): it is gathered whole.
    static void NoteListChanged();
    // The tree version of the last change at or below this node that could
    // alter which components a frame updates: what is gathered from the
    // subtree holds while it stays, whatever else (names, texts) changed there.
    unsigned long long ListSubtreeVersion() const { return _listSubtreeVersion; }
    // Whether a component at or below this node has per-frame work, by its class.
    bool HoldsUpdaters() const { return _updaters > 0; }

  private:
    friend class SceneManager;
    friend class Scene;
    friend class Component;
    friend class NodeHandle;
    friend class Tween;  // keeps the counts of what tweens may draw
    static inline unsigned long long _treeVersion = 0;
    static inline unsigned long long _listVersion = 0;
    static inline unsigned long long s_handlesEmptied = 0;
    // Bumps the list version and marks this node and its ancestors with the
    // tree version, which the change has bumped already.
    void NoteListChangedHere();
    // NoteChanged, and NoteListChangedHere too when this subtree holds a
    // component with per-frame work: for moves, activity and destruction.
    void NoteChangedWithUpdaters();
    // NoteChanged for a move among the siblings.
    void NoteMoved();
    // Adds `count` to the updaters of this node and its ancestors.
    void AddUpdaters(int count);
    void Attach(std::unique_ptr<Component> c, bool keepsEmptyUpdate);
    void PropagateActive(bool nowActive);
    void DestroyComponents(bool wasActive);

    // Comparing the exact type answers the cast for a fraction of its cost:
    // a final class has no subclass, and most lookups name the component's
    // own class. Panels are looked up on every frame, pooled objects on every spawn.
    template <typename T>
    static T* As(Component* c) {
        const std::type_info& type = typeid(*c);
        if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T>)
            if (SameType(type, typeid(T))) return static_cast<T*>(c);
        if constexpr (std::is_final_v<T>)
            return nullptr;
        else
            return CastRemembered<T>(c, type);
    }

    // What a cast of a component to T gives depends only on the component's
    // class (it holds one Component, so the T inside sits at a fixed distance):
    // the last few classes met are remembered, so a walk past other
    // components or into a subclass casts once per class, not once per look.
    template <typename T>
    static T* CastRemembered(Component* c, const std::type_info& type) {
        struct Known {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
            bool is = false;
        };
        constexpr unsigned kKept = 4;
        thread_local Known known[kKept];
        thread_local unsigned next = 0;
        char* at = reinterpret_cast<char*>(c);
        for (const Known& k : known)
            if (k.type == &type) return k.is ? reinterpret_cast<T*>(at + k.offset) : nullptr;
        T* t = dynamic_cast<T*>(c);
        known[next++ % kKept] = {&type, t ? reinterpret_cast<char*>(t) - at : 0, t != nullptr};
        return t;
    }

    std::string _name;
    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    mutable std::shared_ptr<int> _life;
    // Made for the first handle; the last of node and handles to go frees it.
    NodeShare* _share = nullptr;
    void EndShare();
    bool _destroyed = false;
    bool _active = true;
    bool _hasRect = false;
    // A node below was destroyed since the last sweep passed here: the sweep
    // goes down only along such nodes.
    bool _holdsDestroyed = false;
    // Components at or below this node whose class has per-frame work
    // (whether or not they have shown since that they do nothing).
    unsigned _updaters = 0;
    // World values read the ancestors' own values, each through this.
    void BringTweensUp() const {
        if (s_tweensBehind &&
            (_drawingTweens || s_looseTweens || (s_aboveReaders && !_children.empty())))
            s_tweensBehind();
    }
    static inline void (*s_tweensBehind)() = nullptr;
    // Live tweens that may draw this node's own values and read no other
    // node's but its ancestors'; live tweens that may draw or read any node;
    // and live tweens that read their node's ancestors (any node with
    // children may be one of those).
    unsigned _drawingTweens = 0;
    static inline unsigned s_looseTweens = 0;
    static inline unsigned s_aboveReaders = 0;

    Vec3 _position, _euler, _scale{1, 1, 1};
    Vec2 _size, _pivot{0.5f, 0.5f};
    Color _color;
    float _groupAlpha = 1;
    unsigned long long _subtreeVersion = ++_treeVersion;
    unsigned long long _listSubtreeVersion = _subtreeVersion;
};

inline NodeHandle::NodeHandle(Node* node) {
    if (!node || node->_destroyed) return;
    if (!node->_share) node->_share = new NodeShare{node, 0};
    _share = node->_share;
    ++_share->handles;
}

}  // namespace engine
