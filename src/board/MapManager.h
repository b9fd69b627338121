#pragma once
// The board controller: holds the board's cards, turns a click or an arrow
// key into one action per turn, charges its energy, and plays the board's
// animations strictly one after another. No new turn starts until the queue
// of the current one has run empty.
#include <deque>
#include <memory>
#include <vector>

#include "combat/BoardPawns.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace tarnel {

class BoardFightArena;
class Card;
class Hero;

class MapManager : public engine::Component, public BoardPawns {
  public:
    MapManager();
    ~MapManager() override;

    // Follows "背包空间不足" once no more places can be unlocked.
    static constexpr const char* InventoryFullWayOutTip = "请到背包页出售装备，腾出空间";

    void OnCreate() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void Update(float dt) override;
    engine::Due NextUpdate() const override;

    tarnel::Hero* BoardHero() const override { return Hero.get(); }

    void PlayAnimation(const std::shared_ptr<engine::Sequence>& seq);
    void ClearAnimation();
    void OnAnimationComplete();
    bool IsBusy() const { return _busy; }
    size_t QueuedAnimations() const { return AnimationQueue.size(); }

    Card* GetCardAtPoint(engine::Vec2 point) const;
    void RemoveCardAtPoint(engine::Vec2 point);
    void AddCard(Card* card);
    const std::vector<Card*>& GetCards() const { return cards; }
    Card* GetBehindCard(Card* card, engine::Vec3 forward) const;
    Card* GetItemEffectCard(const std::string& effect) const;
    Card* GetHeroCard() const;

    // Turns null once this board is destroyed: for what may outlive it (popups,
    // record operations still running, cards given back to their pool).
    std::weak_ptr<MapManager> Handle() const { return _self; }
    // The board shown now, or null: for the program's own loops (autoplay,
    // replays, the state dump, screenshots), which follow whichever board is up.
    static MapManager* Shown();

    void FightEnemy(Card* card);
    void GrabWeapon(Card* card);
    void ConsumeItem(Card* card);

    void MoveAndFill(Card* cardToMove, engine::Vec3 dest, engine::Vec2 mapPosDest, float duration);
    bool KeyboardInputDetected() const;
    Card* GetCardFromKeyboardInput() const;

    engine::Key _up = engine::Key::Up, _down = engine::Key::Down, _left = engine::Key::Left,
                _right = engine::Key::Right;
    std::shared_ptr<tarnel::Hero> Hero;
    // Panels shown over the board; while any is, the board takes no input.
    // Shared by every board: popups outlive the board scene they opened on.
    static inline int Busy = 0;
    Card* cardTouched = nullptr;
    Card* lastCardTouched = nullptr;
    std::vector<Card*> cards;

  private:
    void RunTurn();
    // The pending selection leads to a step or to a refusal (`refused`: no
    // energy or no room in the bag).
    bool TurnActs(const Card& heroCard, bool refused) const;
    void ClearSelection();

    bool _busy = false;
    // Owns nothing: only its weak handles expire when the board goes.
    std::shared_ptr<MapManager> _self{this, [](MapManager*) {}};
    // Installed as the fights' arena while this board is shown.
    std::unique_ptr<BoardFightArena> _fightArena;
    std::deque<std::shared_ptr<engine::Sequence>> AnimationQueue;
};

}  // namespace tarnel
