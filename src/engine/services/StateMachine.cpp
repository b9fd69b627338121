#include "engine/services/StateMachine.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

void StateMachine::Add(const std::string& name, std::unique_ptr<IStateNode> node) {
    if (Find(name)) {
        Log::Error("State node already exists : " + name);
        return;
    }
    IStateNode* raw = node.get();
    _nodes.emplace_back(name, std::move(node));
    raw->OnCreate(this);
}

IStateNode* StateMachine::Find(const std::string& name) const {
    for (auto& [n, node] : _nodes)
        if (n == name) return node.get();
    return nullptr;
}

void StateMachine::Run(const std::string& name) {
    IStateNode* node = Find(name);
    if (!node) {
        Log::Error("Can not found state node : " + name);
        return;
    }
    _previous = _current;
    _current = name;
    node->OnEnter();
}

void StateMachine::ChangeState(const std::string& name) {
    IStateNode* next = Find(name);
    if (!next) {
        Log::Error("Can not found state node : " + name);
        return;
    }
    if (IStateNode* current = Find(_current)) current->OnExit();
    _previous = _current;
    _current = name;
    next->OnEnter();
}

void StateMachine::Update() {
    if (IStateNode* current = Find(_current)) current->OnUpdate();
}

}  // namespace engine
