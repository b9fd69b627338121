#pragma once
// The record as compact JSON, to the byte: keys in field order, always-written
// fields even at zero, other fields left out at their defaults, null for an
// empty equipment slot, enumerations as names, optional date-times wrapped in
// {"<>RealType":…,"<>Object":…}. The reader takes keys in any order, skips
// unknown ones and leaves missing fields at the constructor's values.
#include <optional>
#include <string>
#include <string_view>

#include "player/GameUserData.h"

namespace tarnel {

// The type name written under "<>RealType"; the reader only needs the wrapper.
inline constexpr std::string_view DateTimeRealType = "engine::DateTime, tarnel";

std::string SerializeGameUserData(const GameUserData& data);

// Nullopt when the text is not JSON or a field holds the wrong kind of value;
// `error` then says why.
std::optional<GameUserData> ParseGameUserData(std::string_view json, std::string& error);
// Stricter, for files from elsewhere: the text must also hold the fields
// every written record has, so another program's JSON is not taken for an
// empty record.
std::optional<GameUserData> ParseForeignGameUserData(std::string_view json, std::string& error);

}  // namespace tarnel
