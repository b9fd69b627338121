#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include "ProgramRun.h"

namespace tarnel {
namespace {

// Item ids come from the system's random source and date-times from the
// device clock, so two runs differ there and nowhere else.
std::string Masked(const std::string& dump) {
    static const std::regex id("\"[A-Za-z0-9_-]{21}\"");
    static const std::regex dateTime("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d");
    return std::regex_replace(std::regex_replace(dump, id, "\"ID\""), dateTime, "TIME");
}

std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST(Program, JumpingOverIdleFramesPlaysTheSameRunAsFrameByFrame) {
    // Fights, loot and the slide of a scripted walk; a long soak with deaths
    // and descents; a fixed span of idle frames in which energy comes back
    // and the record is saved by the clock; a short walk that ends with
    // tips still rising; the energy popup counting down for half a minute;
    // the bag page still sliding in behind its pressed tab; a short soak whose
    // last hit number is placed by a card that was sliding. The last picture
    // is the same too: animations stand where their time does, however it
    // got there.
    const std::string pictures = ::testing::TempDir() + "tarnel-ff-" + std::to_string(::getpid());
    struct Case {
        std::string run;
        bool takesTurns = true;
    };
    for (const auto& [run, takesTurns] :
         {Case{"--seed 7 --moves RRULDDRULLURDRRUDLLRUUR"}, Case{"--seed 3 --autoplay 400"},
          Case{"--seed 5 --frames 4000 --moves RRRRLL"}, Case{"--seed 7 --moves RRUL"},
          Case{"--seed 7 --frames 2000 --moves RRULDDRULLURDRRUDLLRUUR --open energy"},
          Case{"--seed 7 --frames 186 --open inventory", false}, Case{"--seed 1 --autoplay 20"}}) {
        SCOPED_TRACE(run);
        ProgramRun skipping = Tarnel("--headless " + run + " --screenshot " + pictures +
                                     "-skip.png --dump-state 2>/dev/null");
        ProgramRun every = Tarnel("--headless --frame-by-frame " + run + " --screenshot " +
                                  pictures + "-every.png --dump-state 2>/dev/null");
        ASSERT_EQ(skipping.status, 0);
        ASSERT_EQ(every.status, 0);
        const auto record = nlohmann::json::parse(every.out)["record"];
        if (takesTurns) {
            EXPECT_LT(record["energy"].get<int>(), 240) << "the run took no turn";
        }
        EXPECT_EQ(Masked(skipping.out), Masked(every.out));
        const std::string picture = FileText(pictures + "-skip.png");
        EXPECT_FALSE(picture.empty());
        EXPECT_TRUE(picture == FileText(pictures + "-every.png")) << "the last pictures differ";
    }
    std::remove((pictures + "-skip.png").c_str());
    std::remove((pictures + "-every.png").c_str());
}

}  // namespace
}  // namespace tarnel
