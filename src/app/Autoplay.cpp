#include "app/Autoplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "app/ScreenContent.h"
#include "board/Card.h"
#include "board/MapManager.h"
#include "board/RoomModules.h"
#include "combat/Pawn.h"
#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/services/WindowManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "model/UIEventDefine.h"
#include "player/EnergyManager.h"
#include "player/GameDataManager.h"
#include "ui/TabBar.h"
#include "ui/TabPages.h"
#include "ui/UIChooseItem.h"
#include "ui/UICombatWindow.h"
#include "ui/UIConfirm.h"
#include "ui/UIEnergyPanel.h"
#include "ui/UIItemInfo.h"
#include "ui/UIItemSlot.h"
#include "ui/UIManagerWindow.h"
#include "ui/UIMonoWindow.h"
#include "ui/UIOfflineReward.h"
#include "ui/UIPanelFight.h"
#include "ui/UIPanelInventory.h"
#include "ui/UIPanelSettings.h"
#include "ui/UIPremiumTreasure.h"
#include "ui/UIUpgradeInventory.h"

namespace tarnel {

namespace {
// Game time without any turn after which the soak calls the game stuck.
constexpr long long kStuckFrames = 60 * 120;
// Frames between two presses, so panels can move in and out as they would
// for a player's finger.
constexpr long long kPressGap = 20;
// Frames a confirm question gets to appear as a dialog.
constexpr long long kQuestionWaitFrames = 120;
constexpr int kFightTab = 0, kInventoryTab = 1, kSettingsTab = 3;
// A full bag is emptied until this many places are free, as a player would
// rather than selling one piece per step.
constexpr int kRoomToMake = 8;
constexpr int kTakeAllEvery = 4;

constexpr std::string_view kAdvertisement = "RewardAdCard";

// The desktop advertisement covers the screen until it pays.
bool AdvertisementPlaying() {
    for (const auto& root : engine::SceneManager::Get().Persistent().Roots())
        if (root->Name() == kAdvertisement && !root->IsDestroyed()) return true;
    return false;
}

bool Shown(const engine::Button* button) {
    return button && button->IsInteractable() && button->GetNode()->ActiveInHierarchy();
}

// What is read from a node's subtree, kept while nothing in it changes (its
// shape, order, activity, components and names).
template <typename T>
class KeptBelow {
  public:
    template <typename Read>
    const T& Get(const engine::Node* at, Read read) {
        if (at != _node || at->SubtreeVersion() != _version) {
            _value = read();
            _node = at;
            _version = at->SubtreeVersion();
        }
        return _value;
    }

  private:
    const engine::Node* _node = nullptr;
    unsigned long long _version = 0;
    T _value{};
};

// Active from `node` up to `top`, which is left out.
bool ActiveBelow(const engine::Node* node, const engine::Node* top) {
    for (; node && node != top; node = node->Parent())
        if (!node->ActiveSelf()) return false;
    return node == top;
}

// An active popup of the root window, with the panels the soak answers.
struct PopupPanels {
    // A confirm dialog's yes, active as far up as the root window.
    engine::Button* yes = nullptr;
    UIChooseItem* choose = nullptr;
    UIPremiumTreasure* premium = nullptr;
    UIEnergyPanel* energy = nullptr;
    UIUpgradeInventory* upgrade = nullptr;
    UIOfflineReward* reward = nullptr;
};

constexpr std::string_view kYesButton = "GreenButton";

// The root window's active popups, top first.
std::vector<PopupPanels> ListPopups(const engine::Node* window) {
    std::vector<PopupPanels> popups;
    for (size_t i = window->ChildCount(); i-- > 0;) {
        const engine::Node* child = window->Child(i);
        // Every panel the soak answers is a mono window; the tips are not.
        if (!child->ActiveSelf() || !child->GetComponent<UIMonoWindow>()) continue;
        PopupPanels panels;
        if (auto* dialog = child->GetComponent<UIConfirm>()) {
            for (engine::Button* button : dialog->buttons)
                if (button && button->GetNode()->Name() == kYesButton &&
                    ActiveBelow(button->GetNode(), window)) {
                    panels.yes = button;
                    break;
                }
        } else if (!child->IsDestroyed()) {
            panels = {nullptr,
                      child->GetComponent<UIChooseItem>(),
                      child->GetComponent<UIPremiumTreasure>(),
                      child->GetComponent<UIEnergyPanel>(),
                      child->GetComponent<UIUpgradeInventory>(),
                      child->GetComponent<UIOfflineReward>()};
        }
        popups.push_back(panels);
    }
    return popups;
}

// What the root window's popups ask for.
struct Popups {
    // The yes of the confirm dialogs: the first shown, in the order they draw.
    engine::Button* yes = nullptr;
    // The topmost of each panel the soak answers that is not on its way out.
    PopupPanels top;
    // A panel on its way out was passed over.
    bool passedHiding = false;
};

// Keeps the first panel met, going down from the top, that is not hiding.
template <typename T>
void Note(T* panel, T*& top, bool& passedHiding) {
    if (top || !panel) return;
    if (panel->IsHiding())
        passedHiding = true;
    else
        top = panel;
}

Popups ShownPopups() {
    static KeptBelow<std::vector<PopupPanels>> kept;
    Popups shown;
    auto* root = engine::WindowManager::Get().GetWindow<UIManagerWindow>();
    if (!root) return shown;
    const engine::Node* window = root->GetNode();
    for (const PopupPanels& popup : kept.Get(window, [&] { return ListPopups(window); })) {
        if (popup.yes && window->ActiveInHierarchy()) shown.yes = popup.yes;
        Note(popup.choose, shown.top.choose, shown.passedHiding);
        Note(popup.premium, shown.top.premium, shown.passedHiding);
        Note(popup.energy, shown.top.energy, shown.passedHiding);
        Note(popup.upgrade, shown.top.upgrade, shown.passedHiding);
        Note(popup.reward, shown.top.reward, shown.passedHiding);
    }
    return shown;
}

// The whole tree the windows hang in: every panel the look reads lies in it,
// and the board, whose cards change at every blow, does not.
const engine::Node* WindowsTree() {
    auto* root = engine::WindowManager::Get().GetWindow<UIManagerWindow>();
    const engine::Node* top = root ? root->GetNode() : nullptr;
    while (top && top->Parent()) top = top->Parent();
    return top;
}

bool PressFirstPiece(UIChooseItem* choose) {
    if (!choose || !Shown(choose->chooseButton)) return false;
    choose->chooseButton->Press();
    return true;
}

// The list starts with "off", so its third entry is Uncommon.
constexpr std::string_view kUncommonEntry = "Item 2";

// The entry of an open dropdown's list, while it is shown.
engine::Button* ShownEntry(const engine::Dropdown& dropdown, std::string_view name) {
    engine::Node* list = dropdown.ListNode();
    engine::Node* entry = list ? list->Find(name) : nullptr;
    return entry && entry->ActiveInHierarchy() ? entry->GetComponent<engine::Button>() : nullptr;
}

// The death overview's restart after an advertisement, while it is shown.
engine::Button* ShownRestart() {
    static KeptBelow<const engine::Node*> kept;
    auto* combat = engine::WindowManager::Get().GetWindow<UICombatWindow>();
    if (!combat) return nullptr;
    const engine::Node* window = combat->GetNode();
    const engine::Node* node =
        kept.Get(window, [&] { return window->Find("OverView/WatchAdRestart"); });
    return node && node->ActiveInHierarchy() ? node->GetComponent<engine::Button>() : nullptr;
}

template <typename T>
T* InCombatWindow() {
    auto* window = engine::WindowManager::Get().GetWindow<UICombatWindow>();
    return window ? window->GetNode()->GetComponentInChildren<T>() : nullptr;
}

int CurrentTab() {
    TabBar* bar = ui::MainTabBar();
    return bar ? bar->currentIndex : kFightTab;
}

int ShownArrows(const std::array<engine::Node*, CompareRowCount>& arrows) {
    return static_cast<int>(std::count_if(arrows.begin(), arrows.end(), [](engine::Node* arrow) {
        return arrow && arrow->ActiveInHierarchy();
    }));
}

std::string PointText(engine::Vec2 p) {
    return "(" + engine::ToText(p.x) + ", " + engine::ToText(p.y) + ")";
}

// Items cost nothing to take; enemies by the health left to beat.
double Strength(const Card& card) {
    if (card.GetEntity() == ActiveEntity::Enemy && card.GetEnemy())
        return card.GetEnemy()->Health();
    return 0;
}

bool HasItem(const ItemUserDataList& list, const std::string& uid) {
    // Item ids are random: their first characters tell most of them apart
    // without comparing the rest.
    return std::any_of(list.begin(), list.end(), [&](const auto& item) {
        return item->uid[0] == uid[0] && item->uid == uid;
    });
}

bool HasGroup(const ItemUserDataList& list, const std::string& group) {
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& item) { return item->group == group; });
}

std::optional<std::string> CheckRecord(const GameUserData& record) {
    for (const std::string& uid : record.equipment_slots)
        if (!uid.empty() && !HasItem(record.inventory_items, uid))
            return "the equipped item " + uid + " is not in the inventory";
    for (const auto& drop : record.drop_items)
        if (!drop->group.empty() && HasGroup(record.inventory_items, drop->group))
            return "the chest piece " + drop->uid +
                   " stayed on the board after its group was picked";
    if (record.energy < 0) return "the energy is negative: " + std::to_string(record.energy);
    if (record.coins < 0) return "the coins are negative: " + std::to_string(record.coins);
    if (record.diamonds < 0) return "the diamonds are negative: " + std::to_string(record.diamonds);
    return std::nullopt;
}

}  // namespace

Autoplay::Autoplay(long long turns) : _turns(turns) {
    _events.AddListener<UIEventDefine::Confirm>([this](const engine::IEventMessage& message) {
        _pendingQuestion = static_cast<const UIEventDefine::Confirm&>(message).content;
        _questionWait = 0;
    });
}

void Autoplay::Fail(std::string message) {
    if (!_failure) _failure = "turn " + std::to_string(_turnsPlayed) + ": " + std::move(message);
}

void Autoplay::Pressed(std::string what) {
    ++_presses[what];
    _doing = std::move(what);
    _waitFrames = kPressGap;
    _acted = true;
}

bool Autoplay::PressConfirm() {
    engine::Button* yes = ShownPopups().yes;
    if (yes) yes->Press();
    return yes != nullptr;
}

bool Autoplay::PressChoose() {
    return PressFirstPiece(ShownPopups().top.choose);
}

bool Autoplay::BeforeFrame(bool gameRan) {
    _acted = false;
    Play(gameRan);
    return _acted;
}

long long Autoplay::FramesOnlyCounted() const {
    if (Done()) return 0;
    // Counting down the gap after a press, the board still busy or an advertisement playing.
    long long frames = kStuckFrames;
    if (_waitFrames > 0)
        frames = _waitFrames - 1;
    else if (!_boardWasBusy && !_watchingAd)
        return 0;
    // The call that reaches a limit fails, so it is made frame by frame.
    frames = std::min(frames, kStuckFrames - _framesSinceTurn);
    if (_pendingQuestion) frames = std::min(frames, kQuestionWaitFrames - _questionWait);
    return std::max(0LL, frames);
}

void Autoplay::CountSkippedFrames(long long frames) {
    _framesSinceTurn += frames;
    if (_waitFrames > 0) _waitFrames -= frames;
    if (_pendingQuestion) _questionWait += frames;
}

void Autoplay::Play(bool gameRan) {
    const bool stillBusy = _boardWasBusy && !gameRan;
    _boardWasBusy = false;
    _watchingAd = false;
    if (Done()) return;
    if (_pendingQuestion && ++_questionWait > kQuestionWaitFrames)
        return Fail("the question \"" + *_pendingQuestion + "\" came without a dialog to answer");
    if (++_framesSinceTurn > kStuckFrames)
        return Fail("no turn could be played for two minutes of game time; the player was " +
                    _doing);
    if (_waitFrames > 0 && --_waitFrames > 0) return;
    // A skipped frame only moved the clock and the tweens on, which no panel
    // or board state the policy reads depends on: the answer is the same.
    if (!stillBusy && AnswerScreen()) return;
    if (stillBusy || !BoardSettled()) {
        _boardWasBusy = true;
        return;
    }
    const MapManager* map = MapManager::Shown();
    if (!_cardCount) _cardCount = map->GetCards().size();
    if (auto broken = CheckInvariants(*map, *_cardCount)) return Fail(*broken);
    if (DoChores()) return;
    StepOnce();
}

bool Autoplay::AnswerScreen() {
    // What the screen asks for changes only with the tree, or when a popup on
    // its way out, which the look passes over, comes back.
    if (_quietScreenAt == engine::Node::TreeVersion()) return false;
    if (AdvertisementPlaying()) {
        _doing = "watching an advertisement";
        _watchingAd = true;
        return true;
    }
    // Past the advertisement, only a change in the windows' tree can bring
    // something to answer.
    const engine::Node* windows = WindowsTree();
    if (windows && windows == _quietWindows && windows->SubtreeVersion() == _quietWindowsAt) {
        _quietScreenAt = engine::Node::TreeVersion();
        return false;
    }
    const Popups popups = ShownPopups();
    if (popups.yes) {
        popups.yes->Press();
        _pendingQuestion.reset();
        Pressed("answering a question yes");
        return true;
    }
    if (auto* info = engine::WindowManager::Get().GetWindow<UIItemInfo>()) {
        if (info->IsHiding()) return true;
        // Wear what compares better, sell the rest.
        if (Shown(info->equipButton) &&
            ShownArrows(info->compare.up) > ShownArrows(info->compare.down)) {
            info->equipButton->Press();
            Pressed("wearing a better piece from the item window");
        } else if (Shown(info->saleButton)) {
            info->saleButton->Press();
            Pressed("selling from the item window");
        } else if (Shown(info->closeButton)) {
            info->closeButton->Press();
            Pressed("closing the item window");
        } else {
            Fail("the item window offers neither sell nor close");
        }
        return true;
    }
    if (UIChooseItem* choose = popups.top.choose) {
        // Every fourth chest is taken whole after its advertisement, when
        // the bag has the room; a second look at the same chest takes one.
        const std::string group = choose->currentUserData ? choose->currentUserData->group : "";
        const bool firstLook = group != _lastChestGroup;
        _lastChestGroup = group;
        GameDataManager* data = GameDataManager::Loaded();
        if (firstLook && ++_chests % kTakeAllEvery == 0 && data &&
            !data->IsInventoryFull(UILootPanel::TakeAllRoom) && Shown(choose->allChooseButton)) {
            choose->allChooseButton->Press();
            Pressed("taking a whole chest after its advertisement");
        } else {
            PressFirstPiece(choose);
            Pressed("taking a piece from the chest's choice");
        }
        return true;
    }
    if (UIPremiumTreasure* premium = popups.top.premium) {
        GameDataManager* data = GameDataManager::Loaded();
        const bool room = data && !data->IsInventoryFull(UILootPanel::TakeAllRoom);
        engine::Button* button = room ? premium->chooseButton : premium->closeButton;
        if (Shown(button)) button->Press();
        Pressed(room ? "taking the premium chest after its advertisement"
                     : "closing the premium chest for want of room");
        return true;
    }
    if (UIEnergyPanel* energy = popups.top.energy) {
        if (Shown(energy->watchAdButton)) energy->watchAdButton->Press();
        Pressed("watching the energy advertisement");
        return true;
    }
    if (UIUpgradeInventory* upgrade = popups.top.upgrade) {
        GameDataManager* data = GameDataManager::Loaded();
        const bool more = data && data->CanUpgradeInventory();
        engine::Button* button = more ? upgrade->watchAdRewardButton : upgrade->closeButton;
        if (Shown(button)) button->Press();
        Pressed(more ? "buying room in the bag with an advertisement"
                     : "closing the room offer at full capacity");
        return true;
    }
    if (UIOfflineReward* reward = popups.top.reward) {
        if (Shown(reward->rewardButton)) reward->rewardButton->Press();
        Pressed("taking the offline reward");
        return true;
    }
    if (engine::Button* restart = ShownRestart()) {
        restart->Press();
        Pressed("restarting after death by the advertisement");
        return true;
    }
    if (!popups.passedHiding) {
        _quietScreenAt = engine::Node::TreeVersion();
        _quietWindows = windows;
        _quietWindowsAt = windows ? windows->SubtreeVersion() : 0;
    }
    return false;
}

bool Autoplay::DoChores() {
    GameDataManager* data = GameDataManager::Loaded();
    auto* energy = engine::ModuleRegistry::TryGetInstance<EnergyManager>();
    if (!data) return false;
    if (data->IsInventoryFull(1)) _clearingBag = true;
    if (_clearingBag && data->IsInventoryFull(kRoomToMake)) return SellFromBag();
    _clearingBag = false;
    _oneKeySaleTried = false;
    if (CurrentTab() != kFightTab) {
        if (PressTab(kFightTab)) Pressed("going back to the fight page");
        return true;
    }
    UIPanelFight* fight = InCombatWindow<UIPanelFight>();
    if (energy && !energy->CheckEnergy(1)) {
        engine::Button* energyButton =
            fight && fight->energyText
                ? fight->energyText->GetNode()->GetComponent<engine::Button>()
                : nullptr;
        if (!energyButton) {
            Fail("the energy is gone and the fight page has no energy button");
        } else {
            energyButton->Press();
            Pressed("opening the energy popup");
        }
        return true;
    }
    if (fight && Shown(fight->PremiumTreasureButton) && fight->PremiumTreasureText &&
        fight->PremiumTreasureText->GetText() == UIPanelFight::PremiumTreasureReadyText &&
        !data->IsInventoryFull(UILootPanel::TakeAllRoom)) {
        fight->PremiumTreasureButton->Press();
        Pressed("opening the premium chest");
        return true;
    }
    return false;
}

bool Autoplay::SellFromBag() {
    if (GameDataManager* data = GameDataManager::Loaded();
        data && data->gameUserData()->one_key_sell < 0 && !_thresholdChosen)
        return ChooseOneKeyThreshold();
    if (CurrentTab() != kInventoryTab) {
        if (PressTab(kInventoryTab)) Pressed("opening the bag, which is full");
        return true;
    }
    UIPanelInventory* page = InCombatWindow<UIPanelInventory>();
    GameDataManager* data = GameDataManager::Loaded();
    if (!page || !data) {
        Fail("the bag is full and there is no inventory page to empty it");
        return true;
    }
    if (data->gameUserData()->one_key_sell >= 0 && !_oneKeySaleTried &&
        Shown(page->oneKeySaleButton)) {
        _oneKeySaleTried = true;
        page->oneKeySaleButton->Press();
        Pressed("pressing the one-key sale");
        return true;
    }
    for (UIItemSlot* slot : page->inventorySlots) {
        if (!slot->itemUserData || slot->itemUserData->isLock || !slot->toggle->IsInteractable())
            continue;
        slot->toggle->Click({});
        Pressed("opening an item of the full bag");
        return true;
    }
    const GameUserData& record = *data->gameUserData();
    Fail("the bag is full (" + std::to_string(data->GetNotEquipInventoryItems().size()) + "/" +
         std::to_string(record.inventory_size) + ") and holds nothing a player can sell");
    return true;
}

// On the settings page: the one-key sale's list, then its Uncommon entry,
// as a player who sells the plainest pieces in bulk would set it once.
bool Autoplay::ChooseOneKeyThreshold() {
    if (CurrentTab() != kSettingsTab) {
        if (PressTab(kSettingsTab)) Pressed("opening the settings to choose the one-key sale");
        return true;
    }
    UIPanelSettings* settings = InCombatWindow<UIPanelSettings>();
    engine::Dropdown* list = settings ? settings->oneKeySaleDropdown : nullptr;
    if (!list || !list->IsInteractable()) {
        // Without the choice the bag is emptied piece by piece.
        _thresholdChosen = true;
        return true;
    }
    if (engine::Button* entry = ShownEntry(*list, kUncommonEntry)) {
        entry->Press();
        _thresholdChosen = true;
        Pressed("choosing the one-key sale's threshold");
    } else {
        list->Click({});
        Pressed("opening the one-key sale's list");
    }
    return true;
}

void Autoplay::StepOnce() {
    MapManager* map = MapManager::Shown();
    Card* next = ChooseNeighbour(*map);
    if (!next) return Fail("the hero has no neighbour to step onto");
    map->cardTouched = next;
    _doing = "stepping on the board";
    _acted = true;
    ++_turnsPlayed;
    _framesSinceTurn = 0;
}

Card* Autoplay::ChooseNeighbour(const MapManager& map) {
    const Card* hero = map.GetHeroCard();
    if (!hero) return nullptr;
    static constexpr std::array<engine::Vec2, 4> kSteps{{{0, 1}, {0, -1}, {-1, 0}, {1, 0}}};
    Card* weakest = nullptr;
    double weakestStrength = std::numeric_limits<double>::infinity();
    for (engine::Vec2 step : kSteps) {
        Card* card = map.GetCardAtPoint(hero->MapPosition + step);
        if (!card) continue;
        if (card->GetEntity() == ActiveEntity::Item && card->GetItem() &&
            card->GetItem()->Effect == "Mine")
            return card;
        if (Strength(*card) < weakestStrength) {
            weakest = card;
            weakestStrength = Strength(*card);
        }
    }
    return weakest;
}

std::optional<std::string> Autoplay::CheckInvariants(const MapManager& map, size_t expectedCards) {
    const auto& cards = map.GetCards();
    if (cards.size() != expectedCards)
        return "the board has " + std::to_string(cards.size()) + " cards instead of " +
               std::to_string(expectedCards);
    for (size_t i = 0; i < cards.size(); ++i)
        for (size_t j = i + 1; j < cards.size(); ++j)
            if ((cards[i]->MapPosition - cards[j]->MapPosition).SqrMagnitude() < 1e-10f)
                return "two cards share the grid position " + PointText(cards[i]->MapPosition);
    const GameUserData* record = GameDataManager::LiveRecord();
    return record ? CheckRecord(*record) : std::nullopt;
}

}  // namespace tarnel
