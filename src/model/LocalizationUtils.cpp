/*
 * Turns enumeration values into the Chinese texts shown to the player and wraps texts in rich-text
 * tags. Each display-name function keeps a static table and passes it to Lookup, which falls back
 * to the enumerator's name for an unlisted value. The grade functions pass colour tables to
 * GradeBadge instead, so their result already carries a colour tag. Every tag is assembled by
 * Wrap. Apart from the constant tables nothing is shared, so the calls need no order.
 */
#include "model/LocalizationUtils.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <regex>
#include <utility>

namespace tarnel::LocalizationUtils {

namespace {

// The text for `value` from `table`, or the enumerator's name when it is not listed.
template <typename E, size_t N>
std::string Lookup(const std::pair<E, const char*> (&table)[N], E value) {
    auto it = std::find_if(std::begin(table), std::end(table),
                           [value](const auto& row) { return row.first == value; });
    // An empty text comes back from GetTranslation as nullopt; value_or turns that into an empty
    // string for the callers.
    return GetTranslation(it == std::end(table) ? EnumName(value) : it->second).value_or("");
}

// Shows the enumerator's own name, not a translated text, in the colour of its row; a grade
// without a row gets #D7D7D7.
template <typename E, size_t N>
std::string GradeBadge(const std::pair<E, const char*> (&colors)[N], E grade) {
    auto it = std::find_if(std::begin(colors), std::end(colors),
                           [grade](const auto& row) { return row.first == grade; });
    return SetColor(EnumName(grade), it == std::end(colors) ? "#D7D7D7" : it->second);
}

int ToByte(float channel) {
    return static_cast<int>(engine::RoundHalfEven(std::clamp(channel, 0.f, 1.f) * 255.0));
}

// `content` between an opening and a closing tag, built in one allocation:
// cards and panels wrap texts on every refresh.
std::string Wrap(std::string_view open, std::string_view value, std::string_view content,
                 std::string_view close) {
    std::string out;
    // The extra 1 is the closing bracket of the opening tag. Size 24 around "Hi" takes 6 + 2 + 1 +
    // 2 + 7 = 18 characters.
    out.reserve(open.size() + value.size() + 1 + content.size() + close.size());
    out.append(open).append(value).append(1, '>').append(content).append(close);
    return out;
}

}  // namespace

std::optional<std::string> GetTranslation(std::string_view term,
                                          const std::vector<std::string>& args) {
    if (term.empty()) return std::nullopt;
    // Without arguments FormatArgs is skipped, so braces in the term stay as written.
    if (args.empty()) return std::string(term);
    return engine::FormatArgs(term, args);
}

std::string SetSize(std::string_view content, int size) {
    // A 32-bit int needs at most 11 characters, as in -2147483648, so to_chars cannot run out of
    // room. It writes no terminator, hence the view's length is taken from the returned pointer.
    char digits[16];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), size).ptr;
    return Wrap("<size=", std::string_view(digits, end - digits), content, "</size>");
}

std::string SetColor(std::string_view content, std::string_view colorHex) {
    return Wrap("<color=", colorHex, content, "</color>");
}

std::string SetColor(std::string_view content, engine::Color color) {
    // Six digits and the terminator of snprintf fill the array; the view below takes just the
    // digits. Small values are padded, so 10 becomes 0A.
    char hex[7];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", ToByte(color.r), ToByte(color.g),
                  ToByte(color.b));
    return Wrap("<color=#", std::string_view(hex, 6), content, "</color>");
}

// The group makes the anchor cover a whole alternation: for the prefix a|b, a bare ^a|b would also
// match a b further in. One match is removed, so abab without ab leaves ab. A malformed expression
// throws std::regex_error.
std::string GetRemovePrefixString(const std::string& value, const std::string& prefix) {
    return std::regex_replace(value, std::regex("^(" + prefix + ")"), "",
                              std::regex_constants::format_first_only);
}

std::string GetItemRarityDisplayName(ItemRarity rarity) {
    static const std::pair<ItemRarity, const char*> names[] = {
        {ItemRarity::Common, "普通的"},    {ItemRarity::Uncommon, "精良的"},
        {ItemRarity::Rare, "稀有的"},      {ItemRarity::Epic, "史诗的"},
        {ItemRarity::Legendary, "传说的"}, {ItemRarity::Mythic, "神话的"},
    };
    return Lookup(names, rarity);
}

// The words are shifted against GetItemRarityDisplayName: 普通的 is Common there but Uncommon here,
// so the text alone does not identify a rarity.
std::string GetEnemyItemRarityDisplayName(ItemRarity rarity) {
    static const std::pair<ItemRarity, const char*> names[] = {
        {ItemRarity::Common, "弱小的"},    {ItemRarity::Uncommon, "普通的"},
        {ItemRarity::Rare, "强力的"},      {ItemRarity::Epic, "精英的"},
        {ItemRarity::Legendary, "首领的"}, {ItemRarity::Mythic, "神话的"},
    };
    return Lookup(names, rarity);
}

std::string GetItemTypeDisplayName(ItemType type) {
    static const std::pair<ItemType, const char*> names[] = {
        {ItemType::Head, "头部"},     {ItemType::Mask, "面具"},    {ItemType::Shoulder, "肩膀"},
        {ItemType::Chest, "胸部"},    {ItemType::Belt, "腰带"},    {ItemType::Vest, "背心"},
        {ItemType::Feet, "脚部"},     {ItemType::Gloves, "手套"},  {ItemType::Finger, "戒指"},
        {ItemType::Cape, "披风"},     {ItemType::Weapon, "武器"},  {ItemType::Sheild, "护盾"},
        {ItemType::Currency, "金币"}, {ItemType::Diamond, "钻石"}, {ItemType::Scroll, "卷轴"},
        {ItemType::Book, "书"},       {ItemType::Potion, "药水"},
    };
    return Lookup(names, type);
}

// Crit carries the (%) mark although its enumerator has no Percent suffix, so the mark cannot be
// derived from the name.
std::string GetStatTypeDisplayName(StatType type) {
    static const std::pair<StatType, const char*> names[] = {
        {StatType::Hp, "血量"},          {StatType::HpPercent, "血量(%)"},
        {StatType::Attack, "攻击"},      {StatType::AttackPercent, "攻击(%)"},
        {StatType::Defense, "防御"},     {StatType::DefensePercent, "防御(%)"},
        {StatType::CritDamage, "暴伤"},  {StatType::Crit, "暴击(%)"},
        {StatType::AttackSpeed, "速度"}, {StatType::AttackSpeedPercent, "速度(%)"},
        {StatType::Hit, "命中"},         {StatType::Dodge, "闪避"},
    };
    return Lookup(names, type);
}

std::string GetAttributeGradeDisplay(AttributeGrade grade) {
    static const std::pair<AttributeGrade, const char*> colors[] = {
        {AttributeGrade::D, "#D7D7D7"}, {AttributeGrade::C, "#25D143"},
        {AttributeGrade::B, "#32A2E9"}, {AttributeGrade::A, "#D02AE7"},
        {AttributeGrade::S, "#F38C24"},
    };
    return GradeBadge(colors, grade);
}

// C to S repeat the colours of GetAttributeGradeDisplay; a colour changed in one table must be
// changed in the other to keep them alike.
std::string GetSkillGradeDisplay(SkillGrade grade) {
    static const std::pair<SkillGrade, const char*> colors[] = {
        {SkillGrade::C, "#25D143"},
        {SkillGrade::B, "#32A2E9"},
        {SkillGrade::A, "#D02AE7"},
        {SkillGrade::S, "#F38C24"},
    };
    return GradeBadge(colors, grade);
}

}  // namespace tarnel::LocalizationUtils
