/*
 * Turns popup messages into pooled popups placed under this window. Creation makes the spawner,
 * prepares the pools one by one and only then subscribes the handlers, so a popup message is
 * handled only after preparation. Tips go into a queue that OnWindowUpdate empties at a measured
 * pace; the other messages lead straight to a popup. ShowPopup spawns the popup, which takes over
 * its spawn handle, and passes the message to its panel. Destruction removes the listeners before
 * it drops the spawner they rely on.
 */
#include "ui/UIManagerWindow.h"

#include <climits>

#include "board/PoolEntityBehaviour.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Node.h"
#include "engine/services/ObjectPool.h"
#include "ui/BoardInputBlocker.h"
#include "ui/PopupPanel.h"
#include "ui/UIKeyCommands.h"

namespace tarnel {

namespace {
constexpr const char* kPackage = "DefaultPackage";

// The pools made at creation, in this order.
constexpr const char* kPreparedPools[] = {
    UIManagerWindow::TipsLocation,
    UIManagerWindow::ConfirmLocation,
    UIManagerWindow::ChooseItemLocation,
    UIManagerWindow::LuckyPanelLocation,
    UIManagerWindow::StrengthenEquipmentLocation,
    UIManagerWindow::OfflineRewardLocation,
    UIManagerWindow::PremiumTreasureLocation,
    UIManagerWindow::EnergyPanelLocation,
};

// A lone tip holds the next one back for 1 s; a longer backlog drains faster.
float TipGap(size_t waiting) {
    // One waiting tip gives 1.5 / 1.5 = 1 s, four give 1.5 / 3 = 0.5 s, and eight give 1.5 / 5 =
    // 0.3 s.
    return 1.5f / (0.5f * static_cast<float>(waiting) + 1.f);
}
}  // namespace

void UIManagerWindow::OnWindowCreate() {
    engine::Log::Info("UIManagerWindow.OnCreate");
    // Must come before PreparePools, which uses the spawner as soon as it starts.
    _entitySpawner = engine::ObjectPool::CreateSpawner(kPackage);
    GetNode()->AddComponent<UIKeyCommands>();
    PreparePools().Forget();
}

engine::Task<void> UIManagerWindow::PreparePools() {
    engine::NodeHandle self = GetNode()->Handle();
    // The popups waiting in the pools outlive the boards, as this window
    // does: every descent and restart would otherwise build them again.
    for (const char* location : kPreparedPools) {
        co_await _entitySpawner->CreateGameObjectPoolAsync(location, true, 0, INT_MAX, -1);
        // The window may have been destroyed during the await. Without this check the next round
        // would read the spawner through a dead window, or the handlers would subscribe for it.
        if (!self) co_return;
    }
    // Messages sent before this point are lost for the root window.
    SubscribeHandlers();
    _ready = true;
}

template <typename Message>
void UIManagerWindow::Subscribe(void (UIManagerWindow::*handler)(const Message&)) {
    // The bus delivers the base interface, so the cast recovers the concrete type, and a message
    // of another type is ignored. The listener holds a bare `this`, which is why OnWindowDestroy
    // has to remove it.
    _eventGroup.AddListener<Message>([this, handler](const engine::IEventMessage& message) {
        if (auto* typed = dynamic_cast<const Message*>(&message)) (this->*handler)(*typed);
    });
}

// The message type is deduced from each handler's parameter, so changing a handler's signature
// also changes what it listens to.
void UIManagerWindow::SubscribeHandlers() {
    Subscribe(&UIManagerWindow::OnShowTips);
    Subscribe(&UIManagerWindow::OnConfirm);
    Subscribe(&UIManagerWindow::OnChooseItem);
    Subscribe(&UIManagerWindow::OnLuckyWindow);
    Subscribe(&UIManagerWindow::ShowStrengthEquipment);
    Subscribe(&UIManagerWindow::ShowOfflineRewardPanel);
    Subscribe(&UIManagerWindow::ShowUpgradeInventoryPanel);
    Subscribe(&UIManagerWindow::ShowPremiumTreasurePanel);
    Subscribe(&UIManagerWindow::ShowEnergyPanel);
}

engine::Due UIManagerWindow::NextWindowUpdate() const {
    // An empty queue asks for no update at all; otherwise the window is due when the gap ends. The
    // starting value of minus infinity makes the first tip due at once.
    return tipsQueue.empty() ? engine::Due::Never() : engine::Due::AtTime(nextTipTime);
}

void UIManagerWindow::OnWindowUpdate() {
    // Windows opened later are added above this one; the popups must stay on top.
    GetNode()->SetAsLastSibling();
    const double now = engine::Engine::Time();
    if (now < nextTipTime || tipsQueue.empty()) return;
    // The gap is set before the tip leaves the queue, so it counts the tip being shown. Three tips
    // queued at time 10 appear at 10, 10.6 (1.5 / 2.5 later) and 11.35 (1.5 / 2 later); a fourth
    // sent after that waits until 12.35.
    nextTipTime = now + TipGap(tipsQueue.size());
    DequeueShowTips();
}

void UIManagerWindow::OnWindowDestroy() {
    _eventGroup.RemoveAllListener();
    if (_entitySpawner) engine::ObjectPool::DestroySpawner(_entitySpawner);
    // With the pointer cleared, a later SpawnPopup returns null instead of using a destroyed
    // spawner.
    _entitySpawner = nullptr;
}

// The message is queued and taken out in the same call, so a confirmation does not wait for one
// already open. OnChooseItem works the same way.
void UIManagerWindow::OnConfirm(const UIEventDefine::Confirm& message) {
    EnqueueConfirm(message);
    DequeueConfirm();
}

void UIManagerWindow::OnChooseItem(const UIEventDefine::ChooseItem& message) {
    EnqueueChooseItem(message);
    DequeueChooseItem();
}

void UIManagerWindow::DequeueShowTips() {
    // Moved out before pop, which destroys the front element. The queue must not be empty here;
    // OnWindowUpdate checks that first.
    UIEventDefine::ShowTips message = std::move(tipsQueue.front());
    tipsQueue.pop();
    ShowPopup(TipsLocation, message);
}

void UIManagerWindow::DequeueConfirm() {
    UIEventDefine::Confirm message = std::move(confirmQueue.front());
    confirmQueue.pop();
    ShowPopup(ConfirmLocation, message);
}

void UIManagerWindow::DequeueChooseItem() {
    UIEventDefine::ChooseItem message = std::move(chooseItemQueue.front());
    chooseItemQueue.pop();
    ShowPopup(ChooseItemLocation, message);
}

// The lucky panel fills itself when it becomes active: no set-up call.
void UIManagerWindow::ShowLuckyPanel() {
    SpawnPopup(LuckyPanelLocation);
}

void UIManagerWindow::ShowStrengthEquipment(const UIEventDefine::StrengthEquipment& message) {
    ShowPopup(StrengthenEquipmentLocation, message);
}

void UIManagerWindow::ShowOfflineRewardPanel(const UIEventDefine::OfflineReward& message) {
    ShowPopup(OfflineRewardLocation, message);
}

void UIManagerWindow::ShowUpgradeInventoryPanel(const UIEventDefine::UpgradeInventory& message) {
    ShowPopup(UpgradeInventoryLocation, message);
}

void UIManagerWindow::ShowPremiumTreasurePanel(const UIEventDefine::PremiumTreasure& message) {
    ShowPopup(PremiumTreasureLocation, message);
}

void UIManagerWindow::ShowEnergyPanel(const UIEventDefine::ShowEnergyPanel& message) {
    ShowPopup(EnergyPanelLocation, message);
}

// The checks run in order of ownership: until InitEntity the handle is held here and must be
// restored on failure; afterwards the panel holds it. A popup from the pool can still carry the
// input blocker of an earlier use, so one is added only if absent.
engine::Node* UIManagerWindow::SpawnPopup(const std::string& location) {
    if (!_entitySpawner) return nullptr;
    engine::SpawnHandle handle = _entitySpawner->SpawnSync(location, GetNode());
    engine::Node* popup = handle.GameObject();
    if (!popup) {
        engine::Log::Error("UIManagerWindow could not show the popup " + location);
        return nullptr;
    }
    auto* entity = popup->GetComponent<PoolEntityBehaviour>();
    if (!entity) {
        engine::Log::Error("The popup " + location + " has no pooled panel");
        handle.Restore();
        return nullptr;
    }
    entity->InitEntity(std::move(handle));
    // A tip only tells; every other popup holds the board until it is answered.
    if (location != TipsLocation && !popup->GetComponent<BoardInputBlocker>())
        popup->AddComponent<BoardInputBlocker>();
    return popup;
}

template <typename Message>
void UIManagerWindow::ShowPopup(const std::string& location, const Message& message) {
    engine::Node* popup = SpawnPopup(location);
    if (!popup) return;
    // The popup must implement PopupPanel for exactly this message type; a mismatch is logged and
    // the popup goes back instead of staying open unfilled.
    if (auto* panel = popup->GetComponent<PopupPanel<Message>>()) {
        panel->ResetData(message);
    } else {
        engine::Log::Error("The popup " + location + " cannot show its message");
        // The component is there for certain, since SpawnPopup returns null for a popup without
        // it.
        popup->GetComponent<PoolEntityBehaviour>()->Restore();
    }
}

}  // namespace tarnel
