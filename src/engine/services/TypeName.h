#pragma once
// Readable class names ("tarnel::FsmInitGame"), used as keys and in log lines
// by the module registry, the state machine and the window manager.
#include <string>
#include <typeinfo>

namespace engine {

std::string DemangledTypeName(const std::type_info& type);

// Demangled once per type: module lookups ask for it on every call.
template <typename T>
const std::string& TypeName() {
    static const std::string name = DemangledTypeName(typeid(T));
    return name;
}

}  // namespace engine
