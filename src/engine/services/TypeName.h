#pragma once
// Readable class names ("tarnel::FsmInitGame"), used as keys and in log lines
// by the module registry, the state machine and the window manager.
#include <string>
#include <typeinfo>

namespace engine {

std::string DemangledTypeName(const std::type_info& type);

template <typename T>
std::string TypeName() {
    return DemangledTypeName(typeid(T));
}

}  // namespace engine
