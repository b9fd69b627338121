/*
 * Asks one time server for the time and returns it as milliseconds since 1900, or an error text.
 * Query resolves the host, sends the packet from MakeRequest and waits for a single datagram.
 * Reject must pass the answer before TransmitMilliseconds reads it, and UnfoldEra then places the
 * result in the right era. Nothing is retried, and no state is kept between queries.
 */
#include "player/NtpClient.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace tarnel {

namespace {

// 0x1B is 00 011 011 in bits: leap 0, version 3, mode 3.
constexpr uint8_t ClientRequestByte = 0x1B;
constexpr uint8_t ServerMode = 4;
constexpr size_t TransmitOffset = 40;

// Built by shifts, so the host's byte order does not matter. The casts come first because a byte
// promotes to a signed int, where shifting 0x80 or more by 24 would reach the sign bit.
uint32_t ReadBigEndian32(const NtpClient::Packet& packet, size_t offset) {
    return static_cast<uint32_t>(packet[offset]) << 24 |
           static_cast<uint32_t>(packet[offset + 1]) << 16 |
           static_cast<uint32_t>(packet[offset + 2]) << 8 |
           static_cast<uint32_t>(packet[offset + 3]);
}

// Reads errno, so call it straight after the failed call, before another can overwrite it.
std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Closes the socket on every path out of the exchange.
class Socket {
  public:
    explicit Socket(int fd) : _fd(fd) {}
    ~Socket() {
        if (_fd >= 0) ::close(_fd);
    }
    // A copy would close the same descriptor twice.
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return _fd; }

  private:
    int _fd;
};

struct AddressInfoDeleter {
    // Frees the whole linked list of results, not just the first.
    void operator()(addrinfo* info) const { ::freeaddrinfo(info); }
};
using AddressInfo = std::unique_ptr<addrinfo, AddressInfoDeleter>;

}  // namespace

NtpClient::NtpClient(std::string host, uint16_t port, std::chrono::milliseconds receiveTimeout)
    : _host(std::move(host)), _port(port), _receiveTimeout(receiveTimeout) {}

NtpClient::Packet NtpClient::MakeRequest() {
    Packet request{};
    request[0] = ClientRequestByte;
    return request;
}

std::optional<std::string> NtpClient::Reject(const Packet& answer, size_t receivedLength) {
    // Checked first, because the fields below mean nothing in an answer of another length.
    if (receivedLength != PacketSize)
        return "answer of " + std::to_string(receivedLength) + " bytes";
    // A first byte of 0x24, 00 100 100 in bits, reads as leap 0, version 4, mode 4 and passes.
    const int leap = answer[0] >> 6;
    const int version = (answer[0] >> 3) & 7;
    const int mode = answer[0] & 7;
    const int stratum = answer[1];
    if (mode != ServerMode) return "answer in mode " + std::to_string(mode);
    if (version < 1 || version > 4) return "answer of version " + std::to_string(version);
    // Stratum 0 is a refusal ("kiss of death"); 16 and the leap value 3 mean unsynchronised.
    if (stratum < 1 || stratum > 15 || leap == 3) return "server clock not synchronised";
    if (ReadBigEndian32(answer, TransmitOffset) == 0 &&
        ReadBigEndian32(answer, TransmitOffset + 4) == 0)
        return "answer without transmit time";
    return std::nullopt;
}

uint64_t NtpClient::TransmitMilliseconds(const Packet& answer) {
    const uint64_t seconds = ReadBigEndian32(answer, TransmitOffset);
    const uint64_t fraction = ReadBigEndian32(answer, TransmitOffset + 4);
    // The fraction counts 1/2^32 seconds: 0x80000000 * 1000 >> 32 is 500. The product fits in 64
    // bits, and the shift rounds down.
    return seconds * 1000 + ((fraction * 1000) >> 32);
}

uint64_t NtpClient::UnfoldEra(uint64_t transmitMilliseconds) {
    constexpr uint64_t EraSeconds = uint64_t{1} << 32;
    // The midpoint is 2^31 seconds: 100 s becomes 4294967396 s, while 3900000000 s stays as it is.
    const bool afterRollover = transmitMilliseconds / 1000 < EraSeconds / 2;
    return afterRollover ? transmitMilliseconds + EraSeconds * 1000 : transmitMilliseconds;
}

NtpResult NtpClient::Query() const {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(_port);
    // getaddrinfo returns its own error codes, which gai_strerror translates; strerror would not
    // fit them.
    if (int status = ::getaddrinfo(_host.c_str(), service.c_str(), &hints, &found); status != 0)
        return {std::nullopt, "cannot resolve " + _host + ": " + ::gai_strerror(status)};
    AddressInfo address(found);

    // The leading :: is needed, as the variable being declared hides the function of the same
    // name.
    Socket socket(::socket(AF_INET, SOCK_DGRAM, 0));
    if (socket.fd() < 0) return {std::nullopt, SystemError("socket")};
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(_receiveTimeout).count();
    // timeval wants whole seconds and the remainder apart: 2500 ms becomes 2 s and 500000 us. A
    // time-out of zero would make recv wait without limit.
    timeval timeout{static_cast<time_t>(micros / 1000000),
                    static_cast<suseconds_t>(micros % 1000000)};
    if (::setsockopt(socket.fd(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0)
        return {std::nullopt, SystemError("setsockopt")};
    // On a UDP socket this sends nothing; it fixes the peer, so that send needs no address and
    // recv takes datagrams from that peer alone. Only the first resolved address is tried.
    if (::connect(socket.fd(), address->ai_addr, address->ai_addrlen) != 0)
        return {std::nullopt, SystemError("connect")};

    Packet packet = MakeRequest();
    if (::send(socket.fd(), packet.data(), packet.size(), 0) != static_cast<ssize_t>(packet.size()))
        return {std::nullopt, SystemError("send")};
    // One byte more than a packet, so an over-long answer shows as such.
    std::array<uint8_t, PacketSize + 1> received{};
    const ssize_t length = ::recv(socket.fd(), received.data(), received.size(), 0);
    if (length < 0)
        return {std::nullopt, errno == EAGAIN || errno == EWOULDBLOCK
                                  ? "no answer within the time-out"
                                  : SystemError("recv")};
    // The buffer is zeroed and larger than a packet, so copying 48 bytes stays in bounds even
    // after a short answer; Reject judges by the received length.
    std::memcpy(packet.data(), received.data(), PacketSize);
    if (auto reason = Reject(packet, static_cast<size_t>(length))) return {std::nullopt, *reason};
    return {UnfoldEra(TransmitMilliseconds(packet)), ""};
}

}  // namespace tarnel
