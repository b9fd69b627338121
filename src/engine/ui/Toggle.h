#pragma once
// An on/off control. A click flips it, except that a toggle that is on in a
// group without switch-off stays on. Its `graphic` node (a check mark or a
// selection frame) is shown exactly while it is on.
#include "engine/scene/Node.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/Signal.h"

namespace engine {

class ToggleGroup;

class Toggle : public Clickable {
  public:
    Signal<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    // Null leaves the group. Joining while on turns the group's other toggles off.
    void SetGroup(ToggleGroup* group);
    ToggleGroup* GetGroup() const { return _group; }
    void SetGraphic(Node* graphic);
    Node* GetGraphic() const { return _graphic.Get(); }

    void OnEnable() override { ShowGraphic(); }
    void OnDestroy() override { SetGroup(nullptr); }

  protected:
    void OnClick(Vec2 canvasPoint) override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool _isOn = false;
    ToggleGroup* _group = nullptr;
    NodeHandle _graphic;
};

}  // namespace engine
