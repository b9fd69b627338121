#pragma once
// The board and the hero as JSON, for --dump-state and the tests.
#include <nlohmann/json.hpp>

namespace tarnel {

nlohmann::ordered_json DumpState();

}  // namespace tarnel
