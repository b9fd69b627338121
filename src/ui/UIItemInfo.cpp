/*
 * Fills the item window from an item record and turns its buttons into calls on GameDataManager.
 * Creation finds the child nodes first, since the fade, the listeners and the filling all read
 * them. The window's user data and a later ShowItemInfo event both end in UpdateInfo, which sets
 * the current item that the button actions work on. The asynchronous actions wait for the record
 * to change before they send the events that refresh the lists. Use, sale, equip, take off and
 * strengthen then end in FadeHide, which closes the window after its tween; the lock leaves it
 * open.
 */
#include "ui/UIItemInfo.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/UIEventDefine.h"
#include "player/GameDataManager.h"
#include "player/ItemProductData.h"
#include "ui/ItemDetailPrefab.h"
#include "ui/PanelActions.h"
#include "ui/UIItemSlot.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
constexpr float kDimAlpha = 0.5f;

// Accepts a text on the node itself or below it. A missing path gives null, so callers test the
// result before setting a text.
engine::Text* FindText(engine::Node* root, const char* path) {
    engine::Node* node = root->Find(path);
    return node ? node->GetComponentInChildren<engine::Text>() : nullptr;
}

// Switches the button's node, not its interactable state, because ArrangeButtons reads ActiveSelf
// to decide which buttons get a place in the row.
void SetShown(engine::Button* button, bool shown) {
    if (button) button->GetNode()->SetActive(shown);
}

void Bind(engine::Button* button, std::function<void()> action) {
    if (button) button->onClick.AddListener(std::move(action));
}
}  // namespace

// The paths start at the window's own node and must match the names in the layout. A button, text
// or node that is not found stays null, which is why the rest of the class tests these fields
// before use.
void UIItemInfo::FindChildren() {
    engine::Node* root = GetNode();
    bg = root->Find("Bg");
    panel = root->Find("Content");
    closeButton = ui::FindButton(root, "Content/Title/CloseButton");
    current = FindItemDetailView(root->Find("Content/Current Panel"));
    newItem = FindItemDetailView(root->Find("Content/New Panel"));
    compare = FindCompareArrows(root->Find("Content/New Panel/Info/CompareImages"));
    lockButton = ui::FindButton(root, "Content/New Panel/Lock Button");
    lockButtonText = FindText(root, "Content/New Panel/Lock Button/Text");
    useButton = ui::FindButton(root, "Content/New Panel/Buttons/Use Button");
    saleButton = ui::FindButton(root, "Content/New Panel/Buttons/Sale Button");
    saleButtonText = FindText(root, "Content/New Panel/Buttons/Sale Button/Text");
    equipButton = ui::FindButton(root, "Content/New Panel/Buttons/Equip Button");
    unEquipButton = ui::FindButton(root, "Content/New Panel/Buttons/UnEquip Button");
    strengthButton = ui::FindButton(root, "Content/New Panel/Buttons/Strength Button");
}

// Called once, from OnWindowCreate; a second call would add each listener again and run each
// action twice per press. The coroutine actions are started with Forget, so a press returns
// without waiting for the record.
void UIItemInfo::BindButtons() {
    Bind(closeButton, [this] { FadeHide(); });
    Bind(useButton, [this] { OnUseAction().Forget(); });
    Bind(saleButton, [this] { OnSaleAction().Forget(); });
    Bind(equipButton, [this] { OnEquipAction().Forget(); });
    Bind(unEquipButton, [this] { OnUnEquipAction().Forget(); });
    Bind(strengthButton, [this] { OnStrengthAction(); });
    Bind(lockButton, [this] { OnLockAction().Forget(); });
}

void UIItemInfo::OnWindowCreate() {
    FindChildren();
    // Starts at zero so that the scale tween in FadeShow grows the panel from nothing.
    if (panel) panel->SetLocalScale(0.f);
    // As last sibling the window lies over its neighbours, and UIKeyCommands::TopPopup, which
    // walks siblings from the last one back, meets it first.
    GetNode()->SetAsLastSibling();
    FadeShow();
    BindButtons();
    // Stays hidden until ShowWornComparison finds that the item looked at is the worn piece
    // itself.
    SetShown(unEquipButton, false);
    // The listener captures this, so it must not outlive the window; OnWindowDestroy empties the
    // group. The cast relies on the listener being registered for exactly this message type.
    _eventGroup.AddListener<UIEventDefine::ShowItemInfo>([this](const engine::IEventMessage& m) {
        UpdateInfo(static_cast<const UIEventDefine::ShowItemInfo&>(m).itemUserData);
    });
    ShowFromUserData();
}

void UIItemInfo::OnWindowRefresh() {
    ShowFromUserData();
}

void UIItemInfo::OnWindowDestroy() {
    _eventGroup.RemoveAllListener();
}

// The pointer form of any_cast gives null instead of throwing when the user data is empty or of
// another type; the window then keeps what it shows.
void UIItemInfo::ShowFromUserData() {
    if (auto* message = std::any_cast<UIEventDefine::ShowItemInfo>(&UserData()))
        UpdateInfo(message->itemUserData);
}

void UIItemInfo::FadeShow() {
    // Cleared so that a window shown again can also be hidden again.
    _hiding = false;
    if (!panel || !bg) return;
    auto sequence = engine::CreateSequence();
    // Appended tweens run one after the other: the panel grows for 0.3 s, then the background dims
    // for 0.1 s, 0.4 s in all.
    sequence->Append(engine::DoScale(panel, {1, 1, 0.1f}, 0.3f));
    sequence->Append(engine::DoFade(bg, kDimAlpha, 0.1f));
}

// The first call sets the flag and later ones return, so a double press cannot queue two closings.
// The background clears for 0.1 s, the panel shrinks for 0.2 s, and the callback closes the window
// after 0.3 s.
void UIItemInfo::FadeHide() {
    if (_hiding) return;
    _hiding = true;
    auto sequence = engine::CreateSequence();
    if (bg) sequence->Append(engine::DoFade(bg, 0, 0.1f));
    if (panel) sequence->Append(engine::DoScale(panel, {0, 0, 0.1f}, 0.2f));
    // Holds a handle to the node rather than this: if the window is already gone when the tween
    // ends, the handle tests false and nothing is closed.
    sequence->AppendCallback([self = GetNode()->Handle()] {
        if (self) engine::WindowManager::Get().CloseWindow<UIItemInfo>();
    });
}

void UIItemInfo::UpdateInfo(std::shared_ptr<ItemUserData> item) {
    engine::Log::Info("UpdateInfo");
    GameDataManager* data = GameDataManager::Loaded();
    // Both fields are set before the early return, so after a null item the button actions find no
    // item to act on, while the views keep their last content.
    currentUserData = std::move(item);
    currentProductData = currentUserData ? currentUserData->itemProductData() : nullptr;
    if (!data || !currentProductData) return;
    ItemDetails::Show(newItem, currentUserData);
    // The window can be filled again in place, so what the previous item showed is reset here. The
    // worn side comes back only when ShowWornComparison finds a different piece in the slot.
    if (current.panel) current.panel->SetActive(false);
    // These three are the state for an item that is not equipment; ShowWornComparison swaps use
    // for equip or take off.
    SetShown(useButton, true);
    SetShown(equipButton, false);
    SetShown(unEquipButton, false);
    if (saleButtonText)
        saleButtonText->SetText("<sprite=0>" +
                                engine::ToText(data->GetItemSaleCoins(*currentUserData)));
    const bool equipment = ItemDetails::IsEquipment(*currentUserData);
    SetShown(strengthButton, equipment);
    SetShown(lockButton, equipment);
    if (equipment) {
        UpdateLockText();
        ShowWornComparison();
    } else {
        ItemDetails::Hide(compare);
    }
    // Has to come last, because it measures the buttons left active by the steps above.
    ArrangeButtons();
}

// Two shown buttons of width 200 give width 448; less the last gap that is 424, so x starts at
// -212 and the centres land at -112 and 112. The lock button is left out, as it sits outside this
// row.
void UIItemInfo::ArrangeButtons() {
    std::vector<engine::Node*> shown;
    for (engine::Button* button :
         {useButton, saleButton, equipButton, unEquipButton, strengthButton})
        if (button && button->GetNode()->ActiveSelf()) shown.push_back(button->GetNode());
    constexpr float gap = 24;
    float width = 0;
    // Adds one gap per button, which is one too many; the start position below takes it back.
    for (engine::Node* node : shown) width += node->Size().x + gap;
    float x = -(width - gap) / 2;
    for (engine::Node* node : shown) {
        node->SetLocalPosition({x + node->Size().x / 2, 0, 0});
        x += node->Size().x + gap;
    }
}

// Covers three cases: nothing worn in the slot, the item itself worn, or another piece worn. It
// uses the record and currentProductData untested, so it may run only after UpdateInfo has checked
// them.
void UIItemInfo::ShowWornComparison() {
    GameDataManager* data = GameDataManager::Loaded();
    equipUserData = data->GetEquipmentUserData(currentProductData->item_type);
    equipProductData = equipUserData ? equipUserData->itemProductData() : nullptr;
    SetShown(useButton, false);
    if (!equipUserData) {
        ItemDetails::ShowAgainstEmptySlot(compare, *currentUserData);
        SetShown(equipButton, true);
        return;
    }
    // Compares uids and not products, so a second copy of the worn product still counts as another
    // piece and gets the comparison.
    if (equipUserData->uid == currentUserData->uid) {
        ItemDetails::Hide(compare);
        SetShown(unEquipButton, true);
        return;
    }
    ItemDetails::Show(current, equipUserData);
    if (current.panel) current.panel->SetActive(true);
    SetShown(equipButton, true);
    ItemDetails::ShowAgainst(compare, *equipUserData, *currentUserData);
}

void UIItemInfo::UpdateLockText() {
    // The label names what a press will do, not the present state: a locked item reads "unlock".
    if (lockButtonText && currentUserData)
        lockButtonText->SetText(currentUserData->isLock ? "解锁" : "锁定");
}

void UIItemInfo::SendItemChanged(bool worn) {
    if (worn)
        UIEventDefine::UpdateEquipments::SendEventMessage();
    else
        UIEventDefine::UpdateInventory::SendEventMessage();
}

// The record hands back the text for the tip, and the inventory event goes out after the wait, so
// listeners read the changed record.
engine::Task<void> UIItemInfo::OnUseAction() {
    GameDataManager* data = GameDataManager::Loaded();
    if (!data || !currentUserData) co_return;
    engine::Task<std::string> using_ = data->UseItem(currentUserData->uid);
    const std::string text = co_await using_;
    ui::PlaySound("bottle");
    ui::Tip(text);
    UIEventDefine::UpdateInventory::SendEventMessage();
    FadeHide();
}

engine::Task<void> UIItemInfo::OnSaleAction() {
    GameDataManager* data = GameDataManager::Loaded();
    if (!data || !currentUserData) co_return;
    // Asked before the sale, because the refresh afterwards depends on where the item was, not on
    // where it is once sold.
    const bool worn = data->IsItemEquiped(currentUserData->uid);
    engine::Task<int32_t> selling = data->SaleItem(currentUserData->uid);
    const int32_t coins = co_await selling;
    // A negative result means the record refused to sell a locked item; zero or more is the number
    // of coins gained.
    if (coins < 0)
        ui::Tip(LockedSaleTip);
    else
        ui::Tip("获得{0}金币", coins);
    if (worn) ui::RefreshHeroEquipments();
    SendItemChanged(worn);
    ui::PlaySound("coin_pickup");
    FadeHide();
}

engine::Task<void> UIItemInfo::OnEquipAction() {
    return ChangeWornPieces(&GameDataManager::EquipItem);
}

engine::Task<void> UIItemInfo::OnUnEquipAction() {
    return ChangeWornPieces(&GameDataManager::UnEquipItem);
}

// One body serves both directions: change is the member function of the record to call. Both
// events are sent, since the piece moves between the inventory and the worn equipment and each
// list has to follow.
engine::Task<void> UIItemInfo::ChangeWornPieces(WornChange change) {
    GameDataManager* data = GameDataManager::Loaded();
    if (!data || !currentUserData) co_return;
    engine::Task<void> changing = (data->*change)(currentUserData->uid, true);
    co_await changing;
    ui::RefreshHeroEquipments();
    UIEventDefine::UpdateInventory::SendEventMessage();
    UIEventDefine::UpdateEquipments::SendEventMessage();
    ui::PlaySound("coin_pickup");
    FadeHide();
}

// Only passes the item on by event; the shared pointer keeps the record alive for the listener
// while this window closes.
void UIItemInfo::OnStrengthAction() {
    if (currentUserData) UIEventDefine::StrengthEquipment::SendEventMessage(currentUserData);
    FadeHide();
}

// The window stays open here, so it must renew its own label and the padlock on its slot, besides
// telling the list that holds the item.
engine::Task<void> UIItemInfo::OnLockAction() {
    GameDataManager* data = GameDataManager::Loaded();
    if (!data || !currentUserData) co_return;
    engine::Task<void> locking = data->ToggleLock(currentUserData->uid);
    co_await locking;
    UpdateLockText();
    if (newItem.slot) newItem.slot->UpdateLock();
    SendItemChanged(data->IsItemEquiped(currentUserData->uid));
}

}  // namespace tarnel
