/*
 * Keeps the chosen index and its caption in step, and builds the open list from scratch at each
 * Show. A click toggles between Show and Hide. The buttons made for the blocker and the items call
 * back into this dropdown, and each of those paths ends in Hide, which destroys both node trees.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Wide enough to cover the canvas under any scale of the root.
constexpr float kBlockerSize = 100000;
constexpr float kDefaultItemFontSize = 36;

Node* RootOf(Node* node) {
    while (node->Parent()) node = node->Parent();
    return node;
}
}  // namespace

void Dropdown::Set(int index, bool notify) {
    // With no options this is 0 rather than -1, so the clamp's bounds stay in order and the index
    // becomes 0.
    int last = std::max(0, static_cast<int>(options.size()) - 1);
    index = std::clamp(index, 0, last);
    bool changed = index != _value;
    _value = index;
    RefreshShownValue();
    // Runs after the value and caption are set, so a listener sees the new choice. Choosing the
    // current index again refreshes the caption but notifies nobody.
    if (changed && notify) onValueChanged.Invoke(_value);
}

void Dropdown::RefreshShownValue() {
    if (!captionText) return;
    // `options` is public and can shrink after a choice, so the index is checked again here; out
    // of range blanks the caption.
    bool valid = _value >= 0 && _value < static_cast<int>(options.size());
    captionText->SetText(valid ? options[_value] : std::string());
}

void Dropdown::OnClick(Vec2 /*canvasPoint*/) {
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable() || options.empty()) return;
    Node* host = RootOf(GetNode());
    // The blocker must be created before the list: later siblings are drawn above and hit first,
    // so in the other order it would take the clicks meant for the items.
    _blocker = NodeHandle(BuildBlocker(host));
    _list = NodeHandle(BuildList(host));
}

void Dropdown::Hide() {
    if (Node* list = _list.Get()) list->Destroy();
    if (Node* blocker = _blocker.Get()) blocker->Destroy();
    _list = {};
    _blocker = {};
}

Node* Dropdown::BuildBlocker(Node* host) {
    Node* blocker = host->CreateChild("Blocker");
    blocker->SetSize({kBlockerSize, kBlockerSize});
    blocker->SetWorldPosition({0, 0, 0});
    auto* button = blocker->AddComponent<Button>();
    button->pressFeedback = false;
    button->onClick.AddListener([this] { Hide(); });
    return blocker;
}

Node* Dropdown::BuildList(Node* host) {
    Node* self = GetNode();
    Rect own = self->LocalRect();
    Vec2 itemSize{own.w, itemHeight};
    Node* list = host->CreateChild("Dropdown List");
    list->SetSize({own.w, itemHeight * static_cast<float>(options.size())});
    list->SetPivot({0.5f, 1});
    // The middle of the dropdown's bottom edge, in world space. The list's pivot is its own top
    // middle, so it hangs down from this point.
    Vec2 below = self->WorldMatrix().Apply({own.x + own.w / 2, own.y});
    list->SetWorldPosition({below.x, below.y, 0});
    list->SetColor(listColor);
    list->AddComponent<Image>();
    float fontSize = captionText ? captionText->fontSize : kDefaultItemFontSize;
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        BuildItem(list, i, itemSize, fontSize);
    return list;
}

void Dropdown::BuildItem(Node* list, int index, Vec2 size, float fontSize) {
    Node* item = list->CreateChild(Format("Item {0}", index));
    item->SetSize(size);
    // Measured down from the list's top pivot: at height 90, item 0 sits at -45 and item 2 at
    // -225.
    item->SetLocalPosition({0, -size.y * (static_cast<float>(index) + 0.5f), 0});
    item->SetColor(index == _value ? selectedItemColor : itemColor);
    item->AddComponent<Image>();
    auto* button = item->AddComponent<Button>();
    button->onClick.AddListener([this, index] {
        // Listeners run here, before Hide, so they still find the list open.
        SetValue(index);
        Hide();
    });
    Node* label = item->CreateChild("Item Label");
    label->SetSize(size);
    label->SetColor(itemTextColor);
    auto* text = label->AddComponent<Text>(options[index]);
    text->fontSize = fontSize;
    text->alignment = TextAlignment::MiddleCenter;
}

}  // namespace engine
