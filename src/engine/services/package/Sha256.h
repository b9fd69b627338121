#pragma once
// SHA-256 through OpenSSL's EVP interface (from the network module, see
// NetLibrary), as lower-case hex. Throws std::runtime_error when that module
// cannot be loaded.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Sha256 {
  public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Update(std::string_view bytes);
    // Ends the digest; the object then starts over.
    std::string FinishHex();

    // False, with `error` saying why, when hashes cannot be made here.
    static bool Available(std::string& error);
    static std::string OfBytes(std::string_view bytes);
    // Nullopt when the file cannot be read.
    static std::optional<std::string> OfFile(const std::filesystem::path& path);

  private:
    struct Context;
    std::unique_ptr<Context> _context;
};

}  // namespace engine
