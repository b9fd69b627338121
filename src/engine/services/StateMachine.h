#pragma once
// A flow's state machine. Nodes are keyed by their full class name
// ("tarnel::FsmSceneGame"); changing to the current node exits and re-enters
// it, which is how a flow reloads a state.
#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Due.h"
#include "engine/services/TypeName.h"

namespace engine {

class StateMachine;

class IStateNode {
  public:
    virtual ~IStateNode() = default;
    virtual void OnCreate(StateMachine* /*machine*/) {}
    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    virtual void OnExit() {}
    // When OnUpdate has work again; nodes without per-frame work say never.
    virtual Due NextUpdate() const { return Due::Now(); }
};

class StateMachine {
  public:
    explicit StateMachine(std::any owner) : _owner(std::move(owner)) {}
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    const std::any& Owner() const { return _owner; }

    // Adding a node class twice logs an error and keeps the first.
    template <typename T>
    void AddNode() {
        static_assert(std::is_base_of_v<IStateNode, T>);
        Add(TypeName<T>(), std::make_unique<T>());
    }
    template <typename T>
    T* GetNode() const {
        return dynamic_cast<T*>(Find(TypeName<T>()));
    }

    // Enters the first node.
    template <typename T>
    void Run() {
        Run(TypeName<T>());
    }
    void Run(const std::string& name);

    template <typename T>
    void ChangeState() {
        ChangeState(TypeName<T>());
    }
    void ChangeState(const std::string& name);

    void Update();
    // The current node's NextUpdate; never without one.
    Due NextUpdate() const { return _current ? _current->NextUpdate() : Due::Never(); }
    // Full class names; empty while there is none.
    const std::string& CurrentNode() const { return _currentName; }
    const std::string& PreviousNode() const { return _previousName; }

  private:
    void Add(std::string name, std::unique_ptr<IStateNode> node);
    IStateNode* Find(const std::string& name) const;
    IStateNode* FindOrLog(const std::string& name) const;
    void Enter(const std::string& name, IStateNode* node);

    std::any _owner;
    std::vector<std::pair<std::string, std::unique_ptr<IStateNode>>> _nodes;
    IStateNode* _current = nullptr;
    std::string _currentName;
    std::string _previousName;
};

}  // namespace engine
