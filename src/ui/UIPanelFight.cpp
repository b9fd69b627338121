/*
 * Shows the state of a run by mixing events with polling. Enabling the panel first draws the
 * record, energy and hero health as they stand, then adds listeners that pass later changes to the
 * same Update methods; disabling removes them. The chest countdown has no event, so a refresh on
 * every fifth frame works it out from the record and the clock. The skip questions answer from the
 * same inputs and from what was last shown, so they must stay in step with that refresh. Hero
 * health comes through a callback chained onto the hero's card, which has to be put back before
 * another board is followed.
 */
#include "ui/UIPanelFight.h"

#include "board/Card.h"
#include "board/MapManager.h"
#include "combat/Pawn.h"
#include "engine/core/Format.h"
#include "engine/runtime/Engine.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "model/LocalizationUtils.h"
#include "model/UIEventDefine.h"
#include "player/EnergyManager.h"
#include "player/GameDataManager.h"
#include "player/TimeManager.h"
#include "ui/ChangeFlash.h"
#include "ui/SecondsShown.h"

namespace tarnel {

namespace {
constexpr float kPulseScale = 1.2f;
constexpr float kGlowHalfTurnSeconds = 5;
constexpr const char* kCountdownColor = "#D7D7D7";

// Null when the module is missing or holds no record yet, so callers need a single check. The
// pointer leads into the module's own data; look it up again for each use instead of keeping it.
GameUserData* Record(GameDataManager* data) {
    return data && data->gameUserData() ? &*data->gameUserData() : nullptr;
}

// Sets the range before the value. Passing through the minimum redraws the
// fill when only the range changed, which the slider alone would not do.
void ShowOnSlider(engine::Slider* slider, double value, double max) {
    if (!slider) return;
    slider->maxValue = static_cast<float>(max);
    slider->SetValueWithoutNotify(slider->minValue);
    slider->SetValueWithoutNotify(static_cast<float>(value));
}

// The text is replaced first and the flash then plays on the same node. A missing text is skipped,
// so a prefab may leave any of these fields unwired.
void SetFlashing(engine::Text* text, std::string value) {
    if (!text) return;
    text->SetText(std::move(value));
    ui::PlayChangeFlash(text->GetNode());
}
}  // namespace

// Runs once, guarded by _created. A second run would add each click listener again and start
// another pair of endless tweens.
void UIPanelFight::Create() {
    _created = true;
    if (PremiumTreasureButton) {
        PremiumTreasureButton->onClick.AddListener([this] { OpenPremiumTreasure().Forget(); });
        engine::Node* button = PremiumTreasureButton->GetNode();
        premiumTreasureActionSequence = engine::CreateSequence();
        // One pulse grows for 0.1 s, shrinks for 0.2 s and rests for 1 s, so it repeats every 1.3
        // s until paused or killed.
        premiumTreasureActionSequence->Append(engine::DoScale(button, kPulseScale, 0.1f));
        premiumTreasureActionSequence->Append(engine::DoScale(button, 1.f, 0.2f));
        premiumTreasureActionSequence->AppendInterval(1);
        premiumTreasureActionSequence->SetLoops(-1);
    }
    if (PremiumTreasureBG) {
        // Two linear halves of 5 s make a full turn in 10 s. Linear easing keeps the speed even
        // where the halves meet, and 360 degrees is the same pose as 0, so the loop closes without
        // a visible jump.
        auto turn = engine::CreateSequence();
        turn->Append(engine::DoRotate(PremiumTreasureBG, {0, 0, 180}, kGlowHalfTurnSeconds)
                         ->SetEase(engine::Ease::Linear));
        turn->Append(engine::DoRotate(PremiumTreasureBG, {0, 0, 360}, kGlowHalfTurnSeconds)
                         ->SetEase(engine::Ease::Linear));
        turn->SetLoops(-1);
        _glowTurn = turn;
    }
    if (energyAddButton) energyAddButton->onClick.AddListener([this] { OnEnergyAddClick(); });
    if (energyText)
        if (auto* button = energyText->GetNode()->GetComponent<engine::Button>())
            button->onClick.AddListener([this] { OnEnergyTextClick(); });
}

// While inactive the panel only stores the board, since OnEnable will show and subscribe to it.
// While active it must let go of the old hero's card before chaining to the new one; chaining
// twice to the same card would make the panel's callback call itself as the previous one.
void UIPanelFight::FollowBoard(std::weak_ptr<MapManager> board) {
    _board = std::move(board);
    if (!IsActiveAndEnabled()) return;
    UnsubscribeHeroHealth();
    if (const Hero* hero = BoardHero()) UpdateHealth(hero->Health(), hero->MaxHealth());
    SubscribeHeroHealth();
}

// Null once the board is gone or while it has no hero. The panel holds the board weakly and so
// never keeps it alive. The returned pointer is not owned and is meant for immediate use.
Hero* UIPanelFight::BoardHero() const {
    const auto board = _board.lock();
    return board ? board->Hero.get() : nullptr;
}

// Wiring comes first, then the current values, then the listeners. Changes made while the panel
// was hidden were not heard, so ShowRecord has to catch up on all of them.
void UIPanelFight::OnEnable() {
    if (!_created) Create();
    ShowRecord();
    Subscribe();
}

void UIPanelFight::OnDisable() {
    Unsubscribe();
}

void UIPanelFight::OnDestroy() {
    // Endless tweens would outlive their targets.
    if (premiumTreasureActionSequence) premiumTreasureActionSequence->Kill();
    if (_glowTurn) _glowTurn->Kill();
}

// Each source is checked on its own, so a missing energy module, record or hero leaves just its
// own part of the display untouched. The layer text is set nowhere else in this class: a change of
// enemy_level appears at the next activation.
void UIPanelFight::ShowRecord() {
    auto* energy = engine::ModuleRegistry::TryGetInstance<EnergyManager>();
    GameUserData* record = Record(engine::ModuleRegistry::TryGetInstance<GameDataManager>());
    if (energy) UpdateEnergy(energy->CurrentEnergy(), EnergyManager::MAX_ENERGY);
    if (record) {
        UpdateCoins(record->coins);
        UpdateDiamonds(record->diamonds);
        UpdateLevel(record->level);
        UpdateExp(record->exp, GameDataManager::GetUpLevelExp(record->level));
    }
    if (const Hero* hero = BoardHero()) UpdateHealth(hero->Health(), hero->MaxHealth());
    if (record && layerText)
        layerText->SetText(
            LocalizationUtils::GetTranslation(LayerText, record->enemy_level).value_or(""));
}

// The module pointer is stored together with the listener ids because the ids mean something only
// to the module that gave them out.
void UIPanelFight::Subscribe() {
    if ((_energy = engine::ModuleRegistry::TryGetInstance<EnergyManager>()))
        _energyId = _energy->OnEnergyChanged.AddListener(
            [this](int current, int max) { UpdateEnergy(current, max); });
    if ((_data = engine::ModuleRegistry::TryGetInstance<GameDataManager>())) {
        _coinsId = _data->OnCoinsUpdateAction.AddListener([this](int v) { UpdateCoins(v); });
        _diamondsId =
            _data->OnDiamondsUpdateAction.AddListener([this](int v) { UpdateDiamonds(v); });
        _expId = _data->OnExpUpdateAction.AddListener(
            [this](int64_t exp, int64_t maxExp) { UpdateExp(exp, maxExp); });
        _levelId = _data->OnLevelUpdateAction.AddListener([this](int v) { UpdateLevel(v); });
    }
    SubscribeHeroHealth();
}

void UIPanelFight::Unsubscribe() {
    // A module made again since then holds other listeners under the same ids.
    if (_energy && _energy == engine::ModuleRegistry::TryGetInstance<EnergyManager>())
        _energy->OnEnergyChanged.RemoveListener(_energyId);
    if (_data && _data == engine::ModuleRegistry::TryGetInstance<GameDataManager>()) {
        _data->OnCoinsUpdateAction.RemoveListener(_coinsId);
        _data->OnDiamondsUpdateAction.RemoveListener(_diamondsId);
        _data->OnExpUpdateAction.RemoveListener(_expId);
        _data->OnLevelUpdateAction.RemoveListener(_levelId);
    }
    // Cleared even when the module had changed, so that no stale pointer or id is used by a later
    // call.
    _energy = nullptr;
    _data = nullptr;
    UnsubscribeHeroHealth();
}

// The card has a single callback slot, so the panel wraps what it finds there: the earlier
// callback runs first, then the panel's own update. The lambda holds its own copy of the earlier
// callback and does not depend on _previousHealthAction staying set. With no hero or card nothing
// is stored, and unsubscribing then does nothing.
void UIPanelFight::SubscribeHeroHealth() {
    const Hero* hero = BoardHero();
    Card* card = hero ? hero->card : nullptr;
    if (!card) return;
    _heroCard = card;
    // The raw card pointer cannot tell whether the card still exists. The node handle can, and
    // UnsubscribeHeroHealth tests it before touching the card.
    _heroCardNode = card->GetNode()->Handle();
    _previousHealthAction = card->OnHealthUpdateAction;
    card->OnHealthUpdateAction = [this, previous = _previousHealthAction](
                                     OptionalDouble health, OptionalDouble maxHealth) {
        if (previous) previous(health, maxHealth);
        UpdateHealth(health, maxHealth);
    };
}

void UIPanelFight::UnsubscribeHeroHealth() {
    if (_heroCard && _heroCardNode) _heroCard->OnHealthUpdateAction = _previousHealthAction;
    _heroCard = nullptr;
    _heroCardNode = {};
    _previousHealthAction = nullptr;
}

void UIPanelFight::UpdateCoins(int amount) {
    SetFlashing(coinsText, engine::ToText(amount));
}

void UIPanelFight::UpdateDiamonds(int amount) {
    SetFlashing(diamondsText, engine::ToText(amount));
}

// Flashes only on a real change. Showing the record again on activation therefore leaves an
// unchanged level still, whereas coins and lucky stars flash each time they are set.
void UIPanelFight::UpdateLevel(int level) {
    const std::string shown = engine::ToText(level);
    if (!levelText || levelText->GetText() == shown) return;
    SetFlashing(levelText, shown);
}

void UIPanelFight::UpdateExp(int64_t exp, int64_t maxExp) {
    ShowOnSlider(expSlider, static_cast<double>(exp), static_cast<double>(maxExp));
}

// Without a health value the display keeps its last state. A missing maximum counts as 0, so
// health 35 without one reads "35/0".
void UIPanelFight::UpdateHealth(OptionalDouble health, OptionalDouble maxHealth) {
    if (!health) return;
    const double max = maxHealth.value_or(0);
    SetFlashing(healthText, engine::ToText(*health) + "/" + _maxHealthText.Of(max));
    ShowOnSlider(healthSlider, *health, max);
}

void UIPanelFight::UpdateEnergy(int current, int max) {
    SetFlashing(energyText, engine::ToText(current) + "/" + engine::ToText(max));
    // The add button is visible only while there is room: at 19 of 20 it shows, at 20 of 20 it is
    // hidden.
    if (energyAddButton) energyAddButton->GetNode()->SetActive(current < max);
}

void UIPanelFight::OpenEnergyPanelWhenShort() const {
    auto* energy = engine::ModuleRegistry::TryGetInstance<EnergyManager>();
    if (energy && energy->CurrentEnergy() < EnergyManager::MAX_ENERGY)
        UIEventDefine::ShowEnergyPanel::SendEventMessage();
}

// Without a record there is nothing to count, so no update is asked for. A record without a chest
// time needs one at once, because UpdatePremiumTreasure fills that time in. Otherwise the wake-up
// time is derived from the chest's time.
engine::Due UIPanelFight::NextUpdate() const {
    GameUserData* record = Record(engine::ModuleRegistry::TryGetInstance<GameDataManager>());
    if (!record) return engine::Due::Never();
    if (!record->premium_treasure_time) return engine::Due::Now();
    return engine::Due::AtTime(NextWholeSecond(*record->premium_treasure_time));
}

// A frame can be skipped for either of two reasons: the counter would not tick on it, so Update
// would do nothing, or the refresh it triggers would leave the display as it is.
bool UIPanelFight::CanSkipFrame(double now, long long frame, float) const {
    return !frameCount.IsTick(frame, CountdownFrames) || CanSkipRefresh(now, LookUpCountdown());
}

// The source is looked up at the first tick that asks and reused for the rest. CanSkipRefresh then
// moves the span forward to each frame's time, so later ticks need no new lookup.
int UIPanelFight::SkippableFrames(engine::FramesAhead ahead, float, int max) const {
    std::optional<CountdownSource> source;
    return frameCount.CountWhileTicksPass(ahead, CountdownFrames, max, [&](double now) {
        if (!source) source = LookUpCountdown();
        return CanSkipRefresh(now, *source);
    });
}

UIPanelFight::CountdownSource UIPanelFight::LookUpCountdown() {
    const GameUserData* record = Record(engine::ModuleRegistry::TryGetInstance<GameDataManager>());
    const TimeManager* time = TimeManager::Instance();
    CountdownSource source;
    // Running is the same condition under which UpdatePremiumTreasure gets past its early return.
    // A running source without a span means the chest time is still to be set.
    source.running = record && time;
    if (!source.running || !record->premium_treasure_time) return source;
    source.span = time->GetNowTimeSpan(*record->premium_treasure_time);
    // Taken together with the span so that SpanAt can extrapolate: a span of 899.5 read at time
    // 100 becomes 900.1 at time 100.6.
    source.time = engine::Engine::Time();
    return source;
}

// Must agree with UpdatePremiumTreasure. When not running, the refresh returns early and may be
// skipped; without a span it must run, because it writes the starting time into the record.
bool UIPanelFight::CanSkipRefresh(double now, const CountdownSource& source) const {
    if (!source.running) return true;
    if (!source.span) return false;
    // Reads the span, so it has to stay below the check for a missing one. With the ready text
    // shown, a span of 901.5 is skipped outright; if a newer chest time makes the span small
    // again, the comparison of seconds decides.
    const double span = source.SpanAt(now);
    // Once the chest is ready the display stays as it is.
    if (_shownReady && span > PremiumTreasureSeconds + 1) return true;
    return !SecondsMayChange(span, _shownSeconds, PremiumTreasureSeconds);
}

void UIPanelFight::Update(float) {
    if (frameCount.Every(CountdownFrames)) UpdatePremiumTreasure();
}

void UIPanelFight::UpdatePremiumTreasure() {
    GameUserData* record = Record(engine::ModuleRegistry::TryGetInstance<GameDataManager>());
    TimeManager* time = TimeManager::Instance();
    if (!record || !time) return;
    // On first use the chest counts as taken 480 s before the record's start time. At that start
    // 480 of the 900 s have passed and 420 s, or 7 minutes, remain.
    if (!record->premium_treasure_time)
        record->premium_treasure_time =
            time->initDataTime().AddSeconds(-PremiumTreasureFirstLeadSeconds);
    const double elapsed = time->GetNowTimeSpan(*record->premium_treasure_time);
    // Strictly greater: at exactly 900 s the countdown still shows 0, and just after that the
    // chest is ready.
    const bool ready = elapsed > PremiumTreasureSeconds;
    // Remembered on every refresh, as CanSkipRefresh compares against these two. The fraction is
    // dropped, so 480.7 s elapsed shows 900 - 480 = 420 s left.
    _shownSeconds = static_cast<long long>(elapsed);
    _shownReady = ready;
    if (ready)
        ShowReadyText();
    else
        ShowCountdown(static_cast<long long>(PremiumTreasureSeconds) -
                      static_cast<long long>(elapsed));
    UpdatePremiumTreasureButton(ready);
}

// Forgetting the shown seconds makes the next countdown write its text even if it begins at the
// number shown last.
void UIPanelFight::ShowReadyText() {
    _countdownSeconds.reset();
    if (PremiumTreasureText) PremiumTreasureText->SetText(PremiumTreasureReadyText);
}

void UIPanelFight::ShowCountdown(long long secondsLeft) {
    // The text keeps the countdown until its second changes: nothing else writes it.
    if (!PremiumTreasureText || _countdownSeconds == secondsLeft) return;
    _countdownSeconds = secondsLeft;
    PremiumTreasureText->SetText(
        LocalizationUtils::SetColor(engine::ToText(secondsLeft), kCountdownColor));
}

// Acts only when the state flips, so the repeated refreshes do not restart the pulse or toggle the
// glow.
void UIPanelFight::UpdatePremiumTreasureButton(bool isEnable) {
    if (!PremiumTreasureButton || PremiumTreasureButton->interactable == isEnable) return;
    PremiumTreasureButton->interactable = isEnable;
    if (isEnable) {
        if (premiumTreasureActionSequence) premiumTreasureActionSequence->Play();
        if (PremiumTreasureBG) PremiumTreasureBG->SetActive(true);
        return;
    }
    // The pulse may be stopped while the button is enlarged, so its scale is put back to 1;
    // otherwise it could stay swollen through the countdown.
    PremiumTreasureButton->GetNode()->SetLocalScale(1.f);
    if (premiumTreasureActionSequence) premiumTreasureActionSequence->Pause();
    if (PremiumTreasureBG) PremiumTreasureBG->SetActive(false);
}

// After the wait only local values are used, so the result can be sent even if the panel has gone
// by then. The button is not changed here; its state follows from the chest time at the next
// refresh.
engine::Task<void> UIPanelFight::OpenPremiumTreasure() {
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    if (!Record(data)) co_return;
    engine::Task<UIEventDefine::ItemList> rolling = data->GetPermiumTreasures();
    UIEventDefine::ItemList treasures = co_await rolling;
    UIEventDefine::PremiumTreasure::SendEventMessage(std::move(treasures));
}

}  // namespace tarnel
