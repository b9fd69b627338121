#pragma once
// One SNTP exchange over UDP/IPv4: a client request, one answer read with a
// receive time-out. An answer is trusted only when it looks like a real
// server's (48 bytes, server mode, sane version and stratum, a transmit time).
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace tarnel {

// The server's transmit time, or the reason there is none.
struct NtpResult {
    std::optional<uint64_t> millisecondsSince1900;  // UTC, era unfolded
    std::string error;
};

class NtpClient {
  public:
    static constexpr uint16_t DefaultPort = 123;
    static constexpr size_t PacketSize = 48;
    using Packet = std::array<uint8_t, PacketSize>;

    NtpClient(std::string host, uint16_t port, std::chrono::milliseconds receiveTimeout);

    // Blocks for at most about the receive time-out once the host is resolved.
    NtpResult Query() const;

    // Leap indicator 0, version 3, mode 3 (client); everything else zero.
    static Packet MakeRequest();
    // Why the answer cannot be trusted, or nullopt when it can.
    static std::optional<std::string> Reject(const Packet& answer, size_t receivedLength);
    // The transmit timestamp (bytes 40-47, big-endian seconds and fraction) in
    // milliseconds within its 136-year era.
    static uint64_t TransmitMilliseconds(const Packet& answer);
    // Milliseconds since 1900 of an in-era time: seconds with the top bit
    // clear fall after the 2036 rollover (era 1), the others in 1968-2036.
    static uint64_t UnfoldEra(uint64_t transmitMilliseconds);

  private:
    std::string _host;
    uint16_t _port;
    std::chrono::milliseconds _receiveTimeout;
};

}  // namespace tarnel
