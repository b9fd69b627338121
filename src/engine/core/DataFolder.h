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
    // The folder holding the game's content (tables, sprites, sounds), found
    // relative to the running program.
    static const std::filesystem::path& ContentPath();
    static void SetContent(const std::filesystem::path& folder);
};

// Writes `bytes` to a temporary file beside `path`, flushes and syncs it, then
// renames it over `path`, so a crash leaves either the old or the new file.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// Writes `bytes` to `path` and syncs the file, without the rename: for callers
// that place the file themselves.
bool WriteFileDurably(const std::filesystem::path& path, std::string_view bytes);
// Makes renames inside `folder` survive a power cut.
void SyncFolder(const std::filesystem::path& folder);
bool ReadFile(const std::filesystem::path& path, std::string& out);

}  // namespace engine
