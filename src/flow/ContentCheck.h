#pragma once
// Checks at start that the configuration tables hold what play needs, so a
// damaged table stops the game with a clear message before anything loads or
// saves, instead of failing in the middle of a turn.
#include <map>
#include <string>
#include <vector>

namespace tarnel {

// Table name → JSON text, as the data configuration holds them.
using ContentTables = std::map<std::string, std::string>;

// What is wrong, one line per fault; empty when the tables can be played.
std::vector<std::string> CheckContentTables(const ContentTables& tables);

// The message a player sees for the faults found.
std::string ContentErrorMessage(const std::vector<std::string>& faults);

}  // namespace tarnel
