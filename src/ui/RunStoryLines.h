#pragma once
// The texts a run's story is told in, shared by the death overview and the
// page of past runs.
#include <memory>
#include <string>

#include "player/RunStory.h"

namespace tarnel {

class ItemUserData;
class UIItemSlot;

namespace RunStoryLines {

// "第3层 → 第7层", or "第3层" for a run that stayed on one layer.
std::string Layers(const RunStory& story);
// "鼠怪的暴击，123点伤害"; "技能" for skill damage, "一击" for a plain blow.
std::string Blow(const KillingBlow& blow);
// "[稀有的]名字" in the rarity's colour, and the level.
std::string Piece(const RunPiece& piece);
// One line each of the page of past runs: "第3层 → 第7层 · 击败42个敌人",
// "造成伤害 1200 · 承受伤害 800", "死于鼠怪的一击，97点伤害" (empty without a blow).
std::string Summary(const RunStory& story);
std::string Damage(const RunStory& story);
std::string Death(const RunStory& story);
// "12-24 05:10" from the stored date-time text; empty when it cannot be read.
std::string EndedAt(const RunStory& story);
// Shows `piece` on `slot` with its rarity's colour and mark, empty without one.
void ShowPiece(UIItemSlot& slot, const std::optional<RunPiece>& piece);

}  // namespace RunStoryLines

}  // namespace tarnel
