/*
 * Builds one JSON tree from the shown state and the live record, replaces the values that differ
 * between equal runs, and hashes its text. The tree keeps its insertion order, so a change to the
 * fields or their order in either source changes the digest.
 */
#include "app/RunDigest.h"

#include <map>
#include <regex>

#include <nlohmann/json.hpp>

#include "app/StateDump.h"
#include "engine/services/package/Sha256.h"
#include "player/GameDataManager.h"
#include "player/SaveFormat.h"

namespace tarnel {

namespace {
using nlohmann::ordered_json;

// One table of names serves the whole tree, so an id found in both the shown state and the record
// gets the same name in both.
class Canonical {
  public:
    void Rewrite(ordered_json& value) {
        if (value.is_structured()) {
            // For an object this visits the values only; its keys are left as they are.
            for (auto& child : value) Rewrite(child);
        } else if (value.is_string()) {
            value = Rename(value.get<std::string>());
        }
    }

  private:
    std::string Rename(const std::string& text) {
        static const std::regex id("[A-Za-z0-9_-]{21}");
        static const std::regex dateTime("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d");
        if (std::regex_match(text, dateTime)) return "TIME";
        // The whole string must match, but any text of 21 such characters is taken for an id.
        if (!std::regex_match(text, id)) return text;
        auto [name, fresh] = _names.try_emplace(text, "");
        // The new entry is already counted in the size, so the ids A, B, A become ID1, ID2, ID1.
        if (fresh) name->second = "ID" + std::to_string(_names.size());
        return name->second;
    }

    std::map<std::string, std::string> _names;
};
}  // namespace

std::string RunStateText() {
    ordered_json state;
    state["shown"] = DumpState();
    // The odds are a picture of the run, played only where there is one to show.
    for (ordered_json& card : state["shown"]["cards"]) card.erase("odds");
    const GameUserData* record = GameDataManager::LiveRecord();
    // The serialized record is parsed again so that Rewrite can reach the strings inside it.
    // Without a live record the value is null.
    state["record"] =
        record ? ordered_json::parse(SerializeGameUserData(*record), nullptr, false) : nullptr;
    Canonical().Rewrite(state);
    return state.dump();
}

std::string RunDigest() {
    return engine::Sha256::OfBytes(RunStateText());
}

}  // namespace tarnel
