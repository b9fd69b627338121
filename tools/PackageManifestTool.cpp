// Describes a content folder as a package manifest, or lays it out the way
// a content server serves it:
//   tarnel-manifest CONTENT PACKAGE VERSION OUT.json
//   tarnel-manifest --publish CONTENT PACKAGE VERSION SERVER_FOLDER
#include <iostream>
#include <string_view>

#include "engine/core/DataFolder.h"
#include "engine/services/package/PackageManifest.h"

int main(int argc, char** argv) {
    const bool publish = argc == 6 && std::string_view(argv[1]) == "--publish";
    if (argc != 5 && !publish) {
        std::cerr << "usage: tarnel-manifest [--publish] CONTENT PACKAGE VERSION OUT\n";
        return 2;
    }
    char** arg = argv + (publish ? 2 : 1);
    const std::string content = arg[0], package = arg[1], version = arg[2], out = arg[3];
    if (!engine::IsValidPackageVersion(version)) {
        std::cerr << "tarnel-manifest: the version must be dotted numbers, not " << version << "\n";
        return 2;
    }
    std::string error;
    if (publish) {
        if (engine::PublishPackage(content, out, package, version, error)) return 0;
    } else if (auto manifest =
                   engine::PackageManifest::Describe(content, package, version, error)) {
        if (engine::WriteFileAtomically(out, manifest->ToJson())) return 0;
        error = "cannot write " + out;
    }
    std::cerr << "tarnel-manifest: " << error << "\n";
    return 1;
}
