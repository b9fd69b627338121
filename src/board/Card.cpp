/*
 * Shows the entity standing in one board cell and keeps the picture in step with it. An Init
 * overload sets the active kind and copies the entity's values into the card's fields and widgets,
 * and ResetCard empties them again. The card asks for frames just while its pawn's combat
 * component has updates, and the pawn reports when that changes. Picture loads and tweens finish
 * late, so they hold _alive weakly and stop once OnDestroy has dropped it. Widgets in _parts may
 * be absent and are checked before use.
 */
#include "board/Card.h"

#include <algorithm>
#include <array>
#include <vector>

#include "board/HitMark.h"
#include "board/MapManager.h"
#include "board/MovementManager.h"
#include "board/OddsBadge.h"
#include "combat/Pawn.h"
#include "engine/core/Accessibility.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "model/LocalizationUtils.h"
#include "player/ItemManager.h"
#include "ui/RarityStyle.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
const engine::Color kFlashYellow{1.f, 235.f / 255.f, 4.f / 255.f, 1.f};

// The small label above a stat's number, the same on every card.
const std::string& StatLabel(StatType type) {
    static ui::TextPerValue<StatType> labels([](StatType t) {
        return LocalizationUtils::SetSize(LocalizationUtils::GetStatTypeDisplayName(t), 20) + "\n";
    });
    return labels(type);
}

// Mythic must stay the last rarity, or those after it fall outside the tables sized by this count.
constexpr size_t kRarityCount = static_cast<size_t>(ItemRarity::Mythic) + 1;

// A card's frame follows the rarity of every entity it is given: each
// rarity's is looked up once (one outside the enumeration every time).
engine::Sprite FrameSprite(ItemRarity rarity) {
    const auto location = [](ItemRarity r) { return "Card/Frame_" + EnumName(r); };
    static const auto frames = [&location] {
        std::vector<engine::CatalogSprite> made;
        for (size_t r = 0; r < kRarityCount; ++r)
            made.emplace_back(location(static_cast<ItemRarity>(r)));
        return made;
    }();
    const auto index = static_cast<size_t>(rarity);
    // A value outside the enumeration, even a negative one, which becomes a huge index, goes to
    // the direct lookup below.
    if (index < frames.size()) return frames[index].Get();
    return engine::SpriteCatalog::Get().Find(location(rarity));
}

// The name plate's text, a name in its rarity's colour.
const std::string& PlateText(const std::string& name, ItemRarity rarity) {
    static ui::TextPerNameAndValue<ItemRarity, kRarityCount> texts(
        [](const std::string& n, ItemRarity r) {
            return LocalizationUtils::SetColor(n, ItemManager::RarityColor(r));
        });
    return texts(name, rarity);
}

// A missing number gives an empty text, not a zero.
std::string NumberText(const OptionalDouble& v) {
    return v ? engine::ToText(*v) : std::string();
}

// Whole percents, but never a sure win or a sure loss that is not one.
int WinPercent(const FightOdds& odds) {
    const int percent = static_cast<int>(engine::RoundHalfEven(odds.winChance * 100));
    // A chance of 0.996 rounds to 100 and is shown as 99; 0.004 rounds to 0 and is shown as 1.
    // Exact 0 and 1 pass unchanged.
    if (odds.winChance > 0 && odds.winChance < 1) return std::clamp(percent, 1, 99);
    return percent;
}

// Judges the rounded percent, so colour and number agree: 0.696 is written as 70 and coloured as
// 70.
engine::Color WinColor(int percent) {
    if (percent >= 70) return ui::kGain;
    if (percent >= 40) return ui::kGold;
    return engine::Color::Rgb(255, 110, 100);
}

std::string OddsText(const FightOdds& odds) {
    const int percent = WinPercent(odds);
    return "胜率 " + LocalizationUtils::SetColor(std::to_string(percent) + "%", WinColor(percent)) +
           "  余血 " + engine::ToText(engine::RoundHalfEven(odds.healthLeft));
}
}  // namespace

void Card::OnCreate() {
    if (auto* button = GetNode()->GetComponent<engine::Button>())
        button->onClick.AddListener([this] {
            // A click just leaves a note of the card on the board; nothing is acted on here.
            if (const auto board = _board.lock()) board->cardTouched = this;
        });
    // The badge asks again through ShownOdds, so outdated odds drop out without a call to
    // HideOdds.
    if (_parts.odds) _parts.odds->shows = [this] { return ShownOdds().has_value(); };
    RefreshFrame();
}

void Card::OnDestroy() {
    // Expires the weak copies held by pawn callbacks, loads and tweens, which then leave this card
    // alone.
    _alive.reset();
    if (handle) handle->Release();
    if (weaponHandle) weaponHandle->Release();
}

void Card::Update(float dt) {
    if (Pawn* pawn = GetPawn(); pawn && pawn->combatComponent) pawn->combatComponent->OnUpdate(dt);
}

bool Card::PawnTicks() const {
    Pawn* pawn = GetPawn();
    return pawn && pawn->combatComponent && pawn->combatComponent->HasUpdates();
}

engine::Due Card::NextUpdate() const {
    // A card at rest gets no frames until RestUnlessPawnTicks is called, so whatever changes the
    // pawn or its updates must call it.
    return PawnTicks() ? engine::Due::Now() : engine::Due::Never();
}

int Card::SkippableFrames(engine::FramesAhead, float dt, int max) const {
    Pawn* pawn = GetPawn();
    // With no pawn to tick, nothing limits the skip; otherwise the combat component says how many
    // frames can pass unseen.
    return pawn && pawn->combatComponent ? pawn->combatComponent->SkippableUpdates(dt, max) : max;
}

void Card::SkipFrames(float dt, int frames) {
    if (Pawn* pawn = GetPawn(); pawn && pawn->combatComponent)
        pawn->combatComponent->SkipUpdates(dt, frames);
}

// A pawn has one such callback, so it reports to the card that followed it last. A pawn the card
// has since left may still call, and the card then judges by what it holds now.
void Card::FollowPawn(Pawn& pawn) {
    // The pawn may outlive the card (queued fight steps hold it).
    pawn.onUpdatesChanged = [this, alive = std::weak_ptr<int>(_alive)] {
        if (!alive.expired()) RestUnlessPawnTicks();
    };
    RestUnlessPawnTicks();
}

Pawn* Card::GetPawn() const {
    // The kind decides, not the pointers: Init does not clear those of the entity before.
    if (_activeEntity == ActiveEntity::Enemy) return _activeEnemy.get();
    if (_activeEntity == ActiveEntity::Hero) return _activeHero.get();
    return nullptr;
}

void Card::Init(std::shared_ptr<Enemy> enemy) {
    // Odds worked out for the former enemy must not show on the new one.
    HideOdds();
    // The kind and pointer are set before FollowPawn and RefreshFrame, which both read them.
    _activeEntity = ActiveEntity::Enemy;
    _activeEnemy = std::move(enemy);
    Enemy& e = *_activeEnemy;
    FollowPawn(e);
    SetHide(e.IsHide);
    // Rarity comes before the frame and the name, since both take their look from it.
    Rarity = e.Rarity;
    Level = e.Level;
    RefreshFrame();
    SetHealth(e.Health(), e.MaxHealth());
    SetName(e.Name);
    SetAttack(e.Attack());
    SetDefense(e.Defense());
    SetSpriteLoc(e.spriteLoc);
}

void Card::Init(std::shared_ptr<Hero> hero) {
    _activeEntity = ActiveEntity::Hero;
    _activeHero = std::move(hero);
    Hero& h = *_activeHero;
    FollowPawn(h);
    Rarity = h.Rarity;
    Level = h.Level;
    RefreshFrame();
    SetHealth(h.Health(), h.MaxHealth());
    SetAttack(h.Attack());
    SetDefense(h.Defense());
    SetName(h.Name);
    SetSpriteLoc(h.spriteLoc);
    // The border stays on until ResetCard turns it off.
    if (_parts.heroBorder) _parts.heroBorder->SetActive(true);
}

void Card::Init(std::shared_ptr<Item> item) {
    _activeEntity = ActiveEntity::Item;
    // The kind is already Item, so GetPawn finds no pawn and the card can rest.
    RestUnlessPawnTicks();
    _activeItem = std::move(item);
    Item& i = *_activeItem;
    Rarity = i.Rarity;
    Level = i.Level;
    RefreshFrame();
    SetName(i.Name);
    SetSpriteLoc(i.spriteLoc);
    SetValue(std::nullopt);
    SetAttack(std::nullopt);
    SetDefense(std::nullopt);
    // An item has no health, so the numbers, heart and slider of a former pawn are hidden.
    SetEmptyHealth();
}

void Card::Init(std::shared_ptr<Weapon> weapon) {
    // The weapon is read here, before the move below leaves the parameter null.
    SetName(weapon->Name);
    SetSpriteLoc(weapon->spriteLoc);
    SetValue(weapon->Damage);
    _activeEntity = ActiveEntity::Weapon;
    RestUnlessPawnTicks();
    _activeWeapon = std::move(weapon);
    // Rarity and frame stay as they were; just the mark is redrawn, as for an entity without
    // rarity.
    RefreshRarityMark();
}

void Card::ResetCard() {
    Rarity = ItemRarity::Common;
    RefreshFrame();
    SetEmptyHealth();
    SetName(std::nullopt);
    SetSprite(engine::Sprite{});
    SetValue(std::nullopt);
    SetAttack(std::nullopt);
    SetDefense(std::nullopt);
    ResetActiveEntity();
    if (_parts.heroBorder) _parts.heroBorder->SetActive(false);
    if (handle) handle->Release();
    handle.reset();
    if (weaponHandle) weaponHandle->Release();
    weaponHandle.reset();
}

void Card::ResetActiveEntity() {
    HideOdds();
    _activeEntity = ActiveEntity::None;
    _activeEnemy.reset();
    // Letting go of the pointers does not end a pawn that a queued fight step still holds.
    _activeHero.reset();
    _activeItem.reset();
    _activeWeapon.reset();
    RestUnlessPawnTicks();
    RefreshRarityMark();
}

void Card::SetItemRarity(ItemRarity rarity) {
    Rarity = rarity;
    RefreshFrame();
}

void Card::RefreshFrame() {
    if (!_parts.frame) return;
    _parts.frame->sprite = FrameSprite(Rarity);
    RefreshRarityMark();
}

void Card::RefreshRarityMark() {
    // Coins, chests and potions have no rarity worth a mark; dropped equipment does.
    const bool loot =
        _activeEntity == ActiveEntity::Item && _activeItem && !_activeItem->StringValue.empty();
    const bool shown = _activeEntity == ActiveEntity::Enemy || loot;
    // An empty rarity asks for the unmarked style, which heroes and weapons get too.
    const RarityStyle& style = GetRarityStyle(shown ? std::optional(Rarity) : std::nullopt);
    for (size_t i = 0; i < _parts.rarityNotches.size(); ++i) {
        if (engine::Node* notch = _parts.rarityNotches[i]) {
            // Two notches in the style light slots 0 and 1 and turn off the rest.
            notch->SetActive(static_cast<int>(i) < style.notches);
            notch->SetColor(style.frame);
        }
    }
    if (_parts.rarityGem) _parts.rarityGem->SetActive(style.gem);
}

void Card::SetHide(bool hide) {
    isHide = hide;
    if (_parts.show) _parts.show->SetActive(!hide);
}

bool Card::SetHealth(OptionalDouble health, OptionalDouble maxHealth) {
    if (health == Health && !maxHealth) return false;
    if (maxHealth == MaxHealth) return false;
    if (maxHealth) MaxHealth = maxHealth;
    if (MaxHealth) {
        Health = health;
        if (_parts.health)
            _parts.health->SetText(NumberText(Health) + "/" + _maxHealthText.Of(*MaxHealth));
        if (_parts.healthSlider)
            _parts.healthSlider->SetValue(health ? static_cast<float>(*health / *MaxHealth) : 0.f);
        ShowHealthDisplay(true);
    } else {
        Health.reset();
        if (_parts.health) _parts.health->SetText("");
        ShowHealthDisplay(false);
    }
    // Called after the fields and widgets have changed, so a listener that reads the card finds
    // the new values.
    if (OnHealthUpdateAction) OnHealthUpdateAction(Health, MaxHealth);
    if (_parts.health) {
        engine::Node* text = _parts.health->GetNode();
        engine::DoColorScalePulse(text, kFlashYellow, engine::Color::White(),
                                  engine::Accessibility::PulseScale(1.5f), 1.0f, 0.1f, 0.1f);
    }
    return true;
}

void Card::ShowHealthDisplay(bool visible) {
    if (_parts.health) _parts.health->GetNode()->SetActive(visible);
    if (_parts.heart) _parts.heart->GetNode()->SetActive(visible);
    if (_parts.healthSlider) _parts.healthSlider->GetNode()->SetActive(visible);
}

// Clears without the pulse and the callback that end SetHealth. Emptying MaxHealth also makes the
// next pawn's maximum count as new there.
void Card::SetEmptyHealth() {
    Health.reset();
    MaxHealth.reset();
    if (_parts.health) _parts.health->SetText("");
    ShowHealthDisplay(false);
}

void Card::SetName(const std::optional<std::string>& name) {
    // Keeps the untranslated name, which game code compares, as for "Chest". The plate shows the
    // translation, and stays empty if there is none.
    Name = name;
    if (!_parts.name) return;
    auto translated = name ? LocalizationUtils::GetTranslation(*name) : std::nullopt;
    _parts.name->SetText(translated ? PlateText(*translated, Rarity) : "");
}

void Card::SetStatText(engine::Text* text, StatType type, OptionalDouble value) {
    if (!text) return;
    // A defense of 0 leaves the label blank, though the card's field still holds the 0.
    if (value && *value > 0) {
        text->SetText(StatLabel(type) + engine::ToText(*value));
    } else {
        text->SetText("");
    }
}

void Card::SetAttack(OptionalDouble value) {
    Attack = value;
    SetStatText(_parts.attack, StatType::Attack, value);
}

void Card::SetDefense(OptionalDouble value) {
    Defense = value;
    SetStatText(_parts.defense, StatType::Defense, value);
}

void Card::SetValue(OptionalDouble value) {
    Value = value;
    // Unlike attack and defense, a value of 0 is written out.
    if (_parts.value) _parts.value->SetText(NumberText(value));
}

void Card::SetSprite(const engine::Sprite& sprite) {
    if (!_parts.entity) return;
    _parts.entity->sprite = sprite;
    // The node takes the sprite's own size; an empty sprite shrinks it to nothing.
    _parts.entity->GetNode()->SetSize(sprite.def ? sprite.Size() : engine::Vec2{0, 0});
}

const engine::Sprite& Card::GetSprite() const {
    // Gives callers something lasting to refer to when the card has no picture widget.
    static const engine::Sprite none;
    return _parts.entity ? _parts.entity->sprite : none;
}

void Card::SetSpriteLoc(const std::string& loc) {
    if (loc == spriteLoc) return;
    spriteLoc = loc;
    LoadSprite(loc).Forget();
}

engine::Task<void> Card::LoadSprite(std::string loc) {
    // Taken before the wait, because afterwards the card itself may be gone.
    std::weak_ptr<int> alive = _alive;
    if (handle) handle->Release();
    handle = engine::AssetService::Get().LoadAssetAsync(loc);
    co_await *handle;
    // The order matters: handle is a member, so it may be read just after the card is known to be
    // alive. An empty one means ResetCard dropped the load.
    if (alive.expired() || !handle) co_return;
    SetSprite(handle->GetSprite());
    handle->Release();
    handle.reset();
}

void Card::SetWeaponSpriteLoc(const std::string& loc) {
    LoadWeaponSprite(loc).Forget();
}

engine::Task<void> Card::LoadWeaponSprite(std::string loc) {
    std::weak_ptr<int> alive = _alive;
    // The weapon has a handle of its own, so loading it does not release the entity's picture.
    if (weaponHandle) weaponHandle->Release();
    weaponHandle = engine::AssetService::Get().LoadAssetAsync(loc);
    co_await *weaponHandle;
    if (alive.expired() || !weaponHandle) co_return;
    SetWeaponSprite(weaponHandle->GetSprite());
    weaponHandle->Release();
    weaponHandle.reset();
}

void Card::SetWeaponSprite(const engine::Sprite& sprite) {
    if (_parts.weapon) _parts.weapon->sprite = sprite;
}

void Card::MoveTo(engine::Vec3 cardPos, engine::Vec2 cardMapPos, float duration) {
    // The logical place changes at once while the node glides after it, so code reading
    // CardPosition during the move gets the destination.
    CardPosition = cardPos;
    MapPosition = cardMapPos;
    engine::DoMove(GetNode(), cardPos, duration * engine::Accessibility::MotionScale());
}

void Card::FlipAnimation() {
    auto seq = engine::CreateSequence();
    // Half a turn and back, 0.4 seconds in all.
    seq->Append(engine::DoRotate(GetNode(), {0, 180, 0}, 0.2f));
    seq->Append(engine::DoRotate(GetNode(), {0, 0, 0}, 0.2f));
}

engine::TweenPtr Card::DestroyCard() {
    auto tween = engine::DoScale(GetNode(), 0.1f, 0.2f);
    std::weak_ptr<int> alive = _alive;
    tween->OnComplete([this, alive] {
        // Checked before any member is read, as the card may have been destroyed while shrinking.
        if (alive.expired()) return;
        auto* movement = engine::ModuleRegistry::TryGetInstance<MovementManager>();
        // A card with no _handle goes to the movement manager; one that has it, or finds no
        // manager, restores itself.
        if (!_handle && movement)
            movement->AdoptCard(*this);
        else
            Restore();
    });
    return tween;
}

void Card::PlayEffect(const std::string& effectName, std::optional<engine::Vec3> pos) {
    // The test spares building the string when tracing is off.
    if (engine::Log::Tracing()) engine::Log::Trace("PlayEffect:" + effectName);
    if (!_parts.entity) return;
    engine::Node* picture = _parts.entity->GetNode();
    // A position of (0.1, 0, 0) becomes a punch of 50 along x; without one the punch is zero.
    const engine::Vec3 punch = pos ? *pos * 500.f : engine::Vec3{};
    if (effectName == "Shake") {
        engine::DoShakePosition(picture, 0.5f, 0.1f, 20, 90, true);
    } else if (effectName == "OnHit") {
        picture->SetColor({1, 0, 0, 1});
        PlayHitMark(picture, punch);
    } else if (effectName == "OnDodge") {
        engine::DoPunchPosition(picture, punch, 0.15f, 1, 1);
    } else if (effectName == "OnStun") {
        picture->SetColor({1, 0, 0, 1});
        // Red for 0.1 seconds, yellow for the next 0.4, then white again. The callbacks hold the
        // picture's handle, since the node may be gone by then.
        auto seq = engine::CreateSequence();
        seq->AppendInterval(0.1f);
        seq->AppendCallback([h = picture->Handle()] {
            if (h) h->SetColor(kFlashYellow);
        });
        seq->AppendInterval(0.4f);
        seq->AppendCallback([h = picture->Handle()] {
            if (h) h->SetColor(engine::Color::White());
        });
    }
}

void Card::ShowOdds(const FightOdds& odds, const OddsKey& key) {
    _odds = odds;
    // The key records what the odds were worked out for, so ShownOdds can tell when they no longer
    // apply.
    _oddsKey = key;
    if (_parts.odds) _parts.odds->SetText(OddsText(odds));
}

void Card::HideOdds() {
    _odds.reset();
    if (_parts.odds) _parts.odds->SetText("");
}

std::optional<FightOdds> Card::ShownOdds() const {
    // Odds with an outdated key are withheld but not erased; they show again if the key matches
    // once more.
    if (!_odds || CurrentOddsKey() != _oddsKey) return std::nullopt;
    return _odds;
}

std::optional<OddsKey> Card::CurrentOddsKey() const {
    const auto map = _board.lock();
    // Without an enemy, a living board and its hero there is no pair to compare, and the missing
    // key hides the odds.
    if (_activeEntity != ActiveEntity::Enemy || !_activeEnemy || !map || !map->Hero)
        return std::nullopt;
    return OddsKey::Of(*map->Hero, *_activeEnemy);
}

}  // namespace tarnel
