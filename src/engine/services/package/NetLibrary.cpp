/*
 * Looks up each function table by its entry name in the module and keeps the outcome, table or
 * error text, in a function-local static. Each table is therefore loaded once, and a failed load
 * is reported again to later callers without a new attempt.
 */
#include "engine/services/package/NetLibrary.h"

#include "engine/core/Module.h"

namespace engine {

namespace {
constexpr const char* kModule = "tarnel-net.so";

template <typename Library>
struct Loaded {
    const Library* library = nullptr;
    std::string error;
};

template <typename Library>
Loaded<Library> Load(const char* entry) {
    Loaded<Library> loaded;
    if (void* found = ModuleEntry(kModule, entry, loaded.error))
        loaded.library = reinterpret_cast<const Library* (*)()>(found)();
    return loaded;
}
}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error) {
    static const Loaded<CurlLibrary> loaded = [] {
        auto curl = Load<CurlLibrary>("tarnel_curl_library");
        // Runs inside the static's initializer, so libcurl's global setup is done once, before a
        // caller can hold the table.
        if (curl.library) curl.library->global_init(CURL_GLOBAL_DEFAULT);
        return curl;
    }();
    if (!loaded.library) error = "no transfers: " + loaded.error;
    return loaded.library;
}

const DigestLibrary* DigestLibrary::Get(std::string& error) {
    static const Loaded<DigestLibrary> loaded = Load<DigestLibrary>("tarnel_digest_library");
    if (!loaded.library) error = "no SHA-256: " + loaded.error;
    return loaded.library;
}

}  // namespace engine
