#pragma once
// Behaviour attached to a node. OnCreate runs when the component is added,
// OnEnable/OnDisable when the node becomes active or inactive in the tree,
// Update every frame while active, OnDestroy before the node goes away.
namespace engine {

class Node;

class Component {
  public:
    virtual ~Component() = default;
    Node* GetNode() const { return _node; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Update(float /*dt*/) {}
    virtual void OnDestroy() {}
    // The application is about to quit (the last chance to save).
    virtual void OnApplicationQuit() {}

  private:
    friend class Node;
    Node* _node = nullptr;
    bool _enabled = true;
};

}  // namespace engine
