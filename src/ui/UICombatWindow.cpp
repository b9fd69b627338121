/*
 * Runs the screen over the board: it follows the board handed over at opening, shows the death
 * overview, and counts down to the restart. The countdown rests on restart_time in the live
 * record: while it is set, the window asks for updates, writes the seconds left and restarts past
 * the limit. The three ways back into the run, by time, by advertisement and by potion, clear that
 * field before the healing or the potion is awaited and end by asking for the game scene.
 */
#include "ui/UICombatWindow.h"

#include <algorithm>

#include "board/MapManager.h"
#include "combat/Pawn.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/CombatEventDefine.h"
#include "model/LocalizationUtils.h"
#include "model/SceneEventDefine.h"
#include "model/UIEventDefine.h"
#include "player/GameDataManager.h"
#include "player/RunStoryManager.h"
#include "player/TimeManager.h"
#include "services/AdManager.h"
#include "ui/PanelActions.h"
#include "ui/SecondsShown.h"
#include "ui/UIItemInfo.h"
#include "ui/UIPanelFight.h"
#include "ui/UIPanelInventory.h"
#include "ui/UIRunStoryPanel.h"

namespace tarnel {

namespace {
// Does nothing when the path or the button on it is absent, so a layout may leave a button out.
void BindButton(engine::Node* window, const char* path, std::function<void()> action) {
    engine::Node* node = window->Find(path);
    if (auto* button = node ? node->GetComponent<engine::Button>() : nullptr)
        button->onClick.AddListener(std::move(action));
}
}  // namespace

void UICombatWindow::OnWindowCreate() {
    engine::Node* window = GetNode();
    engine::Node* timeNode = window->Find("OverView/TimeText");
    timeText = timeNode ? timeNode->GetComponent<engine::Text>() : nullptr;
    if (timeText) timeText->SetText("");
    BindButton(window, "OverView/WatchAdRestart", [this] { OnClickWatchAdRestartBtn(); });
    BindButton(window, "OverView/UsePotionRestart",
               [this] { OnClickUsePotionRestartBtn().Forget(); });
    _overView = window->Find("OverView");
    // One handler takes all three messages and sorts them by their type when they arrive.
    const auto handle = [this](const engine::IEventMessage& message) {
        OnHandleEventMessage(message);
    };
    _eventGroup.AddListener<CombatEventDefine::ScoreChange>(handle);
    _eventGroup.AddListener<CombatEventDefine::GameOver>(handle);
    _eventGroup.AddListener<UIEventDefine::ShowItemInfo>(handle);
    FollowBoard();
    // A board loaded with a hero who died in an earlier session shows the overview at once.
    ShowOverViewForHero();
}

void UICombatWindow::OnWindowRefresh() {
    FollowBoard();
    ShowOverViewForHero();
}

void UICombatWindow::FollowBoard() {
    // The pointer form of any_cast gives null for open data of another type, and the board
    // followed so far then stays. A weak handle lets the board go away while the window is open.
    if (const auto* board = std::any_cast<std::weak_ptr<MapManager>>(&UserData())) _board = *board;
    engine::Node* window = GetNode();
    if (auto* fight = window->GetComponentInChildren<UIPanelFight>()) fight->FollowBoard(_board);
    if (auto* inventory = window->GetComponentInChildren<UIPanelInventory>())
        inventory->FollowBoard(_board);
}

// False as well when the board is gone or has no hero, so a countdown past its limit does not
// restart the run then.
bool UICombatWindow::HeroIsDead() const {
    const auto board = _board.lock();
    return board && board->Hero && !board->Hero->IsAlive();
}

void UICombatWindow::OnWindowDestroy() {
    _eventGroup.RemoveAllListener();
}

void UICombatWindow::ShowOverViewForHero() {
    if (_overView) _overView->SetActive(HeroIsDead());
    ShowRunStory();
}

void UICombatWindow::ShowRunStory() {
    engine::Node* node = _overView ? _overView->Find("Story") : nullptr;
    auto* panel = node ? node->GetComponent<UIRunStoryPanel>() : nullptr;
    // Skips the work while the overview is hidden; both callers set its active state before they
    // come here.
    if (!panel || !_overView->ActiveSelf()) return;
    auto* story = engine::ModuleRegistry::TryGetInstance<RunStoryManager>();
    panel->Show(story && !story->Runs().empty() ? &story->Runs().front() : nullptr);
}

void UICombatWindow::OnHandleEventMessage(const engine::IEventMessage& message) {
    // The score is not shown in this game.
    if (dynamic_cast<const CombatEventDefine::GameOver*>(&message) && _overView) {
        _overView->SetActive(true);
        ShowRunStory();
    }
    if (auto* show = dynamic_cast<const UIEventDefine::ShowItemInfo*>(&message))
        engine::WindowManager::Get()
            .OpenWindowAsync<UIItemInfo>(UIItemInfo::Location, *show)
            .Forget();
}

engine::Due UICombatWindow::NextWindowUpdate() const {
    GameUserData* record = GameDataManager::LiveRecord();
    // With no restart pending there is nothing to count, so no update is asked for.
    if (!record || !record->restart_time) return engine::Due::Never();
    return engine::Due::AtTime(NextWholeSecond(*record->restart_time));
}

int UICombatWindow::SkippableWindowFrames(engine::FramesAhead ahead, int max) const {
    // Only the countdown's ticks have work, and none without a death waiting
    // for its restart. Skipped frames change neither the record nor the clock.
    const GameUserData* record = GameDataManager::LiveRecord();
    const TimeManager* time = TimeManager::Instance();
    if (!record || !record->restart_time || !time) return std::max(max, 0);
    // A tick may be passed over while the predicate holds. Its period must match the one in
    // OnWindowUpdate, or the ticks counted here would not be those that run.
    return frameCount.CountWhileTicksPass(ahead, CountdownFrames, max, [&](double now) {
        const double span = SpanAt(*time, *record->restart_time, now);
        // Past 299 seconds with a dead hero each tick must run, since the restart comes from a
        // tick and not from a change of the text.
        if (span > AutoRestartSeconds - 1 && HeroIsDead()) return false;
        return !SecondsMayChange(span, _shownSeconds, AutoRestartSeconds);
    });
}

void UICombatWindow::OnWindowUpdate() {
    if (frameCount.Every(CountdownFrames)) UpdateRestartCountdown();
}

void UICombatWindow::UpdateRestartCountdown() {
    GameUserData* record = GameDataManager::LiveRecord();
    TimeManager* time = TimeManager::Instance();
    if (!record || !record->restart_time || !time) return;
    double elapsed = time->GetNowTimeSpan(*record->restart_time);
    // A death dated in the future (a clock that was wrong) starts the wait again, now.
    if (elapsed < 0) {
        record->restart_time = time->GetCurrentTime();
        elapsed = 0;
    }
    // Fractions are cut off: 12.7 seconds after the death count as 12 and the text reads 288.
    _shownSeconds = static_cast<long long>(elapsed);
    if (timeText)
        timeText->SetText(engine::ToText(static_cast<long long>(AutoRestartSeconds) -
                                         static_cast<long long>(elapsed)));
    // Strictly more than 300 seconds: at exactly 300 the text reads 0 and the restart waits for a
    // later tick.
    if (elapsed > AutoRestartSeconds && HeroIsDead()) MaxHealthRestart().Forget();
}

void UICombatWindow::OnClickWatchAdRestartBtn() {
    // The reward comes a frame later; by then the window may be gone.
    AdManager::Instance()->ShowRewardAd([self = GetNode()->Handle(), this] {
        if (self) MaxHealthRestart().Forget();
    });
}

engine::Task<void> UICombatWindow::MaxHealthRestart() {
    engine::Log::Info("MaxHealthRestart");
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    GameUserData* record = GameDataManager::LiveRecord();
    if (!record) co_return;
    // Cleared first, so the countdown cannot start a second restart.
    record->restart_time.reset();
    // From here on no member of the window is used, so it may close while the healing runs.
    engine::Task<void> healing = data->UpdateMaxHealth();
    co_await healing;
    SceneEventDefine::ChangeToGameScene::SendEventMessage();
}

engine::Task<void> UICombatWindow::OnClickUsePotionRestartBtn() {
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    GameUserData* record = GameDataManager::LiveRecord();
    if (!record) co_return;
    std::shared_ptr<ItemUserData> potion = data->GetItemUserDataByItemId(PotionItemId);
    if (!potion) {
        UIEventDefine::ShowTips::SendEventMessage(
            LocalizationUtils::GetTranslation(NoPotionTip).value_or(NoPotionTip));
        co_return;
    }
    // Cleared only once a potion is found, so a press without one leaves the countdown running,
    // and before the wait, so the countdown cannot restart the run meanwhile.
    record->restart_time.reset();
    engine::Task<std::string> drinking = data->UseItem(potion);
    co_await drinking;
    ui::PlaySound("bottle");
    SceneEventDefine::ChangeToGameScene::SendEventMessage();
}

}  // namespace tarnel
