#pragma once
// The in-run display at the top of the fight page: level, experience,
// health, coins, lucky stars, energy, the layer, and the premium chest with
// its 15-minute countdown. It follows the record, the energy module and the
// hero's card only while it is active. The prefab builds it inactive and
// wires it first, so its first activation is also its creation.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "engine/runtime/TickCounter.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "ui/TextCache.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace tarnel {

class Card;
class EnergyManager;
class GameDataManager;
class GameUserData;
class Hero;
class MapManager;
class TimeManager;

class UIPanelFight final : public engine::Component {
  public:
    using OptionalDouble = std::optional<double>;

    static constexpr double PremiumTreasureSeconds = 900;
    // A new player's first chest is ready 7 minutes after the start.
    static constexpr double PremiumTreasureFirstLeadSeconds = 8 * 60;
    static constexpr int CountdownFrames = 5;
    static constexpr const char* PremiumTreasureReadyText = "极品宝箱";
    static constexpr const char* LayerText = "第{0}层";

    // The board whose hero the panel shows; its window hands it over.
    void FollowBoard(std::weak_ptr<MapManager> board);

    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;
    engine::Due NextUpdate() const override;
    bool CountsFrameTime() const override { return true; }
    bool CanSkipFrame(double now, long long frame, float dt) const override;
    // Skipped frames change nothing the countdown reads, so each is asked in
    // turn, with the record and the clock looked up once for all of them.
    int SkippableFrames(engine::FramesAhead ahead, float dt, int max) const override;
    void OnDestroy() override;

    void UpdateCoins(int amount);
    void UpdateDiamonds(int amount);
    void UpdateLevel(int level);
    void UpdateExp(int64_t exp, int64_t maxExp);
    void UpdateHealth(OptionalDouble health, OptionalDouble maxHealth);
    void UpdateEnergy(int current, int max);
    void UpdatePremiumTreasureButton(bool isEnable);
    // Both open the energy popup while energy is below its regeneration ceiling.
    void OnEnergyAddClick() { OpenEnergyPanelWhenShort(); }
    void OnEnergyTextClick() { OpenEnergyPanelWhenShort(); }

    engine::Text* levelText = nullptr;
    engine::Slider* expSlider = nullptr;
    engine::Slider* healthSlider = nullptr;
    engine::Text* healthText = nullptr;
    engine::Text* coinsText = nullptr;
    engine::Text* diamondsText = nullptr;
    engine::Text* layerText = nullptr;
    engine::Button* PremiumTreasureButton = nullptr;
    engine::Text* PremiumTreasureText = nullptr;
    engine::Node* PremiumTreasureBG = nullptr;
    engine::SequencePtr premiumTreasureActionSequence;
    engine::Text* energyText = nullptr;
    engine::Button* energyAddButton = nullptr;  // optional
    engine::TickCounter frameCount;
    long long _shownSeconds = -1;  // whole seconds since the chest was taken, as last shown
    bool _shownReady = false;

  private:
    void Create();
    void ShowRecord();
    void Subscribe();
    void Unsubscribe();
    Hero* BoardHero() const;
    void SubscribeHeroHealth();
    void UnsubscribeHeroHealth();
    // What a countdown refresh reads, looked up once per question: the span
    // since the chest was taken at the clock's `time` (none when not running
    // or not yet taken).
    struct CountdownSource {
        bool running = false;
        std::optional<double> span;
        double time = 0;
        // The span at the frame time `now`, as the refresh would find it.
        double SpanAt(double now) const { return *span + (now - time); }
    };
    static CountdownSource LookUpCountdown();
    bool CanSkipRefresh(double now, const CountdownSource& source) const;
    void UpdatePremiumTreasure();
    void ShowReadyText();
    // The countdown's text, formatted again only when its second changes.
    void ShowCountdown(long long secondsLeft);
    void OpenEnergyPanelWhenShort() const;
    engine::Task<void> OpenPremiumTreasure();

    bool _created = false;
    ui::CachedNumberText _maxHealthText;
    // The seconds the countdown's text shows; none while it shows anything else.
    std::optional<long long> _countdownSeconds;
    std::weak_ptr<MapManager> _board;
    engine::TweenPtr _glowTurn;
    // Listener ids, and the modules they were added to.
    EnergyManager* _energy = nullptr;
    GameDataManager* _data = nullptr;
    unsigned _energyId = 0, _coinsId = 0, _diamondsId = 0, _expId = 0, _levelId = 0;
    // The card keeps one health callback: the panel chains its own after the
    // one it found and puts that one back when it stops listening.
    Card* _heroCard = nullptr;
    engine::NodeHandle _heroCardNode;
    std::function<void(OptionalDouble, OptionalDouble)> _previousHealthAction;
};

}  // namespace tarnel
