#include "engine/core/Module.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

namespace engine {

namespace {
// Installed modules, relative to the program's folder; the build sets it.
#ifndef TARNEL_MODULE_DIR
#define TARNEL_MODULE_DIR "../lib/tarnel"
#endif

// Installed, then beside the program (a build tree), then one folder up (a
// test program below the build folder).
std::vector<std::filesystem::path> Candidates(const std::string& file) {
    std::error_code ec;
    const std::filesystem::path dir =
        std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec) return {};
    return {dir / TARNEL_MODULE_DIR / file, dir / file, dir.parent_path() / file};
}

void* Open(const std::string& file, std::string& error) {
    const auto candidates = Candidates(file);
    for (const auto& path : candidates) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        // Global, so that a tool preloaded into the program (a frame counter,
        // a tracer) finds the libraries a module brings as it would if the
        // program linked them.
        if (void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL)) return handle;
        const char* why = ::dlerror();
        error = "cannot load " + file + ": " + (why ? why : path.string());
        return nullptr;
    }
    error = "the module " + file + " is missing; looked for";
    for (const auto& path : candidates) error += " " + path.lexically_normal().string();
    return nullptr;
}
// tarnel-sdl.so's mark is tarnel_sdl_version.
std::string VersionMark(const std::string& file) {
    std::string mark = file.substr(0, file.find('.'));
    std::replace(mark.begin(), mark.end(), '-', '_');
    return mark + "_version";
}
}  // namespace

void* ModuleEntry(const std::string& file, const char* entry, std::string& error) {
    void* handle = Open(file, error);
    if (!handle) return nullptr;
    const auto* version = static_cast<const char*>(::dlsym(handle, VersionMark(file).c_str()));
    if (!version || std::strcmp(version, TARNEL_VERSION) != 0) {
        error = "the module " + file + " belongs to version " + (version ? version : "unknown") +
                ", not to this program's " + TARNEL_VERSION;
        return nullptr;
    }
    void* symbol = ::dlsym(handle, entry);
    if (!symbol) error = "the module " + file + " lacks " + entry;
    return symbol;
}

}  // namespace engine
