#pragma once
// The story of the run just ended, on the death overview: layers, enemies
// defeated, damage dealt and taken, the killing blow and the best piece.
#include "engine/scene/Component.h"
#include "player/RunStory.h"

namespace engine {
class Text;
}

namespace tarnel {

class UIItemSlot;

class UIRunStoryPanel : public engine::Component {
  public:
    // Null hides the panel (a hero dead since before stories were kept).
    void Show(const RunStory* story);

    engine::Text* layersText = nullptr;
    engine::Text* killsText = nullptr;
    engine::Text* dealtText = nullptr;
    engine::Text* takenText = nullptr;
    engine::Text* blowText = nullptr;
    engine::Text* pieceText = nullptr;
    UIItemSlot* pieceSlot = nullptr;
};

}  // namespace tarnel
