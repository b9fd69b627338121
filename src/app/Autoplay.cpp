#include "app/Autoplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "board/Card.h"
#include "board/MapManager.h"
#include "board/RoomModules.h"
#include "combat/Pawn.h"
#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/ui/Button.h"
#include "flow/CombatEventDefine.h"
#include "flow/SceneEventDefine.h"
#include "flow/UIEventDefine.h"
#include "player/EnergyManager.h"
#include "player/GameDataManager.h"

namespace tarnel {

namespace {
// Game time without any turn after which the soak calls the game stuck.
constexpr long long kStuckFrames = 60 * 120;
constexpr int kEnergyAdAmount = 60;

constexpr const char* kConfirmButton = "GreenButton";
// Frames a confirm dialog gets to appear before the question is answered without it.
constexpr long long kConfirmWaitFrames = 120;

engine::Button* FindActiveButton(engine::Node* node, const std::string& name) {
    if (!node->ActiveSelf()) return nullptr;
    if (node->Name() == name)
        if (auto* button = node->GetComponent<engine::Button>()) return button;
    for (size_t i = 0; i < node->ChildCount(); ++i)
        if (auto* button = FindActiveButton(node->Child(i), name)) return button;
    return nullptr;
}

engine::Button* FindActiveButton(const std::string& name) {
    auto& scenes = engine::SceneManager::Get();
    for (engine::Scene* scene : {&scenes.Active(), &scenes.Persistent()})
        for (const auto& root : scene->Roots())
            if (auto* button = FindActiveButton(root.get(), name)) return button;
    return nullptr;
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
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& item) { return item->uid == uid; });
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

engine::Task<void> PickFirst(UIEventDefine::ItemList offer) {
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    if (!data || offer.empty()) co_return;
    GameDataManager::PickedItem picked = co_await data->PickupItem(offer.front()->uid);
    MapManager* map = MapManager::Instance;
    if (picked.equipped && map && map->Hero) map->Hero->UpdateEquipments(false);
}

engine::Task<void> RestartRun() {
    if (auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>())
        co_await data->UpdateMaxHealth();
    SceneEventDefine::ChangeToGameScene::SendEventMessage();
}
}  // namespace

Autoplay::Autoplay(long long turns) : _turns(turns) {
    Listen();
}

void Autoplay::Listen() {
    _events.AddListener<UIEventDefine::Confirm>([this](const engine::IEventMessage& message) {
        _pendingConfirm = static_cast<const UIEventDefine::Confirm&>(message).buttonAction;
        _confirmWait = 0;
    });
    _events.AddListener<UIEventDefine::ChooseItem>([](const engine::IEventMessage& message) {
        PickFirst(static_cast<const UIEventDefine::ChooseItem&>(message).itemList).Forget();
    });
    _events.AddListener<CombatEventDefine::GameOver>(
        [this](const engine::IEventMessage&) { Restart(); });
}

void Autoplay::Restart() {
    if (_restarting) return;
    _restarting = true;
    RestartRun().Forget();
}

bool Autoplay::BoardIdle() const {
    const MapManager* map = MapManager::Instance;
    return map && map->Hero && map->Hero->card && !map->IsBusy() && !map->cardTouched &&
           BoardRules::OfflineRewardDone();
}

void Autoplay::Fail(std::string message) {
    if (!_failure) _failure = "turn " + std::to_string(_turnsPlayed) + ": " + std::move(message);
}

bool Autoplay::AnswerConfirm() {
    if (!_pendingConfirm) return false;
    if (PressConfirm()) {
        _pendingConfirm = nullptr;
        return true;
    }
    if (++_confirmWait <= kConfirmWaitFrames) return false;
    auto answer = std::move(_pendingConfirm);
    _pendingConfirm = nullptr;
    answer(kConfirmButton);
    return true;
}

bool Autoplay::PressConfirm() {
    engine::Button* button = FindActiveButton(kConfirmButton);
    if (button) button->Press();
    return button != nullptr;
}

bool Autoplay::BeforeFrame() {
    if (Done()) return false;
    const bool answered = AnswerConfirm();
    if (++_framesSinceTurn > kStuckFrames) {
        Fail("no turn could be played for two minutes of game time");
        return answered;
    }
    const MapManager* map = MapManager::Instance;
    if (map != _room) {
        // A new board: a restart or a descent has finished loading.
        _room = map;
        _restarting = false;
    }
    if (!BoardIdle()) return answered;
    const GameUserData* record = GameDataManager::LiveRecord();
    if (record && record->health <= 0) {
        // A board loaded for the death window: restart from it.
        Restart();
        return true;
    }
    if (!_cardCount) _cardCount = map->GetCards().size();
    if (auto broken = CheckInvariants(*map, *_cardCount)) {
        Fail(*broken);
        return answered;
    }
    KeepPlayable();
    Card* next = ChooseNeighbour(*map);
    if (!next) {
        Fail("the hero has no neighbour to step onto");
        return true;
    }
    MapManager::Instance->cardTouched = next;
    ++_turnsPlayed;
    _framesSinceTurn = 0;
    return true;
}

void Autoplay::KeepPlayable() {
    if (auto* energy = engine::ModuleRegistry::TryGetInstance<EnergyManager>();
        energy && !energy->CheckEnergy(1))
        energy->AddEnergyFromAd(kEnergyAdAmount);
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    if (!data || !data->gameUserData() || !data->IsInventoryFull(1)) return;
    for (const auto& item : data->GetNotEquipInventoryItems())
        if (!item->isLock) data->SaleItem(item->uid).Forget();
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
