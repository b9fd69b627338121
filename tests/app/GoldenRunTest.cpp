#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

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

// The dump without the odds the cards show, and whether any showed.
std::pair<std::string, bool> WithoutOdds(const std::string& dump) {
    auto state = nlohmann::ordered_json::parse(dump);
    bool any = false;
    for (auto& card : state["cards"]) any |= card.erase("odds") > 0;
    return {state.dump(2) + "\n", any};
}

std::string GoldenPath(const std::string& name) {
    return std::string(TARNEL_FIXTURES_DIR) + "/golden/" + name + ".json";
}

// The final state of fixed runs, kept from before the fight rules moved onto
// a model of their own: a change of any rule, draw or drop order shows here.
// TARNEL_UPDATE_GOLDEN=1 rewrites the files after a deliberate change.
const std::map<std::string, std::string>& FixedRuns() {
    static const std::map<std::string, std::string> runs = {
        {"walk_seed7", "--seed 7 --moves RRULDDRULLURDRRUDLLRUURDDLRLURDDRUL"},
        {"idle_seed5", "--seed 5 --frames 4000 --moves RRRRLL"},
        {"soak_seed3", "--seed 3 --autoplay 400"},
        {"soak_seed11", "--seed 11 --autoplay 1500"},
    };
    return runs;
}

std::string Golden(const std::string& name) {
    std::ifstream file(GoldenPath(name));
    std::stringstream golden;
    golden << file.rdbuf();
    return golden.str();
}

TEST(Program, FixedRunsEndInTheirRecordedState) {
    const bool update = std::getenv("TARNEL_UPDATE_GOLDEN") != nullptr;
    for (const auto& [name, args] : FixedRuns()) {
        SCOPED_TRACE(name);
        ProgramRun run = Tarnel("--headless " + args + " --dump-state 2>/dev/null");
        ASSERT_EQ(run.status, 0);
        const std::string state = Canonical(run.out);
        if (update) {
            std::ofstream(GoldenPath(name)) << state;
            continue;
        }
        ASSERT_TRUE(std::ifstream(GoldenPath(name)))
            << "no golden file; run with TARNEL_UPDATE_GOLDEN=1";
        EXPECT_EQ(state, Golden(name));
    }
}

// The odds play fights of their own: the runs draw and end as without them.
TEST(Program, FixedRunsPlayingTheOddsEndInTheSameState) {
    bool anyOdds = false;
    for (const char* name : {"walk_seed7", "idle_seed5", "soak_seed3"}) {
        SCOPED_TRACE(name);
        ProgramRun run =
            Tarnel("--headless " + FixedRuns().at(name) + " --odds --dump-state 2>/dev/null");
        ASSERT_EQ(run.status, 0);
        const auto [state, odds] = WithoutOdds(run.out);
        anyOdds |= odds;
        EXPECT_EQ(Canonical(state), Golden(name));
    }
    EXPECT_TRUE(anyOdds);
}

}  // namespace
}  // namespace tarnel
