#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "ProgramRun.h"

namespace tarnel {
namespace {

// Item ids come from the system's random source and date-times from the
// device clock. Ids are renamed by first appearance, so which piece is worn
// still counts; times are blanked.
std::string Canonical(const std::string& dump) {
    static const std::regex id("\"[A-Za-z0-9_-]{21}\"");
    static const std::regex dateTime("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d");
    std::map<std::string, std::string> names;
    std::string out;
    auto last = dump.cbegin();
    for (std::sregex_iterator it(dump.begin(), dump.end(), id), end; it != end; ++it) {
        out.append(last, (*it)[0].first);
        auto [name, fresh] = names.try_emplace(it->str(), "");
        if (fresh) name->second = "\"ID" + std::to_string(names.size()) + "\"";
        out += name->second;
        last = (*it)[0].second;
    }
    out.append(last, dump.cend());
    return std::regex_replace(out, dateTime, "TIME");
}

std::string GoldenPath(const std::string& name) {
    return std::string(TARNEL_FIXTURES_DIR) + "/golden/" + name + ".json";
}

// The final state of fixed runs, kept from before the fight rules moved onto
// a model of their own: a change of any rule, draw or drop order shows here.
// TARNEL_UPDATE_GOLDEN=1 rewrites the files after a deliberate change.
TEST(Program, FixedRunsEndInTheirRecordedState) {
    const std::map<std::string, std::string> runs = {
        {"walk_seed7", "--seed 7 --moves RRULDDRULLURDRRUDLLRUURDDLRLURDDRUL"},
        {"idle_seed5", "--seed 5 --frames 4000 --moves RRRRLL"},
        {"soak_seed3", "--seed 3 --autoplay 400"},
        {"soak_seed11", "--seed 11 --autoplay 1500"},
    };
    const bool update = std::getenv("TARNEL_UPDATE_GOLDEN") != nullptr;
    for (const auto& [name, args] : runs) {
        SCOPED_TRACE(name);
        ProgramRun run = Tarnel("--headless " + args + " --dump-state 2>/dev/null");
        ASSERT_EQ(run.status, 0);
        const std::string state = Canonical(run.out);
        if (update) {
            std::ofstream(GoldenPath(name)) << state;
            continue;
        }
        std::ifstream file(GoldenPath(name));
        ASSERT_TRUE(file) << "no golden file; run with TARNEL_UPDATE_GOLDEN=1";
        std::stringstream golden;
        golden << file.rdbuf();
        EXPECT_EQ(state, golden.str());
    }
}

}  // namespace
}  // namespace tarnel
