#pragma once
// Readable class names ("tarnel::FsmInitGame"), used as keys and in log lines
// by the module registry, the state machine and the window manager.
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

// The game is one program that loads no plugins, so each type has one
// type_info and its address tells types apart without comparing their names
// (which the standard comparison does for every pair that differs).
inline bool SameType(const std::type_info& a, const std::type_info& b) {
    return &a == &b;
}
inline bool SameType(std::type_index a, std::type_index b) {
    return a.name() == b.name();
}

std::string DemangledTypeName(const std::type_info& type);

// Demangled once per type: module lookups ask for it on every call.
template <typename T>
const std::string& TypeName() {
    static const std::string name = DemangledTypeName(typeid(T));
    return name;
}

}  // namespace engine
