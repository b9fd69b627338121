/*
 * Runs the board turn by turn. A frame that passes the gates in Update reaches RunTurn, which
 * takes the pending card, then either refuses it with a tip or charges one energy and starts what
 * the card holds through BoardRules. Animations handed to PlayAnimation wait in a queue;
 * OnAnimationComplete starts the next one, or lowers `_busy` when none is left, which lets another
 * turn begin.
 */
#include "board/MapManager.h"

#include <cmath>
#include <stdexcept>

#include "board/AnimationManager.h"
#include "board/BoardFightArena.h"
#include "board/Card.h"
#include "board/MovementManager.h"
#include "board/RoomModules.h"
#include "combat/Pawn.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/InputJournal.h"
#include "engine/services/ModuleRegistry.h"
#include "model/UIEventDefine.h"
#include "player/Extensions.h"
#include "player/GameDataManager.h"

namespace tarnel {

namespace {
// A squared distance: points less than about 1e-5 apart count as one. Neighbouring places are 1
// apart, so float noise from a move is forgiven and neighbours never match.
constexpr float kSamePointSqr = 9.9999994e-11f;

bool SamePoint(engine::Vec2 a, engine::Vec2 b) {
    return (a - b).SqrMagnitude() < kSamePointSqr;
}

// The board that installed itself last: answers Shown without a cast while
// it is the one installed.
MapManager* s_installed = nullptr;
}  // namespace

MapManager::MapManager() : _fightArena(std::make_unique<BoardFightArena>(*this)) {}

MapManager::~MapManager() = default;

MapManager* MapManager::Shown() {
    BoardPawns* current = BoardPawns::Current();
    if (!current) return nullptr;
    if (current == s_installed) return s_installed;
    // Null when the installed pawns belong to something other than a MapManager.
    return dynamic_cast<MapManager*>(current);
}

void MapManager::OnCreate() {
    FightArena::Install(_fightArena.get());
    BoardPawns::Install(this);
    s_installed = this;
}

// The handle goes first, so weak handles already read null during the rest of the teardown. Each
// global is cleared only if it still points here: when the next board was created before this one
// is destroyed, its installation survives.
void MapManager::OnDestroy() {
    _self.reset();
    if (&FightArena::Current() == _fightArena.get()) FightArena::Install(nullptr);
    if (BoardPawns::Current() == this) BoardPawns::Install(nullptr);
    if (s_installed == this) s_installed = nullptr;
    // Queued steps hold this board's cards: none may run once the board is gone.
    for (const auto& seq : AnimationQueue) seq->Kill();
    AnimationQueue.clear();
}

void MapManager::OnApplicationQuit() {
    if (engine::ModuleRegistry::Contains<GameDataManager>())
        engine::ModuleRegistry::GetInstance<GameDataManager>()->SaveGameUserData(true).Forget();
}

void MapManager::Update(float) {
    if (!BoardRules::OfflineRewardDone()) return;
    if (!Hero || Hero->Health() <= 0) return;
    // Keys pressed now are not read, so they are lost; a click left pending stays pending.
    if (Busy > 0) return;
    // An exception costs this frame, not the program; the duplicate-position error of
    // GetCardAtPoint ends here too.
    try {
        RunTurn();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("MapManager frame failed: ") + e.what());
    }
}

// Keys wake the frame themselves; a selection waits for the board to be free.
engine::Due MapManager::NextUpdate() const {
    return cardTouched && !_busy ? engine::Due::Now() : engine::Due::Never();
}

void MapManager::RunTurn() {
    // Read even while `_busy`, so a key pressed during an animation waits as the selection. It
    // replaces a pending click, with null when no card lies that way.
    if (KeyboardInputDetected()) cardTouched = GetCardFromKeyboardInput();
    if (_busy || !cardTouched) return;
    // Asked once a turn: nothing before the step changes the energy or the bag.
    const bool hasEnergy = BoardRules::CheckEnergy(1);
    // Without energy the bag is not asked about, so a turn lacking both reports the energy alone.
    const bool bagFull = hasEnergy && BoardRules::IsInventoryFull(1);
    // Recorded before anything moves, while both positions are still those of the choice: hero at
    // (1,1) and card at (1,2) give the step (0,1). Refused turns are recorded as well.
    if (Card* from = GetHeroCard(); from && TurnActs(*from, !hasEnergy || bagFull))
        engine::InputJournal::Step(cardTouched->MapPosition - from->MapPosition);
    if (!hasEnergy) {
        UIEventDefine::ShowTips::SendEventMessage("能量不足");
        UIEventDefine::ShowEnergyPanel::SendEventMessage();
        ClearSelection();
        return;
    }
    if (bagFull) {
        UIEventDefine::ShowTips::SendEventMessage("背包空间不足");
        ClearSelection();
        // Never a dead end: more places to unlock, or else pieces to sell.
        if (BoardRules::CanUpgradeInventory())
            UIEventDefine::UpgradeInventory::SendEventMessage();
        else
            UIEventDefine::ShowTips::SendEventMessage(InventoryFullWayOutTip);
        return;
    }
    // Checked before the charge below, so a card out of reach costs no energy.
    Card* heroCard = GetHeroCard();
    if (!Hero->IsAlive() || !heroCard ||
        !CanMoveTo(heroCard->MapPosition, cardTouched->MapPosition))
        return;
    // Raised before the action starts, so an animation that finishes early lowers it after this
    // line and not before.
    _busy = true;
    BoardRules::ConsumeEnergy(1);
    Card* target = cardTouched;
    switch (target->GetEntity()) {
        case ActiveEntity::None:
            if (auto* animation = BoardRules::Animation())
                animation->PlayMoveHeroToCard(*this, heroCard, target);
            break;
        // Unlike items and weapons, a fight does not ask for the hero's move here.
        case ActiveEntity::Enemy:
            FightEnemy(target);
            break;
        case ActiveEntity::Item:
            ConsumeItem(target);
            break;
        case ActiveEntity::Weapon:
            GrabWeapon(target);
            break;
        case ActiveEntity::Hero:
            break;
    }
    ClearSelection();
}

// Needs a selection and a living or dead, but present, Hero: RunTurn calls it only once both are
// known to exist.
bool MapManager::TurnActs(const Card& heroCard, bool refused) const {
    return refused ||
           (Hero->IsAlive() && CanMoveTo(heroCard.MapPosition, cardTouched->MapPosition));
}

void MapManager::ClearSelection() {
    cardTouched = nullptr;
    lastCardTouched = nullptr;
}

bool MapManager::KeyboardInputDetected() const {
    auto& input = engine::Input::Get();
    // Most frames bring no input at all.
    return input.Any() && (input.GetKeyDown(_up) || input.GetKeyDown(_down) ||
                           input.GetKeyDown(_left) || input.GetKeyDown(_right));
}

// Finds the card next to the hero: from (2,1), left looks at (1,1). At the board's edge no card
// matches and the result is null.
Card* MapManager::GetCardFromKeyboardInput() const {
    Card* heroCard = GetHeroCard();
    if (!heroCard) return nullptr;
    auto& input = engine::Input::Get();
    engine::Vec2 at = heroCard->MapPosition;
    // Tested in this order: up wins over right when both went down together.
    if (input.GetKeyDown(_up)) return GetCardAtPoint(at + engine::Vec2{0, 1});
    if (input.GetKeyDown(_down)) return GetCardAtPoint(at + engine::Vec2{0, -1});
    if (input.GetKeyDown(_left)) return GetCardAtPoint(at + engine::Vec2{-1, 0});
    if (input.GetKeyDown(_right)) return GetCardAtPoint(at + engine::Vec2{1, 0});
    return nullptr;
}

Card* MapManager::GetHeroCard() const {
    return Hero ? Hero->card : nullptr;
}

// Only the front of the queue plays. A size of 1 after the push means nothing was running, so the
// sequence starts at once; otherwise it stays paused. With A and B queued, A's end starts B, and
// B's end frees the board.
void MapManager::PlayAnimation(const std::shared_ptr<engine::Sequence>& seq) {
    seq->Pause();
    AnimationQueue.push_back(seq);
    if (AnimationQueue.size() == 1) seq->Play();
    seq->OnComplete([this] { OnAnimationComplete(); });
}

void MapManager::OnAnimationComplete() {
    // The queue can already be empty here if ClearAnimation ran while a sequence was playing.
    if (!AnimationQueue.empty()) AnimationQueue.pop_front();
    if (!AnimationQueue.empty())
        AnimationQueue.front()->Play();
    else
        _busy = false;
}

void MapManager::ClearAnimation() {
    AnimationQueue.clear();
}

// Scans every card instead of stopping at the first match, so that two cards on one place raise an
// error rather than one hiding the other.
Card* MapManager::GetCardAtPoint(engine::Vec2 point) const {
    Card* found = nullptr;
    for (Card* c : cards) {
        if (!SamePoint(c->MapPosition, point)) continue;
        if (found) throw std::logic_error("two cards at one board position");
        found = c;
    }
    return found;
}

// Only takes the card off the list; the card itself is not destroyed. Returning right after the
// erase matters, as the iterator is no longer valid.
void MapManager::RemoveCardAtPoint(engine::Vec2 point) {
    for (auto it = cards.begin(); it != cards.end(); ++it)
        if (SamePoint((*it)->MapPosition, point)) {
            cards.erase(it);
            return;
        }
}

// The card gets a weak handle, so it cannot keep the board alive and can tell when it is gone.
void MapManager::AddCard(Card* card) {
    card->JoinBoard(Handle());
    cards.push_back(card);
}

Card* MapManager::GetItemEffectCard(const std::string& effect) const {
    Card* found = nullptr;
    for (Card* c : cards) {
        if (c->GetEntity() != ActiveEntity::Item || !c->GetItem() || c->GetItem()->Effect != effect)
            continue;
        if (found) throw std::logic_error("two cards with the item effect " + effect);
        found = c;
    }
    return found;
}

// Rounding turns a slightly slanted direction into a grid step: (0.98, 0.05, 0) becomes (1,0), so
// behind a card at (2,1) lies (3,1). The z part is ignored, and the result is null where no card
// lies.
Card* MapManager::GetBehindCard(Card* card, engine::Vec3 forward) const {
    engine::Log::Info(engine::Format("GetBehindCard:{0},{1}", card->GetNode()->Name(),
                                     "(" + engine::ToText(forward.x) + ", " +
                                         engine::ToText(forward.y) + ", " +
                                         engine::ToText(forward.z) + ")"));
    // This board lays grid x along world x and grid y along world y, so the
    // blow's direction maps onto the grid axis by axis: the card straight behind.
    engine::Vec2 point{card->MapPosition.x + static_cast<float>(engine::RoundHalfEven(forward.x)),
                       card->MapPosition.y + static_cast<float>(engine::RoundHalfEven(forward.y))};
    return GetCardAtPoint(point);
}

void MapManager::FightEnemy(Card* card) {
    BoardRules::FightEnemy(*this, card);
}

// The item's effect is started before the move onto its card is requested; GrabWeapon keeps the
// same order.
void MapManager::ConsumeItem(Card* card) {
    BoardRules::ConsumeItem(*this, card);
    if (auto* animation = BoardRules::Animation())
        animation->PlayMoveHeroToCard(*this, GetHeroCard(), card);
}

void MapManager::GrabWeapon(Card* card) {
    BoardRules::GrabWeapon(*this, card);
    if (auto* animation = BoardRules::Animation())
        animation->PlayMoveHeroToCard(*this, GetHeroCard(), card);
}

void MapManager::MoveAndFill(Card* cardToMove, engine::Vec3 dest, engine::Vec2 mapPosDest,
                             float duration) {
    if (auto* movement = BoardRules::Movement())
        movement->MoveAndFill(*this, cardToMove, dest, mapPosDest, duration);
}

}  // namespace tarnel
