#pragma once
// A soak of the running game: it plays turns by itself and checks the
// board and the record after every turn. It plays only through what a
// player can press: the board's cards, the confirm dialog's buttons, the
// loot panels' take buttons, the tabs, the settings page's one-key sale
// threshold, the inventory page's one-key sale and its slots, the capacity
// popup's advertisement, the item window's equip and sell buttons, the energy popup's
// advertisement, the premium chest, and the death window's advertisement
// restart. The policy is a simple player's: take the mine when it is next to
// the hero, else step onto the weakest neighbour; when the bag is full, sell
// from it (wearing what compares better first); take every fourth chest whole
// after its advertisement; when the energy is gone,
// watch the energy advertisement. Where a player would be stuck, it fails
// and names the dead end.
#include <map>
#include <optional>
#include <string>

#include "engine/services/EventBus.h"

namespace engine {
class Node;
}

namespace tarnel {

class Card;
class MapManager;

class Autoplay {
  public:
    explicit Autoplay(long long turns);

    // Before each frame: checks the last turn, answers what is on screen,
    // and chooses the next turn whenever the board is idle. True when it
    // pressed anything or stepped. `gameRan`: false when the frame since the
    // last call was skipped, so nothing on screen or on the board changed.
    bool BeforeFrame(bool gameRan = true);
    // After BeforeFrame: how many more calls, each after a skipped frame,
    // would only count the frames (the gap after a press, or the board busy
    // with nothing new to look at);
    // CountSkippedFrames stands for that many such calls.
    long long FramesOnlyCounted() const;
    void CountSkippedFrames(long long frames);
    bool Done() const { return _failure || _turnsPlayed >= _turns; }
    // The first broken rule or dead end, if any.
    const std::optional<std::string>& Failure() const { return _failure; }
    long long TurnsPlayed() const { return _turnsPlayed; }
    // How often the player pressed for each purpose.
    const std::map<std::string, int>& Presses() const { return _presses; }

    // The broken rule of the board and record as they stand, if any.
    static std::optional<std::string> CheckInvariants(const MapManager& map, size_t expectedCards);
    // The neighbour the policy steps onto: the mine, else the weakest.
    static Card* ChooseNeighbour(const MapManager& map);
    // Presses the open confirm dialog's green button as a player's click
    // would; false when no such dialog is on screen.
    static bool PressConfirm();
    // Takes the piece a chest's choice offers first, as a scripted walk does.
    static bool PressChoose();

  private:
    // One frame's worth of the policy; sets _acted when it pressed or stepped.
    void Play(bool gameRan);
    // Presses what the topmost open panel asks for; false when none is open.
    bool AnswerScreen();
    // Energy, a full bag and the premium chest, on the board's own page;
    // true while one of them keeps the player from stepping.
    bool DoChores();
    bool SellFromBag();
    bool ChooseOneKeyThreshold();
    void StepOnce();
    // Records a press; the next one waits until the panels have moved.
    void Pressed(std::string what);
    void Fail(std::string message);

    long long _turns;
    long long _turnsPlayed = 0;
    long long _framesSinceTurn = 0;
    long long _waitFrames = 0;
    bool _acted = false;
    // The last look found nothing to answer and the board busy.
    bool _boardWasBusy = false;
    // The last look found an advertisement playing, which only a frame that
    // runs can end.
    bool _watchingAd = false;
    // The tree version at which the screen last had nothing to answer, and
    // the windows' tree with its own version then.
    unsigned long long _quietScreenAt = ~0ull;
    const engine::Node* _quietWindows = nullptr;
    unsigned long long _quietWindowsAt = 0;
    std::optional<size_t> _cardCount;
    // Emptying a bag that was full; the one-key sale was pressed meanwhile.
    bool _clearingBag = false;
    bool _oneKeySaleTried = false;
    // The one-key sale's threshold was set on the settings page (or cannot be).
    bool _thresholdChosen = false;
    // The chests seen, and the loot group of the last one.
    int _chests = 0;
    std::string _lastChestGroup;
    // A Confirm message not yet seen as a dialog, and for how long.
    std::optional<std::string> _pendingQuestion;
    long long _questionWait = 0;
    // The last thing the player pressed, for the stuck message.
    std::string _doing = "nothing yet";
    std::map<std::string, int> _presses;
    std::optional<std::string> _failure;
    engine::EventGroup _events;
};

}  // namespace tarnel
