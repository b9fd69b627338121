#pragma once
// A choice among text options. A click opens the list: one button per
// option, built as the last children of the dropdown's root node so they draw
// above the rest of it, over a click blocker that covers the canvas. Choosing
// an option selects it and closes the list; a click anywhere else closes it.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/Signal.h"

namespace engine {

class Text;

class Dropdown : public Clickable {
  public:
    std::vector<std::string> options;
    Text* captionText = nullptr;  // shows the chosen option; may be null
    Signal<int> onValueChanged;

    // The list's look; items use the caption's font size when there is a caption.
    float itemHeight = 90;
    Color listColor = Color::Rgb(40, 40, 48);
    Color itemColor = Color::Rgb(64, 64, 76);
    Color selectedItemColor = Color::Rgb(96, 96, 120);
    Color itemTextColor = Color::White();

    int Value() const { return _value; }
    // Clamped to the options; refreshes the caption.
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(_list); }
    // The node holding the option buttons while the list is open.
    Node* ListNode() const { return _list.Get(); }

    void OnDisable() override { Hide(); }

  protected:
    void OnClick(Vec2 canvasPoint) override;

  private:
    void Set(int index, bool notify);
    Node* BuildBlocker(Node* host);
    Node* BuildList(Node* host);
    void BuildItem(Node* list, int index, Vec2 size, float fontSize);

    int _value = 0;
    NodeHandle _list, _blocker;
};

}  // namespace engine
