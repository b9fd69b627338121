#pragma once
// The floating one-line tip: it pops, rises and fades, then goes back to its
// pool, about 2.2 s in all. Several can be on screen at once, the newest on top.
#include "board/PoolEntityBehaviour.h"
#include "model/UIEventDefine.h"
#include "ui/PopupPanel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tarnel {

class UITips : public PoolEntityBehaviour, public PopupPanel<UIEventDefine::ShowTips> {
  public:
    void ResetData(const UIEventDefine::ShowTips& message) override;

    engine::Text* text = nullptr;
    engine::Image* bgImage = nullptr;
};

}  // namespace tarnel
