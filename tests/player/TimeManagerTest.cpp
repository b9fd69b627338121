/*
 * Tests how time from a network server is asked for, decoded, judged and turned into game time.
 * Packets built by hand check the decoding and the refusal rules, and a one-shot UDP server on the
 * loopback address answers real queries. The TimeManager tests store that server's address in the
 * settings, start the query and wait until it has settled before reading the result. Game time
 * then moves with a manual engine clock, which stands still until a test advances it.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "player/NtpClient.h"
#include "player/TimeManager.h"

namespace tarnel {
namespace {

using engine::DateTime;
using Packet = NtpClient::Packet;

// The fraction counts units of 1/2^32 second, so 2^31 is half a second.
constexpr uint32_t Half = 1u << 31;
// 2024-01-01 00:00:00 UTC in NTP seconds (since 1900).
constexpr uint32_t NewYear2024 = 3913056000u;

// Writes the highest byte first, with shifts of 24, 16, 8 and 0. The caller must leave four bytes
// free from the offset on.
void PutBigEndian32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

constexpr uint8_t ServerHeader = 0x24;  // leap 0, version 4, mode 4 (server)

// By default what a synchronised stratum-2 server sends back.
std::vector<uint8_t> ServerAnswer(uint32_t seconds, uint32_t fraction,
                                  uint8_t header = ServerHeader, uint8_t stratum = 2) {
    std::vector<uint8_t> bytes(NtpClient::PacketSize, 0);
    bytes[0] = header;
    bytes[1] = stratum;
    // Bytes 40 to 47 hold the transmit timestamp: seconds first, then the fraction. The fields
    // left at zero are not filled in for these tests.
    PutBigEndian32(bytes, 40, seconds);
    PutBigEndian32(bytes, 44, fraction);
    return bytes;
}

// Short answers are padded with zeros and long ones cut, which hides their real length; that is
// why Reject is given the size separately.
Packet ToPacket(const std::vector<uint8_t>& bytes) {
    Packet packet{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), packet.size()), packet.begin());
    return packet;
}

// A one-shot UDP server on 127.0.0.1: takes one datagram, keeps it, and sends
// `answer` back unless it is empty (silence). Gives up by itself after a few seconds.
class NtpResponder {
  public:
    explicit NtpResponder(std::vector<uint8_t> answer) : _answer(std::move(answer)) {
        _fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // The address was bound with port 0, so the system chose a free port, and this call reads
        // it back. The socket is bound before the constructor returns, so a request sent at once
        // is queued even if the thread is not receiving yet.
        socklen_t length = sizeof address;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        // Ends the receive after five seconds without a request, so the joins below cannot wait
        // forever.
        timeval limit{5, 0};
        ::setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        _thread = std::thread([this] { Serve(); });
    }
    ~NtpResponder() {
        // The thread must be finished with the socket before it is closed.
        if (_thread.joinable()) _thread.join();
        ::close(_fd);
    }

    uint16_t Port() const { return _port; }
    std::string Setting() const { return "127.0.0.1:" + std::to_string(_port); }
    // The request as received; waits for the one exchange to end.
    const std::vector<uint8_t>& Request() {
        // The join also makes the request safe to read without a lock, since the thread that wrote
        // it has ended. Later calls and the destructor find nothing left to join.
        if (_thread.joinable()) _thread.join();
        return _request;
    }

  private:
    void Serve() {
        std::vector<uint8_t> buffer(512);
        sockaddr_in from{};
        socklen_t length = sizeof from;
        ssize_t got = ::recvfrom(_fd, buffer.data(), buffer.size(), 0,
                                 reinterpret_cast<sockaddr*>(&from), &length);
        // On a time-out the stored request stays empty.
        if (got < 0) return;
        _request.assign(buffer.begin(), buffer.begin() + got);
        if (!_answer.empty())
            ::sendto(_fd, _answer.data(), _answer.size(), 0, reinterpret_cast<sockaddr*>(&from),
                     length);
    }

    std::vector<uint8_t> _answer;
    int _fd = -1;
    uint16_t _port = 0;
    std::vector<uint8_t> _request;
    std::thread _thread;
};

TEST(NtpClient, TransmitTimestampIsSecondsAndFractionInMilliseconds) {
    struct Case {
        uint32_t seconds, fraction;
        uint64_t milliseconds;
    } cases[] = {
        {0x12345678u, 0, 0x12345678ull * 1000},
        {1, Half, 1500},                         // half a second
        {1, 0xFFFFFFFFu, 1999},                  // fractions are cut, not rounded
        {0xFFFFFFFFu, 0, 0xFFFFFFFFull * 1000},  // no 32-bit overflow
        {NewYear2024, Half, NewYear2024 * 1000ull + 500},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NtpClient::TransmitMilliseconds(ToPacket(ServerAnswer(c.seconds, c.fraction))),
                  c.milliseconds)
            << c.seconds << " + " << c.fraction;
}

TEST(NtpClient, TimesAfterThe2036RolloverAreUnfoldedIntoTheNextEra) {
    // One era is 2^32 seconds. Seconds below 2^31 are taken to lie after the rollover and get a
    // whole era added, so 0 becomes 4294967296; larger values stay as they are.
    constexpr uint64_t Era = uint64_t{1} << 32;
    struct Case {
        uint64_t seconds, unfolded;
    } cases[] = {
        {NewYear2024, NewYear2024},
        {Era / 2, Era / 2},                // 1968-01-20, the earliest time of era 0 taken
        {Era - 1, Era - 1},                // 2036-02-07 06:28:15
        {0, Era},                          // one second later, not 1900
        {Era / 2 - 1, Era + Era / 2 - 1},  // the last second read as era 1 (2104)
    };
    // The extra 250 milliseconds show that the part below a second comes through unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(NtpClient::UnfoldEra(c.seconds * 1000 + 250), c.unfolded * 1000 + 250)
            << c.seconds;
}

TEST(NtpClient, RequestIsAVersion3ClientPacket) {
    Packet request = NtpClient::MakeRequest();
    // In bits 00 011 011: leap 0, version 3, mode 3 for a client.
    EXPECT_EQ(request[0], 0x1B);
    EXPECT_TRUE(std::all_of(request.begin() + 1, request.end(), [](uint8_t b) { return b == 0; }));
}

TEST(NtpClient, OnlyAnswersThatLookLikeAServersAreTrusted) {
    const auto good = ServerAnswer(NewYear2024, 0);
    EXPECT_EQ(NtpClient::Reject(ToPacket(good), good.size()), std::nullopt);

    // Each row spoils one field of a good answer. In the header byte, 0x23 is 00 100 011 with mode
    // 3, 0x04 is 00 000 100 with version 0, and 0xE4 is 11 100 100 with leap 3.
    struct Case {
        const char* what;
        std::vector<uint8_t> answer;
    } broken[] = {
        {"client mode", ServerAnswer(NewYear2024, 0, 0x23)},
        {"version 0", ServerAnswer(NewYear2024, 0, 0x04)},
        {"leap 3, unsynchronised", ServerAnswer(NewYear2024, 0, 0xE4)},
        {"stratum 0, refused", ServerAnswer(NewYear2024, 0, ServerHeader, 0)},
        {"stratum 16, unsynchronised", ServerAnswer(NewYear2024, 0, ServerHeader, 16)},
        {"no transmit time", ServerAnswer(0, 0)},
    };
    for (const Case& c : broken)
        EXPECT_NE(NtpClient::Reject(ToPacket(c.answer), c.answer.size()), std::nullopt) << c.what;
    // The packet is the good one in both checks; only the stated length is one byte off 48.
    EXPECT_NE(NtpClient::Reject(ToPacket(good), 47), std::nullopt) << "short answer";
    EXPECT_NE(NtpClient::Reject(ToPacket(good), 49), std::nullopt) << "long answer";
}

TEST(NtpClient, QueriesAServerOverUdp) {
    NtpResponder server(ServerAnswer(NewYear2024, Half));
    NtpResult result = NtpClient("127.0.0.1", server.Port(), std::chrono::seconds(2)).Query();

    ASSERT_TRUE(result.millisecondsSince1900) << result.error;
    EXPECT_EQ(*result.millisecondsSince1900, NewYear2024 * 1000ull + 500);
    const Packet expected = NtpClient::MakeRequest();
    // Request waits for the server's thread, so the bytes compared are those of the finished
    // exchange.
    EXPECT_EQ(server.Request(), std::vector<uint8_t>(expected.begin(), expected.end()));
}

TEST(NtpClient, GarbageAndSilenceAreFailures) {
    NtpResponder garbage(std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'});
    NtpResult garbled = NtpClient("127.0.0.1", garbage.Port(), std::chrono::seconds(2)).Query();
    EXPECT_FALSE(garbled.millisecondsSince1900);
    EXPECT_NE(garbled.error, "");

    // An empty answer makes the server take the request and send nothing, so the client has to run
    // into its own time-out.
    NtpResponder silent({});
    NtpResult unanswered =
        NtpClient("127.0.0.1", silent.Port(), std::chrono::milliseconds(200)).Query();
    EXPECT_FALSE(unanswered.millisecondsSince1900);
    EXPECT_EQ(unanswered.error, "no answer within the time-out");
}

// A fresh TimeManager per test, over a manual clock, with in-memory settings
// and the device in a fixed time zone eight hours east of UTC.
class TimeManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Left empty when TZ was not set, so that TearDown can tell restoring a value from
        // removing the variable. In the POSIX form of TZ the sign counts westward, so "CST-8" lies
        // eight hours east of UTC.
        if (const char* tz = std::getenv("TZ")) _savedTz = tz;
        ::setenv("TZ", "CST-8", 1);
        ::tzset();
        engine::Prefs::Get().Open({});
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
        auto clock = std::make_unique<engine::ManualClock>();
        // The engine takes ownership of the clock, so a plain pointer is kept for advancing it. It
        // is valid only while the engine lives.
        _clock = clock.get();
        _engine = std::make_unique<engine::Engine>(std::move(clock), _renderer, _audio);
        TimeManager::ClearDestroy();
        // These tests ask their own loopback server.
        TimeManager::networkQueryEnabled = true;
    }
    void TearDown() override {
        TimeManager::networkQueryEnabled = false;
        _engine.reset();
        TimeManager::ClearDestroy();
        // The sink captures this fixture, so it has to go before the fixture is destroyed.
        engine::Log::SetSink(nullptr);
        if (_savedTz)
            ::setenv("TZ", _savedTz->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    TimeManager& StartWithServer(const std::string& setting) {
        // Must be stored before the first Instance call, since creating the manager starts a query
        // that reads this setting.
        engine::Prefs::Get().SetString(TimeManager::TIME_SERVER_URL, setting);
        return Settled(*TimeManager::Instance());
    }
    // The query runs on its own thread; waits (in real time) for its end.
    static TimeManager& Settled(TimeManager& time) {
        while (!time.IsSettled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return time;
    }
    void AdvanceClock(double seconds) {
        // Setting the step moves nothing by itself; the time passes when the next frame begins.
        _clock->SetStep(seconds);
        _clock->BeginFrame();
    }

    std::vector<std::string> errors;

  private:
    std::optional<std::string> _savedTz;
    engine::NullRenderer _renderer;
    engine::NullAudio _audio;
    engine::ManualClock* _clock = nullptr;
    std::unique_ptr<engine::Engine> _engine;
};

// Midnight UTC of the device's current day, in NTP seconds, and that midnight's civil date.
struct Midnight {
    uint32_t ntpSeconds;
    int year, month, day;
};
Midnight TodaysMidnightUtc() {
    // Integer division drops the time of day: 1700000000 / 86400 is 19675, and times 86400 that
    // gives 1699920000.
    const time_t midnight = std::time(nullptr) / 86400 * 86400;
    std::tm utc{};
    ::gmtime_r(&midnight, &utc);
    // 2208988800 is the number of seconds from 1900 to 1970, which turns Unix time into NTP time.
    // tm_year counts from 1900 and tm_mon from 0.
    return {static_cast<uint32_t>(midnight + 2208988800u), utc.tm_year + 1900, utc.tm_mon + 1,
            utc.tm_mday};
}

TEST_F(TimeManagerTest, NetworkTimeIsTheServersTimeInLocalTime) {
    // The answer has to lie near the device's clock or it would be refused, so it is built from
    // today's date instead of a fixed one.
    const Midnight midnight = TodaysMidnightUtc();
    NtpResponder server(ServerAnswer(midnight.ntpSeconds, Half));
    TimeManager& time = StartWithServer(server.Setting());

    EXPECT_TRUE(time.isNetworkTime());
    // The half second is cut at the second; the zone's eight hours are added.
    const DateTime expected = DateTime::FromCivil(midnight.year, midnight.month, midnight.day, 8);
    EXPECT_EQ(time.initDataTime(), expected);
    // An accepted time is also stored, and later answers can be judged against it.
    EXPECT_EQ(time.LoadDateTime(TimeManager::LastNetworkTime), expected);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TimeManagerTest, WithoutAGoodAnswerTheDeviceClockIsUsed) {
    TimeManager& time = StartWithServer("");
    // The right length, but with every bit set the header reads as leap 3 and mode 7.
    NtpResponder garbage(std::vector<uint8_t>(48, 0xFF));
    // Four ways to fail: a bad answer, no address at all, a port without a host, and a port that
    // is no number.
    const std::string settings[] = {garbage.Setting(), "", ":123", "127.0.0.1:notaport"};
    for (const std::string& setting : settings) {
        engine::Prefs::Get().SetString(TimeManager::TIME_SERVER_URL, setting);
        errors.clear();
        // Taken anew in each round, so a start time left over from an earlier round would fail the
        // check below.
        const DateTime before = DateTime::Now();
        time.InitNetworkTime();
        Settled(time);

        EXPECT_FALSE(time.isNetworkTime()) << setting;
        EXPECT_GE(time.initDataTime(), before) << setting;
        ASSERT_FALSE(errors.empty()) << setting;
        // Searching backwards from position 0 finds the prefix only at the very start of the line.
        EXPECT_EQ(errors.back().rfind(">>>>>>>>InitNetworkTime Error:", 0), 0u) << errors.back();
    }
}

TEST(TimeSanity, AnswersFarFromTheDeviceClockOrBeforeTheLastAcceptedTimeAreRefused) {
    const DateTime device = DateTime::FromCivil(2026, 12, 24, 10);
    const auto hours = [&](double h) { return device.AddSeconds(h * 3600); };
    // Being ahead is measured from the later of the device's clock and the last accepted time: ten
    // days ahead of the device passes when the last accepted time is nine days ahead, while 72
    // hours ahead of both is refused. Going back an hour behind the last accepted time passes, 48
    // hours does not. Being a month behind the device alone is no reason to refuse.
    struct Case {
        const char* what;
        DateTime network;
        std::optional<DateTime> lastTrusted;
        bool accepted;
    } cases[] = {
        {"the device's own time", device, std::nullopt, true},
        {"a day ahead of the device", hours(24), std::nullopt, true},
        {"ten years ahead (2036)", DateTime::FromCivil(2036, 2, 7), std::nullopt, false},
        {"1900", DateTime::FromCivil(1900, 1, 1), std::nullopt, false},
        {"before the game existed", DateTime::FromCivil(2023, 12, 31), std::nullopt, false},
        {"a device clock set forward a month", hours(-24 * 30), hours(-24 * 31), true},
        {"a device clock set back: the last accepted time counts", hours(24 * 10), hours(24 * 9),
         true},
        {"two days before the last accepted time", hours(-48), device, false},
        {"an hour before the last accepted time", hours(-1), device, true},
        {"three days ahead of both", hours(72), device, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeManager::RejectTime(c.network, device, c.lastTrusted) == std::nullopt,
                  c.accepted)
            << c.what;
}

TEST_F(TimeManagerTest, AHostileOrSilentServerLeavesTheDeviceClockWithoutHoldingAFrame) {
    // Twelve years of 365 days leave out three leap days, so this is 2035-12-29. The sum,
    // 4291488000, still fits in 32 bits, so the refusal comes from the distance and not from the
    // rollover.
    NtpResponder future(ServerAnswer(static_cast<uint32_t>(NewYear2024 + 12ull * 365 * 86400), 0));
    const DateTime before = DateTime::Now();
    TimeManager& time = StartWithServer(future.Setting());
    EXPECT_FALSE(time.isNetworkTime());
    EXPECT_GE(time.initDataTime(), before);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("far ahead"), std::string::npos) << errors.back();

    NtpResponder silent({});
    engine::Prefs::Get().SetString(TimeManager::TIME_SERVER_URL, silent.Setting());
    const auto start = std::chrono::steady_clock::now();
    time.InitNetworkTime();
    // The server stays silent, so the query is still running here. InitNetworkTime must have
    // returned without waiting for it, with the device's time already in use.
    EXPECT_FALSE(time.IsSettled());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_FALSE(time.isNetworkTime());
    EXPECT_GE(time.initDataTime(), before);
}

TEST_F(TimeManagerTest, GameTimeFollowsTheEngineClockFromTheReference) {
    // The clock stands at 5 before the manager exists, so 5 becomes its offset. At 95 the game
    // time is the start plus 95 - 5 = 90 seconds.
    AdvanceClock(5);
    TimeManager& time = StartWithServer("");
    const DateTime start = time.GetCurrentTime();
    EXPECT_EQ(time.offset(), 5.0);
    EXPECT_EQ(start, time.initDataTime());

    AdvanceClock(90);
    EXPECT_EQ(time.GetCurrentTime(), start.AddSeconds(90));
    EXPECT_EQ(time.GetNowTimeSpan(start), 90.0);
}

TEST_F(TimeManagerTest, StoredDateTimesRoundTripThroughTheSettings) {
    TimeManager& time = StartWithServer("");
    const DateTime moment = DateTime::FromCivil(2023, 6, 30, 23, 59, 58);
    time.SaveDateTime(TimeManager::ShowRewardAdTime, moment);
    EXPECT_EQ(time.LoadDateTime(TimeManager::ShowRewardAdTime), moment);

    // Without a moment given, the current game time is stored, so the span is exactly the 42
    // seconds the clock then moves.
    time.SaveDateTime(TimeManager::UploadCloudDataTime);
    AdvanceClock(42);
    EXPECT_EQ(time.GetNowTimeSpan(TimeManager::UploadCloudDataTime), 42.0);
}

TEST_F(TimeManagerTest, AMissingDateTimeReadsAsTheDefaultAndABrokenOneFails) {
    TimeManager& time = StartWithServer("");
    EXPECT_EQ(time.LoadDateTime(TimeManager::DownLoadCloudDataTime),
              DateTime::FromCivil(1900, 1, 1));

    // A value that is present but unreadable gives an empty result and a logged error, unlike a
    // missing one, which reads as the start of 1900. The span built on it is empty too.
    engine::Prefs::Get().SetString(TimeManager::EnergyRecoverTime, "yesterday");
    errors.clear();
    EXPECT_EQ(time.LoadDateTime(TimeManager::EnergyRecoverTime), std::nullopt);
    EXPECT_EQ(time.GetNowTimeSpan(TimeManager::EnergyRecoverTime), std::nullopt);
    EXPECT_FALSE(errors.empty());
}

}  // namespace
}  // namespace tarnel
