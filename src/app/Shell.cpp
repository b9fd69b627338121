/*
 * Looks up the shell's entry function in its module by name and calls it.
 */
#include "app/Shell.h"

#include "engine/core/Module.h"

namespace tarnel {

Shell* Shell::Load(std::string& error) {
    void* entry = engine::ModuleEntry("tarnel-sdl.so", "tarnel_sdl_shell", error);
    return entry ? reinterpret_cast<decltype(&tarnel_sdl_shell)>(entry)() : nullptr;
}

}  // namespace tarnel
