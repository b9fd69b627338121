#pragma once
// A soak of the running game: it plays turns by itself and checks the
// board and the record after every turn. The policy is a simple player's:
// take the mine when it is next to the hero, else step onto the weakest
// neighbour; answer the descent and the chest choice as the panels would,
// watch the energy advertisement when the energy is gone, sell the bag
// when it is full, and restart after a death as the death window would.
#include <functional>
#include <optional>
#include <string>

#include "engine/services/EventBus.h"

namespace tarnel {

class Card;
class MapManager;

class Autoplay {
  public:
    explicit Autoplay(long long turns);

    // Before each frame: checks the last turn and chooses the next one
    // whenever the board is idle. True when it changed anything in the game.
    bool BeforeFrame();
    bool Done() const { return _failure || _turnsPlayed >= _turns; }
    // The first broken rule, if any.
    const std::optional<std::string>& Failure() const { return _failure; }
    long long TurnsPlayed() const { return _turnsPlayed; }

    // The broken rule of the board and record as they stand, if any.
    static std::optional<std::string> CheckInvariants(const MapManager& map, size_t expectedCards);
    // The neighbour the policy steps onto: the mine, else the weakest.
    static Card* ChooseNeighbour(const MapManager& map);
    // Presses the open confirm dialog's green button as a player's click
    // would; false when no such dialog is on screen.
    static bool PressConfirm();

  private:
    void Listen();
    bool BoardIdle() const;
    void KeepPlayable();
    // Presses the confirm dialog's green button like a player; without a
    // dialog on screen, answers the question directly after a while.
    // True when it answered.
    bool AnswerConfirm();
    void Restart();
    void Fail(std::string message);

    long long _turns;
    long long _turnsPlayed = 0;
    long long _framesSinceTurn = 0;
    std::optional<size_t> _cardCount;
    const MapManager* _room = nullptr;
    bool _restarting = false;
    std::function<void(const std::string&)> _pendingConfirm;
    long long _confirmWait = 0;
    std::optional<std::string> _failure;
    engine::EventGroup _events;
};

}  // namespace tarnel
