#pragma once
// A flow module's state machine. Changing to the current node exits and
// re-enters it; a name that was never added logs "Can not found state node : ".
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class StateMachine;

class IStateNode {
public:
    virtual ~IStateNode() = default;
    virtual void OnCreate(StateMachine* machine) = 0;
    virtual void OnEnter() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnExit() = 0;
};

// The full class name of a type ("tarnel::FsmInitGame").
std::string FullTypeName(const std::type_info& type);

class StateMachine {
public:
    explicit StateMachine(void* owner) : _owner(owner) {}
    void* Owner() const { return _owner; }

    template <typename T>
    void AddNode() {
        Add(FullTypeName(typeid(T)), std::make_unique<T>());
    }
    template <typename T>
    void Run() {
        Run(FullTypeName(typeid(T)));
    }
    template <typename T>
    void ChangeState() {
        ChangeState(FullTypeName(typeid(T)));
    }
    void Run(const std::string& name);
    void ChangeState(const std::string& name);
    void Update();
    const std::string& CurrentNode() const { return _current; }
    const std::string& PreviousNode() const { return _previous; }

private:
    void Add(const std::string& name, std::unique_ptr<IStateNode> node);
    IStateNode* Find(const std::string& name) const;

    void* _owner;
    std::vector<std::pair<std::string, std::unique_ptr<IStateNode>>> _nodes;
    std::string _current, _previous;
};

}  // namespace engine
