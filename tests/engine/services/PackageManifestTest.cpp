// Reading package manifests and versions: what is trusted and what is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/services/package/PackageManifest.h"
#include "engine/services/package/Sha256.h"

namespace engine {
namespace {

TEST(PackagePath, OnlyPlainRelativePathsInsideThePackageAreSafe) {
    // The refused rows include paths that leave the folder once resolved: in
    // config/../../escape.json the first .. cancels config and the second steps outside. A ..
    // segment is refused even where it would stay inside, as in config/.. itself. At 256
    // characters a path is already too long.
    const std::vector<std::pair<std::string, bool>> paths{
        {"sprites.json", true},
        {"config/product_items.json", true},
        {"art/cards/Hero-1.v2.png", true},
        {"", false},
        {"/etc/passwd", false},
        {"../escape.json", false},
        {"config/../../escape.json", false},
        {"config/..", false},
        {"./sprites.json", false},
        {"config//items.json", false},
        {"config/", false},
        {"config\\items.json", false},
        {"C:items.json", false},
        {"con fig/items.json", false},
        {"config/items.json\n", false},
        {"配置/items.json", false},
        {std::string(256, 'a'), false},
    };
    for (const auto& [path, safe] : paths) EXPECT_EQ(IsSafePackagePath(path), safe) << path;
}

TEST(PackageVersion, VersionsAreDottedNumbersComparedPartByPart) {
    for (const char* bad : {"", "v1", "1.", ".1", "1..2", "1.0-beta", "../1", "1/2", " 1"})
        EXPECT_FALSE(IsValidPackageVersion(bad)) << bad;
    struct Order {
        const char* a;
        const char* b;
        int sign;
    };
    // Parts compare as numbers, so 1.0.10 is above 1.0.9 although "10" sorts before "9" as text. A
    // missing part counts as zero and leading zeros are ignored. The twenty-digit part does not
    // fit in 64 bits, so the comparison must cope with numbers of that length.
    for (const Order& o : std::vector<Order>{{"1.0.0", "1.0.0", 0},
                                             {"1.0.10", "1.0.9", 1},
                                             {"1.2", "1.10", -1},
                                             {"1.0", "1.0.0", 0},
                                             {"1.0.1", "1.0", 1},
                                             {"01.2", "1.2", 0},
                                             {"2", "10", -1},
                                             {"99999999999999999999", "1", 1}}) {
        EXPECT_TRUE(IsValidPackageVersion(o.a) && IsValidPackageVersion(o.b));
        const int c = ComparePackageVersions(o.a, o.b);
        // Reduces the result to -1, 0 or 1, because only its sign is promised: 5 gives 1 - 0 = 1.
        EXPECT_EQ((c > 0) - (c < 0), o.sign) << o.a << " vs " << o.b;
    }
}

// The files text goes between the brackets as it is, so callers pass an empty string for no files
// and put the commas between entries themselves.
std::string Manifest(const std::string& files, const std::string& version = "1.0.1") {
    return R"({"package": "DefaultPackage", "version": ")" + version + R"(", "files": [)" + files +
           "]}";
}
// The defaults are well formed, so a caller can spoil one field at a time. Size is text so that
// values such as -1 and 2.5 can be written too.
std::string Entry(const std::string& path, const std::string& size = "2",
                  const std::string& sha = std::string(64, 'a')) {
    return R"({"path": ")" + path + R"(", "size": )" + size + R"(, "sha256": ")" + sha + R"("})";
}

TEST(PackageManifestParse, AnythingMalformedOrUnsafeIsRefusedWithItsReason) {
    // Each row pairs a manifest with words its error must contain. A size of 2.5 is reported like
    // a missing field, and a hash in capital letters is refused although it has 64 hex digits.
    const std::vector<std::pair<std::string, std::string>> bad{
        {"not json", "not a package manifest"},
        {R"({"package": "DefaultPackage", "files": []})", "not a package manifest"},
        {Manifest("", "1.0-beta"), "malformed package version"},
        {Manifest(Entry("../x.json")), "unsafe file path"},
        {Manifest(Entry("a/b.json") + "," + Entry("a/b.json")), "listed twice"},
        {Manifest(Entry("a.json", "-1")), "negative size"},
        {Manifest(Entry("a.json", "2.5")), "lacks"},
        {Manifest(Entry("a.json", "2", std::string(64, 'A'))), "malformed sha256"},
        {Manifest(Entry("a.json", "2", "abc")), "malformed sha256"},
        {Manifest(R"({"path": "a.json", "size": 2})"), "lacks"},
    };
    for (const auto& [json, reason] : bad) {
        std::string error;
        EXPECT_FALSE(PackageManifest::Parse(json, error)) << json;
        EXPECT_NE(error.find(reason), std::string::npos) << json << " gave " << error;
    }
}

TEST(PackageManifestParse, ADescribedFolderReadsBackSortedWithItsSizesAndHashes) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("tarnel-manifest-" + std::to_string(::getpid()));
    // A leftover file from an earlier run would be listed as well and upset the count of 2.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "config");
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // Describe reads them.
    std::ofstream(folder / "sprites.json") << "abc";
    std::ofstream(folder / "config/items.json") << "";

    std::string error;
    auto described = PackageManifest::Describe(folder, "DefaultPackage", "1.0.0", error);
    ASSERT_TRUE(described) << error;
    auto read = PackageManifest::Parse(described->ToJson(), error);
    // Parse works on the JSON text alone, so the folder can go before the assertions that follow,
    // which return early on failure.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->files.size(), 2u);
    // The config file was written second but comes first, since entries are sorted by path.
    EXPECT_EQ(read->files[0], (ManifestFile{"config/items.json", 0, Sha256::OfBytes("")}));
    // This digest is written out, so the check does not rest on Sha256 agreeing with itself, as
    // the entry above does.
    EXPECT_EQ(read->files[1],
              (ManifestFile{"sprites.json", 3,
                            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"}));
    EXPECT_EQ(read->version, "1.0.0");
    EXPECT_NE(read->Find("sprites.json"), nullptr);
    // Find wants the whole path; the start of one is not enough.
    EXPECT_EQ(read->Find("sprites"), nullptr);
}

}  // namespace
}  // namespace engine
