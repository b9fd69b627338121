#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
// The node whose destructor runs innermost, and its activity as found at
// tree version `version`. Its children die with it: they leave the change
// marks to it and take their activity from it while the tree is unchanged.
struct Dying {
    const Node* node = nullptr;
    unsigned long long version = 0;
    bool active = false;
};
Dying s_dying;
}  // namespace

void NodeHandle::Release() {
    if (--_share->handles == 0 && !_share->node) delete _share;
}

Node::Node(std::string name) : _name(std::move(name)) {}

void Node::NoteChanged() {
    ++_treeVersion;
    for (Node* n = this; n; n = n->_parent) n->_subtreeVersion = _treeVersion;
}

void Node::NoteListChanged() {
    ++_listVersion;
    UpdateList::NoteUnplacedChange();
}

void Node::NoteListChangedHere() {
    ++_listVersion;
    // The list changed within the part of the top's child on the way up.
    Node* n = this;
    Node* below = nullptr;
    for (; n->_parent; n = n->_parent) {
        n->_listSubtreeVersion = _treeVersion;
        below = n;
    }
    n->_listSubtreeVersion = _treeVersion;
    UpdateList::NoteChange(n, below);
}

void Node::NoteChangedWithUpdaters() {
    NoteChanged();
    if (_updaters > 0) NoteListChangedHere();
}

void Node::NoteMoved() {
    NoteChanged();
    // The order changes among the parent's children: the list changes in the parent's part.
    if (_updaters > 0 && _active) _parent->NoteListChangedHere();
}

void Node::AddUpdaters(int count) {
    for (Node* n = this; n; n = n->_parent) n->_updaters += static_cast<unsigned>(count);
}

const std::shared_ptr<int>& Node::Life() const {
    if (!_life && !_destroyed) _life = std::make_shared<int>(0);
    return _life;
}

Node::~Node() {
    const Dying outer = s_dying;
    // A whole subtree is one change: marked when its top begins to go and
    // again when all of it has gone, not once per node.
    const bool withParent = _parent && outer.node == _parent;
    if (!withParent) NoteChangedWithUpdaters();
    // A callback that changed the tree since the parent looked bumped the version.
    const bool active =
        withParent && outer.version == _treeVersion ? outer.active && _active : ActiveInHierarchy();
    s_dying = {this, _treeVersion, active};
    DestroyComponents(active);
    // Children go first-to-last; each runs its own components' OnDestroy.
    _children.clear();
    s_dying = outer;
    if (!withParent) NoteChanged();
    UpdateList::NoteGone(this);
    EndShare();
}

void Node::EndShare() {
    if (!_share) return;
    _share->node = nullptr;
    if (_share->handles == 0)
        delete _share;
    else
        ++s_handlesEmptied;
    _share = nullptr;
}

void Node::DestroyComponents(bool wasActive) {
    for (auto& c : _components) {
        if (wasActive && c->_enabled) c->OnDisable();
        c->OnDestroy();
    }
    _components.clear();
}

Node* Node::CreateChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    // One walk up marks the change and finds whether this node is active:
    // trees are built a child at a time, so this runs for every node made.
    ++_treeVersion;
    Node* raw = child.get();
    const bool holdsDestroyed = raw->_destroyed || raw->_holdsDestroyed;
    bool hereActive = true;
    // A hidden child updates nothing wherever it is (pools park and spawn hidden objects).
    const bool listChanged = raw->_updaters > 0 && raw->_active;
    Node* top = this;
    Node* below = nullptr;
    for (Node* n = this; n; n = n->_parent) {
        n->_subtreeVersion = _treeVersion;
        if (listChanged) n->_listSubtreeVersion = _treeVersion;
        n->_updaters += raw->_updaters;
        n->_holdsDestroyed = n->_holdsDestroyed || holdsDestroyed;
        hereActive = hereActive && n->_active;
        if (n->_parent) below = n;
        top = n;
    }
    if (listChanged) {
        ++_listVersion;
        UpdateList::NoteChange(top, below);
    }
    // An owned child has no parent, so its activity is its own until now.
    const bool wasActive = raw->_active;
    raw->_parent = this;
    // Room for a few at once: built trees add children one by one.
    if (_children.empty()) _children.reserve(4);
    _children.push_back(std::move(child));
    const bool nowActive = wasActive && hereActive;
    if (wasActive != nowActive) raw->PropagateActive(nowActive);
    return raw;
}

std::unique_ptr<Node> Node::ReleaseChild(Node* child) {
    // From the back: pools take back the child they parked last.
    auto found = std::find_if(_children.rbegin(), _children.rend(),
                              [&](auto& c) { return c.get() == child; });
    if (found == _children.rend()) return nullptr;
    NoteChanged();
    std::unique_ptr<Node> owned = std::move(*found);
    _children.erase(std::next(found).base());
    if (owned->_updaters > 0) {
        AddUpdaters(-static_cast<int>(owned->_updaters));
        if (owned->_active) NoteListChangedHere();
    }
    bool wasActive = owned->ActiveInHierarchy();
    owned->_parent = nullptr;
    if (wasActive != owned->ActiveInHierarchy()) owned->PropagateActive(!wasActive);
    return owned;
}

void Node::SetParent(Node* parent) {
    if (!_parent || !parent || parent == _parent) {
        if (parent == _parent) SetAsLastSibling();
        return;
    }
    parent->AddChild(_parent->ReleaseChild(this));
}

int Node::SiblingIndex() const {
    if (!_parent) return 0;
    for (size_t i = 0; i < _parent->_children.size(); ++i)
        if (_parent->_children[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetAsLastSibling() {
    if (!_parent) return;
    auto& v = _parent->_children;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& c) { return c.get() == this; });
    if (it + 1 == v.end()) return;
    NoteMoved();
    std::rotate(it, it + 1, v.end());
}

void Node::SetAsFirstSibling() {
    if (!_parent) return;
    auto& v = _parent->_children;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& c) { return c.get() == this; });
    if (it == v.begin()) return;
    NoteMoved();
    std::rotate(v.begin(), it, it + 1);
}

Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& c : current->_children)
            if (c->_name == part && !c->IsDestroyed()) {
                next = c.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

std::string Node::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_active) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (_active == active) return;
    NoteChangedWithUpdaters();
    bool parentActive = !_parent || _parent->ActiveInHierarchy();
    _active = active;
    if (parentActive) PropagateActive(active);
}

void Node::PropagateActive(bool nowActive) {
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (!c->_enabled) continue;
        if (nowActive)
            c->OnEnable();
        else
            c->OnDisable();
    }
    for (size_t i = 0; i < _children.size(); ++i)
        if (_children[i]->_active) _children[i]->PropagateActive(nowActive);
}

void Node::Destroy() {
    if (IsDestroyed()) return;
    struct Mark {
        static void Run(Node* n) {
            n->_destroyed = true;
            n->_life.reset();
            n->EndShare();
            for (auto& c : n->_children) Run(c.get());
        }
    };
    Mark::Run(this);
    for (Node* n = _parent; n; n = n->_parent) n->_holdsDestroyed = true;
    NoteChangedWithUpdaters();
    SceneManager::Get().NoteDestroyed();
}

void Node::Attach(std::unique_ptr<Component> c, bool keepsEmptyUpdate) {
    NoteChanged();
    if (!keepsEmptyUpdate) {
        AddUpdaters(1);
        NoteListChangedHere();
    }
    Component* raw = c.get();
    raw->_node = this;
    raw->_updatesNothing = keepsEmptyUpdate;
    if (_components.empty()) _components.reserve(2);
    _components.push_back(std::move(c));
    raw->OnCreate();
    if (raw->_enabled && ActiveInHierarchy()) raw->OnEnable();
}

Affine2 Node::LocalMatrix() const {
    BringTweensUp();
    constexpr float kDeg = 0.01745329252f;
    // Rotation about x or y folds into a squash of the other axis: enough for card flips.
    // Most nodes are not turned; the cosine of a zero angle is 1 and its sine
    // the zero itself (its sign kept), so those skip the trigonometry.
    const auto cosOf = [](float degrees) { return degrees == 0 ? 1.0f : std::cos(degrees * kDeg); };
    float sx = _scale.x * cosOf(_euler.y);
    float sy = _scale.y * cosOf(_euler.x);
    float cz = 1, sz = _euler.z;
    if (_euler.z != 0) {
        cz = std::cos(_euler.z * kDeg);
        sz = std::sin(_euler.z * kDeg);
    }
    return {cz * sx, sz * sx, -sz * sy, cz * sy, _position.x, _position.y};
}

Affine2 Node::WorldMatrix() const {
    return _parent ? _parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 Node::WorldPosition() const {
    BringTweensUp();
    if (!_parent) return _position;
    Vec2 p = _parent->WorldMatrix().Apply(_position.XY());
    return {p.x, p.y, _position.z};
}

void Node::SetWorldPosition(Vec3 p) {
    BringTweensUp();
    if (!_parent) {
        _position = p;
        return;
    }
    Affine2 inv;
    if (!_parent->WorldMatrix().Invert(inv)) return;
    Vec2 local = inv.Apply(p.XY());
    _position = {local.x, local.y, p.z};
}

bool Node::ContainsWorldPoint(Vec2 p) const {
    Affine2 inv;
    if (!WorldMatrix().Invert(inv)) return false;
    return LocalRect().Contains(inv.Apply(p));
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    if (_node) {
        _node->NoteChanged();
        _node->NoteListChangedHere();
    } else {
        Node::NoteTreeChanged();
        Node::NoteListChanged();
    }
    _enabled = enabled;
    if (_node && _node->ActiveInHierarchy()) {
        if (enabled)
            OnEnable();
        else
            OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _node && _node->ActiveInHierarchy() && !_node->IsDestroyed();
}

}  // namespace engine
