/*
 * Keeps a list of owned, named nodes and passes lifecycle calls to the current one. Add runs
 * OnCreate; Run and ChangeState look the node up and hand it to Enter, which makes it current.
 */
#include "engine/services/StateMachine.h"

#include "engine/core/Log.h"

namespace engine {

void StateMachine::Add(std::string name, std::unique_ptr<IStateNode> node) {
    if (Find(name)) {
        Log::Error("State node already existed : " + name);
        return;
    }
    // Taken before the move empties `node`. OnCreate runs once the node is listed, so it can
    // already look itself up.
    IStateNode* raw = node.get();
    _nodes.emplace_back(std::move(name), std::move(node));
    raw->OnCreate(this);
}

IStateNode* StateMachine::Find(const std::string& name) const {
    for (auto& [nodeName, node] : _nodes)
        if (nodeName == name) return node.get();
    return nullptr;
}

IStateNode* StateMachine::FindOrLog(const std::string& name) const {
    IStateNode* node = Find(name);
    if (!node) Log::Error("Can not found state node : " + name);
    return node;
}

void StateMachine::Run(const std::string& name) {
    if (_current) {
        Log::Warning("State machine is already running : " + _currentName);
        return;
    }
    if (IStateNode* node = FindOrLog(name)) Enter(name, node);
}

void StateMachine::ChangeState(const std::string& name) {
    // Looked up before OnExit, so an unknown name leaves the current node running.
    IStateNode* node = FindOrLog(name);
    if (!node) return;
    if (_current) {
        _previousName = _currentName;
        _current->OnExit();
    }
    Enter(name, node);
}

void StateMachine::Enter(const std::string& name, IStateNode* node) {
    _current = node;
    _currentName = name;
    node->OnEnter();
}

void StateMachine::Update() {
    if (_current) _current->OnUpdate();
}

}  // namespace engine
