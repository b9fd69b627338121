/*
 * Streams bytes through an EVP digest context whose functions come from DigestLibrary.
 * Construction starts a digest, Update feeds it, and FinishHex reads the result and starts the
 * next one; OfBytes and OfFile run that sequence over a whole input.
 */
#include "engine/services/package/Sha256.h"

#include <array>
#include <fstream>
#include <stdexcept>

#include "engine/services/package/NetLibrary.h"

namespace engine {

namespace {
const DigestLibrary& Digests() {
    std::string error;
    const DigestLibrary* library = DigestLibrary::Get(error);
    if (!library) throw std::runtime_error(error);
    return *library;
}
}  // namespace

struct Sha256::Context {
    // Must stay the first member: members are initialised in order, and `md` is created through
    // it.
    const DigestLibrary& evp = Digests();
    EVP_MD_CTX* md = evp.ctx_new();
    ~Context() { evp.ctx_free(md); }
    void Start() {
        if (!md || evp.digest_init(md, evp.sha256(), nullptr) != 1)
            throw std::runtime_error("SHA-256 is not available");
    }
};

Sha256::Sha256() : _context(std::make_unique<Context>()) {
    _context->Start();
}

Sha256::~Sha256() = default;

void Sha256::Update(std::string_view bytes) {
    _context->evp.digest_update(_context->md, bytes.data(), bytes.size());
}

std::string Sha256::FinishHex() {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    _context->evp.digest_final(_context->md, digest.data(), &length);
    _context->Start();
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half goes first: the byte 175 is 10 * 16 + 15 and becomes "af".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

bool Sha256::Available(std::string& error) {
    return DigestLibrary::Get(error) != nullptr;
}

std::string Sha256::OfBytes(std::string_view bytes) {
    Sha256 sha;
    sha.Update(bytes);
    return sha.FinishHex();
}

std::optional<std::string> Sha256::OfFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Sha256 sha;
    std::array<char, 64 * 1024> buffer{};
    while (in) {
        in.read(buffer.data(), buffer.size());
        // The last read usually falls short and sets the fail state, yet gcount still tells how
        // many bytes came, so they are hashed before the loop ends.
        sha.Update({buffer.data(), static_cast<size_t>(in.gcount())});
    }
    // Reaching the end sets fail as well, so only bad marks a read error.
    if (in.bad()) return std::nullopt;
    return sha.FinishHex();
}

}  // namespace engine
