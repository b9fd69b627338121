/*
 * Turns the stored facts of a run into display strings, and its piece into a filled item slot.
 * Phrases pass through the translation lookup with their numbers as arguments, and the longer
 * lines are composed from the shorter ones: Summary contains Layers, and Death wraps Blow.
 */
#include "ui/RunStoryLines.h"

#include <cstdio>

#include "engine/core/DateTime.h"
#include "model/LocalizationUtils.h"
#include "player/ItemUserData.h"
#include "ui/RarityStyle.h"
#include "ui/UIItemSlot.h"

namespace tarnel::RunStoryLines {

namespace {
// The Chinese phrase is itself the lookup key, and it is returned as the text when the lookup
// yields nothing.
std::string Translated(std::string_view term, const std::vector<std::string>& args) {
    return LocalizationUtils::GetTranslation(term, args).value_or(std::string(term));
}
}  // namespace

std::string Layers(const RunStory& story) {
    const std::string first = Translated("第{0}层", {engine::ToText(story.firstLayer)});
    // Less-or-equal also covers a last layer below the first: 3 and 3, or 3 and 0, both give just
    // the first layer.
    if (story.lastLayer <= story.firstLayer) return first;
    return first + " → " + Translated("第{0}层", {engine::ToText(story.lastLayer)});
}

std::string Blow(const KillingBlow& blow) {
    // Skill is tested first, so a critical hit dealt by a skill reads as "技能", not "暴击".
    const char* kind = blow.bySkill ? "技能" : blow.critical ? "暴击" : "一击";
    return Translated("{0}的{1}，{2}点伤害", {blow.enemyName, kind, engine::ToText(blow.damage)});
}

std::string Piece(const RunPiece& piece) {
    const std::string name =
        "[" + LocalizationUtils::GetItemRarityDisplayName(piece.rarity) + "]" + piece.name;
    // The colour covers the bracketed rarity and the name; the level stays outside it.
    return LocalizationUtils::SetColor(name, GetRarityStyle(piece.rarity).frame) + " " +
           Translated("Lv {0}", {engine::ToText(piece.level)});
}

std::string Summary(const RunStory& story) {
    return Layers(story) + " · " +
           Translated("击败{0}个敌人", {engine::ToText(story.enemiesDefeated)});
}

std::string Damage(const RunStory& story) {
    return Translated("造成伤害 {0} · 承受伤害 {1}",
                      {engine::ToText(story.damageDealt), engine::ToText(story.damageTaken)});
}

std::string Death(const RunStory& story) {
    return story.killingBlow ? Translated("死于{0}", {Blow(*story.killingBlow)}) : "";
}

std::string EndedAt(const RunStory& story) {
    const auto time = engine::DateTime::Parse(story.endedAt);
    if (!time) return "";
    // "12-24 05:10" needs 12 bytes with its terminator, and snprintf cuts off anything beyond the
    // buffer.
    char text[24];
    std::snprintf(text, sizeof text, "%02d-%02d %02d:%02d", time->Month(), time->Day(),
                  time->Hour(), time->Minute());
    return text;
}

void ShowPiece(UIItemSlot& slot, const std::optional<RunPiece>& piece) {
    if (!piece) {
        slot.SetItemData(nullptr);
        return;
    }
    // A throwaway item carrying just the id, level and count for the slot to draw.
    auto item = std::make_shared<ItemUserData>();
    item->item_id = piece->itemId;
    item->level = piece->level;
    item->count = 1;
    slot.SetItemData(item);
    // The catalogue may no longer hold the piece; its rarity is still the story's.
    slot.SetRarityColor(piece->rarity);
}

}  // namespace tarnel::RunStoryLines
