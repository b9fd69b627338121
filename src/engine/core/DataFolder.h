#pragma once
// Where saves, prefs and the log live: $XDG_DATA_HOME/tarnel/ (or
// ~/.local/share/tarnel/), unless the command line names another folder.
#include <filesystem>
#include <string>

namespace engine {

class DataFolder {
  public:
    static const std::filesystem::path& Path();
    // Creates the folder when missing.
    static void Set(const std::filesystem::path& folder);
    // Why `folder` cannot hold saves (not a folder, cannot be made, cannot be
    // written), or empty when it can. Makes the folder when it is missing.
    static std::string Unusable(const std::filesystem::path& folder);
    // The folder holding the game's content (tables, sprites, sounds), found
    // relative to the running program.
    static const std::filesystem::path& ContentPath();
    static void SetContent(const std::filesystem::path& folder);
    // The manifest of the shipped content, made by the build from that folder.
    static std::filesystem::path ContentManifestPath();
};

// Permissions of a file the game writes; OwnerOnly for files holding secrets.
inline constexpr unsigned DefaultFileMode = 0644;
inline constexpr unsigned OwnerOnlyFileMode = 0600;

// Writes `bytes` to a temporary file beside `path`, flushes and syncs it, then
// renames it over `path`, so a crash leaves either the old or the new file.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         unsigned mode = DefaultFileMode);
// Writes `bytes` to a new file at `path` (removing what was there, never
// following a link) and syncs it, without the rename: for callers that place
// the file themselves. The file gets `mode`.
bool WriteFileDurably(const std::filesystem::path& path, std::string_view bytes,
                      unsigned mode = DefaultFileMode);
// Makes renames inside `folder` survive a power cut.
void SyncFolder(const std::filesystem::path& folder);
bool ReadFile(const std::filesystem::path& path, std::string& out);

}  // namespace engine
