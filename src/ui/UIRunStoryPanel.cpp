#include "ui/UIRunStoryPanel.h"

#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "ui/RunStoryLines.h"
#include "ui/UIItemSlot.h"

namespace tarnel {

namespace {
// Lets a layout leave out a text: a null one is skipped.
void Set(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}
}  // namespace

void UIRunStoryPanel::Show(const RunStory* story) {
    // Comes before the null check so that a missing story also hides what was shown earlier.
    GetNode()->SetActive(story != nullptr);
    if (!story) return;
    Set(layersText, RunStoryLines::Layers(*story));
    Set(killsText, engine::ToText(story->enemiesDefeated));
    Set(dealtText, engine::ToText(story->damageDealt));
    Set(takenText, engine::ToText(story->damageTaken));
    Set(blowText, story->killingBlow ? RunStoryLines::Blow(*story->killingBlow) : "—");
    Set(pieceText, story->bestPiece ? RunStoryLines::Piece(*story->bestPiece) : "本局未找到装备");
    if (pieceSlot) RunStoryLines::ShowPiece(*pieceSlot, story->bestPiece);
}

}  // namespace tarnel
