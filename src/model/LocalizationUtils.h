#pragma once
// The game's display texts for its enumerations, and rich-text tag helpers.
// The game has one language: translation only fills in the arguments.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Math.h"
#include "model/Enums.h"

namespace tarnel::LocalizationUtils {

// Empty term gives nullopt; with arguments, {0}, {1}... are filled in.
std::optional<std::string> GetTranslation(std::string_view term,
                                          const std::vector<std::string>& args = {});

template <typename First, typename... Rest>
std::optional<std::string> GetTranslation(std::string_view term, const First& first,
                                          const Rest&... rest) {
    return GetTranslation(term,
                          std::vector<std::string>{engine::ToText(first), engine::ToText(rest)...});
}

std::string SetSize(std::string_view content, int size);
// `colorHex` is written as given, e.g. "#D7D7D7".
std::string SetColor(std::string_view content, std::string_view colorHex);
// The colour as "#RRGGBB" in upper case; alpha is dropped.
std::string SetColor(std::string_view content, engine::Color color);
// `prefix` is a regular expression, matched only at the start.
std::string GetRemovePrefixString(const std::string& value, const std::string& prefix);

std::string GetItemRarityDisplayName(ItemRarity rarity);
std::string GetEnemyItemRarityDisplayName(ItemRarity rarity);
std::string GetItemTypeDisplayName(ItemType type);
std::string GetStatTypeDisplayName(StatType type);
std::string GetAttributeGradeDisplay(AttributeGrade grade);
std::string GetSkillGradeDisplay(SkillGrade grade);

}  // namespace tarnel::LocalizationUtils
