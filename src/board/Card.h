#pragma once
// One card of the board: it shows one entity (the hero, an enemy, an item or
// a weapon) with its picture, name, numbers and health, and plays the card's
// own motions and hit effects.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "board/PoolEntityBehaviour.h"
#include "combat/FightOdds.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/render/Sprite.h"
#include "engine/services/AssetService.h"
#include "engine/tween/Tween.h"
#include "model/Enums.h"
#include "ui/RarityStyle.h"
#include "ui/TextCache.h"

namespace engine {
class Button;
class Image;
class Node;
class Slider;
class Text;
}  // namespace engine

namespace tarnel {

class Enemy;
class Hero;
class Item;
class MapManager;
class OddsBadge;
class Pawn;
class Weapon;

using OptionalDouble = std::optional<double>;

// What BuildCard makes for the card to show itself on, handed over with the
// card so that it need not look its nodes up by name.
struct CardParts {
    engine::Node* show = nullptr;  // all but the back; hidden on a hidden card
    engine::Image* frame = nullptr;
    engine::Node* heroBorder = nullptr;
    std::array<engine::Node*, MaxRarityNotches> rarityNotches{};
    engine::Node* rarityGem = nullptr;
    engine::Image* entity = nullptr;
    engine::Image* weapon = nullptr;
    engine::Image* heart = nullptr;
    engine::Text* health = nullptr;
    engine::Slider* healthSlider = nullptr;
    engine::Text* name = nullptr;
    engine::Text* value = nullptr;
    engine::Text* attack = nullptr;
    engine::Text* defense = nullptr;
    OddsBadge* odds = nullptr;
};

class Card : public PoolEntityBehaviour {
  public:
    // 426.66 rather than 1280/3: the board's layout was measured with it.
    static constexpr engine::Vec2 kSize{320.f, 426.66f};

    // Rests until it shows a pawn with frame work.
    explicit Card(const CardParts& parts) : _parts(parts) { SetResting(true); }

    void OnCreate() override;
    void Update(float dt) override;
    // Only a pawn whose fight rules act on frame time (interval skills) gives
    // the card frame work; it then counts that time in skipped frames.
    engine::Due NextUpdate() const override;
    bool CountsFrameTime() const override { return PawnTicks(); }
    std::optional<engine::Due> NextUpdateUnlessCounting() const override {
        if (PawnTicks()) return std::nullopt;
        return engine::Due::Never();
    }
    int SkippableFrames(engine::FramesAhead ahead, float dt, int max) const override;
    void SkipFrames(float dt, int frames) override;
    void OnDestroy() override;

    // Entities are shared: a fight's queued animations may outlive the card's hold.
    void Init(std::shared_ptr<Enemy> enemy);
    void Init(std::shared_ptr<Hero> hero);
    void Init(std::shared_ptr<Item> item);
    void Init(std::shared_ptr<Weapon> weapon);
    void ResetCard();
    void ResetActiveEntity();
    void SetLevel(int level) { Level = level; }
    void SetItemRarity(ItemRarity rarity);
    void SetDamage(OptionalDouble) {}

    void SetHide(bool hide);
    bool SetHealth(OptionalDouble health, OptionalDouble maxHealth);
    void SetEmptyHealth();
    void SetName(const std::optional<std::string>& name);
    void SetValue(OptionalDouble value);
    void SetAttack(OptionalDouble value);
    void SetDefense(OptionalDouble value);
    void SetSpriteLoc(const std::string& loc);
    void SetSprite(const engine::Sprite& sprite);
    const engine::Sprite& GetSprite() const;
    void SetWeaponSpriteLoc(const std::string& loc);
    void SetWeaponSprite(const engine::Sprite& sprite);

    ActiveEntity GetEntity() const { return _activeEntity; }
    const std::shared_ptr<Enemy>& GetEnemy() const { return _activeEnemy; }
    const std::shared_ptr<Hero>& GetHero() const { return _activeHero; }
    const std::shared_ptr<Item>& GetItem() const { return _activeItem; }
    const std::shared_ptr<Weapon>& GetWeapon() const { return _activeWeapon; }
    engine::Vec2 GetSize() const { return kSize; }

    void MoveTo(engine::Vec3 cardPos, engine::Vec2 cardMapPos, float duration);
    void FlipAnimation();
    engine::TweenPtr DestroyCard();
    void PlayEffect(const std::string& effectName, std::optional<engine::Vec3> pos = std::nullopt);

    // Board geometry (grid position: up is +y, right is +x).
    engine::Vec3 CardPosition;
    engine::Vec2 MapPosition;
    bool IsHeroCard = false;
    bool isHide = false;

    ItemRarity Rarity = ItemRarity::Common;
    std::optional<std::string> Name;
    OptionalDouble Damage, Value, Attack, Defense, Health, MaxHealth;
    int Level = 0;

    std::function<void(OptionalDouble, OptionalDouble)> OnHealthUpdateAction;
    std::string spriteLoc;

    // The entity this card holds, for panels and the dump of the board.
    Pawn* GetPawn() const;

    // The board the card is laid on: its clicks select on it, its odds are the hero's there.
    void JoinBoard(std::weak_ptr<MapManager> board) { _board = std::move(board); }

    // The hero's odds against this card's enemy, played from the pawns as
    // `key` describes them; drawn only while they still stand so.
    void ShowOdds(const FightOdds& odds, const OddsKey& key);
    void HideOdds();
    // The odds drawn now: none once the hero or the enemy changed.
    std::optional<FightOdds> ShownOdds() const;
    // What odds against this card's enemy would be played from now; none
    // without an enemy or a hero.
    std::optional<OddsKey> CurrentOddsKey() const;

  private:
    bool PawnTicks() const;
    // The card rests exactly while its pawn has no frame work: the frame then
    // passes it without a call. Its pawn tells it when that may change.
    void RestUnlessPawnTicks() { SetResting(!PawnTicks()); }
    void FollowPawn(Pawn& pawn);
    engine::Task<void> LoadSprite(std::string loc);
    engine::Task<void> LoadWeaponSprite(std::string loc);
    void ShowHealthDisplay(bool visible);
    void RefreshFrame();
    // The rarity's corner notches (and a Mythic's gem) in its colour, the marks
    // of the item slots, on enemies and dropped equipment only.
    void RefreshRarityMark();
    static void SetStatText(engine::Text* text, StatType type, OptionalDouble value);

    CardParts _parts;
    ui::CachedNumberText _maxHealthText;
    std::optional<FightOdds> _odds;
    OddsKey _oddsKey;

    ActiveEntity _activeEntity = ActiveEntity::None;
    std::shared_ptr<Enemy> _activeEnemy;
    std::shared_ptr<Hero> _activeHero;
    std::shared_ptr<Item> _activeItem;
    std::shared_ptr<Weapon> _activeWeapon;

    std::optional<engine::AssetHandle> handle;
    std::optional<engine::AssetHandle> weaponHandle;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    // Weak: a card given back to its pool may outlive its board.
    std::weak_ptr<MapManager> _board;
};

}  // namespace tarnel
