#include <gtest/gtest.h>

#include <regex>
#include <string>

#include <nlohmann/json.hpp>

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

TEST(Program, JumpingOverIdleFramesPlaysTheSameRunAsFrameByFrame) {
    // Fights, loot and the slide of a scripted walk; a long soak with deaths
    // and descents; a fixed span of idle frames in which energy comes back
    // and the record is saved by the clock.
    for (std::string run : {"--seed 7 --moves RRULDDRULLURDRRUDLLRUUR", "--seed 3 --autoplay 400",
                            "--seed 5 --frames 4000 --moves RRRRLL"}) {
        SCOPED_TRACE(run);
        ProgramRun skipping = Tarnel("--headless " + run + " --dump-state 2>/dev/null");
        ProgramRun every =
            Tarnel("--headless --frame-by-frame " + run + " --dump-state 2>/dev/null");
        ASSERT_EQ(skipping.status, 0);
        ASSERT_EQ(every.status, 0);
        const auto record = nlohmann::json::parse(every.out)["record"];
        EXPECT_LT(record["energy"].get<int>(), 240) << "the run took no turn";
        EXPECT_EQ(Masked(skipping.out), Masked(every.out));
    }
}

}  // namespace
}  // namespace tarnel
