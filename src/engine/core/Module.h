#pragma once
// Parts of the program that bring many libraries of their own (the SDL shell,
// libcurl) live in modules loaded on first use, so a run that needs none of
// them starts without mapping those libraries. A module lies beside the
// program in a build tree and in lib/tarnel/ beside bin/ once installed; it
// names the program version it was built for in a mark of its own, named
// after its file: tarnel-sdl.so's is `tarnel_sdl_version`.
#include <string>

// Defines the version mark in the source of the module `name` (tarnel_sdl for
// tarnel-sdl.so).
#define TARNEL_MODULE_VERSION_MARK(name) extern "C" const char name##_version[] = TARNEL_VERSION

namespace engine {

// Loads the module `file` once and returns its symbol `entry`; null, with
// `error` saying why, when the module is missing, cannot be loaded, lacks the
// symbol or was built for another version.
void* ModuleEntry(const std::string& file, const char* entry, std::string& error);

}  // namespace engine
