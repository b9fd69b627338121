/*
 * Turns Escape and Enter into presses of buttons found in the node tree, so the panels need no key
 * handling of their own. Update reads the keys, TopPopup picks the node they act on, and
 * FirstButton or BackButton searches below it. An open popup takes Escape even when it has no way
 * back; without a popup the key goes on to the first tab and then to the quit question.
 */
#include "ui/UIKeyCommands.h"

#include <array>
#include <string_view>

#include "board/PoolEntityBehaviour.h"
#include "engine/input/Input.h"
#include "engine/input/InputJournal.h"
#include "engine/scene/Node.h"
#include "engine/services/WindowManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "model/UIEventDefine.h"
#include "ui/TabBar.h"
#include "ui/TabPages.h"
#include "ui/TabToggle.h"
#include "ui/UICombatWindow.h"
#include "ui/UILoadingWindow.h"
#include "ui/UIManagerWindow.h"
#include "ui/UIMonoWindow.h"

namespace tarnel {

namespace {
// The names the panels give their way back, in the order they are tried.
constexpr std::array<std::string_view, 5> kBackButtonNames = {"CloseButton", "CancelButton",
                                                              "BackButton", "Close", "mask"};

bool IsShownButton(engine::Node* node) {
    auto* button = node->GetComponent<engine::Button>();
    return button && button->IsInteractable() && node->ActiveInHierarchy();
}

// Searches depth first, each node before its children, so the result follows the order of the
// tree. An empty name matches any button, and an inactive node rules out its whole branch. A node
// with the right name but no usable button does not end the search.
engine::Button* FindShownButton(engine::Node* node, std::string_view name) {
    if (!node->ActiveSelf()) return nullptr;
    if ((name.empty() || node->Name() == name) && IsShownButton(node))
        return node->GetComponent<engine::Button>();
    for (size_t i = 0; i < node->ChildCount(); ++i)
        if (auto* found = FindShownButton(node->Child(i), name)) return found;
    return nullptr;
}

// A popup that is going away, or a tip, is not the one the keys act on.
bool IsOpenPopup(engine::Node* node) {
    if (!node->ActiveSelf() || !node->GetComponent<PoolEntityBehaviour>()) return false;
    if (auto* window = node->GetComponent<UIMonoWindow>(); window && window->IsHiding())
        return false;
    // A tip has no button to press, so it fails here and the search goes on to the panel beneath
    // it.
    return UIKeyCommands::FirstButton(node) != nullptr;
}
}  // namespace

engine::Button* UIKeyCommands::FirstButton(engine::Node* popup) {
    return FindShownButton(popup, "");
}

engine::Button* UIKeyCommands::BackButton(engine::Node* popup) {
    // The names form the outer loop, so a "CloseButton" deep in the popup wins over a "mask" near
    // its top.
    for (std::string_view name : kBackButtonNames)
        if (auto* button = FindShownButton(popup, name)) return button;
    return nullptr;
}

// False means nothing was pressed, because the first tab is already open or there is none to
// click; OnEscape then goes on to the quit question.
bool UIKeyCommands::BackToFirstTab() const {
    TabBar* bar = ui::MainTabBar();
    if (!bar || bar->currentIndex == 0 || bar->tabToggles.empty()) return false;
    TabToggle* first = bar->tabToggles.front();
    if (!first || !first->toggle) return false;
    // As a press of the tab, so a recording of the run keeps it.
    first->toggle->Click({});
    return true;
}

engine::Node* UIKeyCommands::TopPopup() const {
    engine::Node* root = GetNode();
    // The test comes before the decrement: three children are visited as 2, 1, 0, and with none
    // the body is not entered, so the unsigned index is never used after wrapping.
    for (size_t i = root->ChildCount(); i-- > 0;)
        if (IsOpenPopup(root->Child(i))) return root->Child(i);
    // No popup: a managed window over the board may be open instead.
    engine::Node* desktop = root->Parent();
    if (!desktop) return nullptr;
    for (size_t i = desktop->ChildCount(); i-- > 0;) {
        engine::Node* window = desktop->Child(i);
        // The root window's own children were searched above, so it is passed over here.
        if (window == root || !window->ActiveSelf()) continue;
        // Siblings before the combat window are not searched, so the keys cannot press a button
        // beneath it.
        if (window->GetComponent<UICombatWindow>()) return nullptr;
        if (FirstButton(window)) return window;
    }
    return nullptr;
}

void UIKeyCommands::Update(float) {
    auto& input = engine::Input::Get();
    if (!input.Any()) return;
    const bool escape = input.GetKeyDown(engine::Key::Escape);
    const bool enter = input.GetKeyDown(engine::Key::Enter);
    if (!escape && !enter) return;
    // While the loading window is open both keys are dropped, so nothing behind it is pressed.
    if (engine::WindowManager::Get().IsOpen<UILoadingWindow>()) return;
    // If both keys go down in one frame, Escape wins and Enter is ignored.
    if (escape) {
        OnEscape();
        return;
    }
    if (engine::Node* popup = TopPopup())
        if (auto* button = FirstButton(popup)) button->Press();
}

void UIKeyCommands::OnEscape() {
    if (engine::Node* popup = TopPopup()) {
        // A popup without a way back wants an answer; Escape leaves it open.
        if (auto* button = BackButton(popup)) button->Press();
        return;
    }
    if (BackToFirstTab()) return;
    // No button is pressed on this path, so the key itself is written to the journal.
    engine::InputJournal::Command(engine::Key::Escape);
    UIEventDefine::Confirm::SendEventMessage(
        QuitQuestion,
        [](const std::string& pressed) {
            // Any other answer leaves the game running.
            if (pressed == "GreenButton") engine::Input::Get().RequestQuit();
        },
        2);
}

}  // namespace tarnel
