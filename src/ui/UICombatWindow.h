#pragma once
// The window over the board during a run. It holds the death overview
// "OverView", which offers a restart after a watched advertisement or for a
// potion, restarts the run by itself five minutes after the death, and tells
// the story of the run that ended. Any
// panel's ShowItemInfo opens the item window through it. It is opened with
// the handle of the board it shows as its open data.
#include <memory>

#include "engine/core/Task.h"
#include "engine/runtime/TickCounter.h"
#include "engine/services/EventBus.h"
#include "engine/services/WindowManager.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace tarnel {

class MapManager;

class UICombatWindow : public engine::UIWindow {
  public:
    static constexpr int PotionItemId = 4000;
    static constexpr double AutoRestartSeconds = 300;
    static constexpr int CountdownFrames = 5;
    static constexpr const char* NoPotionTip = "药水不足";

    void OnWindowCreate() override;
    void OnWindowRefresh() override;
    // The death countdown, and the automatic restart once it has run out.
    void OnWindowUpdate() override;
    engine::Due NextWindowUpdate() const override;
    int SkippableWindowFrames(engine::FramesAhead ahead, int max) const override;
    void OnWindowDestroy() override;

    void OnClickWatchAdRestartBtn();
    // Without a potion: a tip, and the overview stays.
    engine::Task<void> OnClickUsePotionRestartBtn();
    // Full health, then the board is loaded again.
    engine::Task<void> MaxHealthRestart();
    void OnHandleEventMessage(const engine::IEventMessage& message);
    // The board the screen follows: for a page built after the screen opened.
    const std::weak_ptr<MapManager>& Board() const { return _board; }

  private:
    // The board of the opening, or the one before when an opening brings none;
    // handed on to the pages that show its hero.
    void FollowBoard();
    bool HeroIsDead() const;
    // Shown exactly while the hero on the board is dead.
    void ShowOverViewForHero();
    // The newest finished run: the one that just ended.
    void ShowRunStory();
    void UpdateRestartCountdown();

    engine::EventGroup _eventGroup;
    std::weak_ptr<MapManager> _board;
    engine::Node* _overView = nullptr;
    engine::Text* timeText = nullptr;
    engine::TickCounter frameCount;
    long long _shownSeconds = -1;  // whole seconds since the death, as last shown
};

}  // namespace tarnel
