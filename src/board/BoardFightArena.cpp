/*
 * Turns what a fight decides into what the player sees and hears. Announce shows an outcome on the
 * actor's card, passes it to the running story, then handles what reaches past the card: a stat
 * bonus, loot or the hero's death. Schedule puts turns and lunges on the board as sequences whose
 * callbacks call CombatManager, so combat advances at the pace of the animation. The modules for
 * effects, sound and animation are looked up at each use, and the fight goes on without those that
 * are absent.
 */
#include "board/BoardFightArena.h"

#include "board/AnimationManager.h"
#include "board/AudioManager.h"
#include "board/Card.h"
#include "board/EffectManager.h"
#include "board/MapManager.h"
#include "combat/CombatManager.h"
#include "combat/Pawn.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "model/CombatEventDefine.h"
#include "model/LocalizationUtils.h"
#include "player/GameDataManager.h"
#include "player/RunStoryManager.h"

namespace tarnel {

namespace {
// Multiplies the strike's forward vector: a unit vector moves the card 60 world units, a zero one
// leaves it in place.
constexpr float kLunge = 60;

// The kind is checked before the pointer is taken, because a card given another entity still holds
// its former enemy.
Pawn* EnemyOn(const Card* card) {
    return card && card->GetEntity() == ActiveEntity::Enemy ? card->GetEnemy().get() : nullptr;
}

EffectManager* Effects() {
    return EffectManager::Running();
}

AnimationManager* Animation() {
    return engine::ModuleRegistry::TryGetInstance<AnimationManager>();
}

void ShowHit(MapManager& board, Card& card) {
    if (EffectManager* effects = Effects()) effects->PlaySlashEffect(board, card.CardPosition);
    if (auto* audio = engine::ModuleRegistry::TryGetInstance<AudioManager>())
        audio->PlaySound("hero_hurt", true);
    // A blow uncovers an enemy that was placed hidden.
    card.SetHide(false);
}

// Whatever is not Damage is shown as a heal, so pass just those two kinds, with an actor set.
void ShowAmount(const FightOutcome& outcome, Card& card) {
    EffectManager* effects = Effects();
    if (!effects) return;
    const std::string text = engine::ToText(outcome.amount);
    // The text grows with the share of full health: 30 out of 120 gives 0.25.
    const auto size = static_cast<float>(outcome.amount / outcome.actor->MaxHealth());
    if (outcome.kind == FightOutcomeKind::Damage)
        effects->PlayDamageText(text, card.GetNode(), card.CardPosition, size);
    else
        effects->PlayHealText(text, card.GetNode(), card.CardPosition, size);
}

void ShowGrowth(const FightOutcome& outcome, Card& card) {
    if (EffectManager* effects = Effects())
        effects->PlayNormalText(LocalizationUtils::GetStatTypeDisplayName(outcome.stat) + "+" +
                                    engine::ToText(outcome.amount),
                                card.GetNode(), card.CardPosition, 0.2f);
}

void DropLoot(MapManager& board, const FightOutcome& outcome) {
    // The cast is unchecked: a Loot outcome must carry an enemy as its actor.
    auto& enemy = static_cast<Enemy&>(*outcome.actor);
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    const bool autoPick = data && data->gameUserData() && data->gameUserData()->auto_pick;
    // Loot from a skill's kill is passed as not picked automatically, whatever the player's
    // setting.
    if (AnimationManager* animation = Animation())
        animation->PlayDropLoot(board, enemy.card, enemy.Level, enemy.Rarity,
                                autoPick && !outcome.bySkill);
    // The fight does not wait for the record to take in the death.
    if (data) data->OnEnemyDead(std::static_pointer_cast<Enemy>(enemy.shared_from_this())).Forget();
}

// An enemy must be owned by a shared pointer, or shared_from_this throws; a hero need not be.
void ShowAnew(Pawn& pawn, Card& card) {
    if (auto* enemy = dynamic_cast<Enemy*>(&pawn)) {
        card.Init(std::static_pointer_cast<Enemy>(enemy->shared_from_this()));
        return;
    }
    card.SetHealth(pawn.Health(), pawn.MaxHealth());
    // A hero made on the stack (a test's) has no owner to share.
    if (auto hero = std::dynamic_pointer_cast<Hero>(pawn.weak_from_this().lock())) card.Init(hero);
}

// What a card shows of an outcome; a pawn standing on no card shows nothing.
void ShowOnCard(MapManager& board, const FightOutcome& outcome, Card& card) {
    switch (outcome.kind) {
        case FightOutcomeKind::Health:
            // Leaving out the maximum keeps the one the card already has.
            card.SetHealth(outcome.amount, std::nullopt);
            break;
        case FightOutcomeKind::Hit:
            ShowHit(board, card);
            break;
        case FightOutcomeKind::Damage:
            card.PlayEffect("OnHit", outcome.hasAt ? std::optional(outcome.at) : std::nullopt);
            ShowAmount(outcome, card);
            break;
        case FightOutcomeKind::Heal:
            ShowAmount(outcome, card);
            break;
        case FightOutcomeKind::Stun:
            card.PlayEffect("OnStun", outcome.at);
            break;
        case FightOutcomeKind::Dodge:
            card.PlayEffect("OnDodge", outcome.at);
            break;
        case FightOutcomeKind::SkillEffect:
            ShowGrowth(outcome, card);
            break;
        case FightOutcomeKind::Refresh:
            ShowAnew(*outcome.actor, card);
            break;
        case FightOutcomeKind::Weapon:
            // No location means no weapon picture, so the old one is cleared at once and nothing
            // is loaded.
            if (outcome.actor->weaponSpriteLoc.empty())
                card.SetWeaponSprite(engine::Sprite{});
            else
                card.SetWeaponSpriteLoc(outcome.actor->weaponSpriteLoc);
            break;
        default:
            break;
    }
}
}  // namespace

void BoardFightArena::AddAttribute(StatType statType, double value) {
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    if (!data || !data->gameUserData()) return;
    // The stat's enum value is the index; at() throws if the record has no slot for it.
    data->gameUserData()->add_attrbutes.at(static_cast<size_t>(statType)) += value;
    // The bonus belongs to the record: let the periodic save write it.
    data->SaveGameUserData(false).Forget();
    // The record is changed first, so the hero is told once the new bonus is in it.
    if (_map.Hero) _map.Hero->UpdateAddAttribute();
}

BoardFightArena::BoardFightArena(MapManager& map)
    : FightArena(engine::Random::Global()), _map(map) {}

double BoardFightArena::Now() const {
    return engine::Engine::Time();
}

void BoardFightArena::Announce(const FightOutcome& outcome) {
    // An outcome without an actor or a card skips this step but still reaches the story and the
    // switch below.
    if (Card* card = outcome.actor ? outcome.actor->card : nullptr)
        ShowOnCard(_map, outcome, *card);
    if (RunStoryManager* story = RunStoryManager::Running()) story->Hear(outcome);
    switch (outcome.kind) {
        case FightOutcomeKind::SkillEffect:
            AddAttribute(outcome.stat, outcome.amount);
            break;
        case FightOutcomeKind::Loot:
            DropLoot(_map, outcome);
            break;
        case FightOutcomeKind::HeroDeath:
            if (AnimationManager* animation = Animation()) animation->PlayHeroDeath(_map);
            CombatEventDefine::PlayerDead::SendEventMessage();
            break;
        default:
            break;
    }
}

void BoardFightArena::Schedule(FightBeat beat) {
    switch (beat.kind) {
        case FightBeat::Kind::Pause:
            // Without an animation module the pause is dropped, not replaced by another wait.
            if (AnimationManager* animation = Animation())
                animation->PlayInterval(_map, beat.seconds);
            break;
        case FightBeat::Kind::Turn: {
            if (!beat.strike.owner->card) return;
            // The turn has no tween of its own; as a sequence it waits behind the animations
            // already queued, so a pawn does not act before the last blow has been shown.
            auto seq = engine::CreateSequence();
            // The scene may be gone by the time the step plays.
            seq->AppendCallback([board = _map.Handle(), strike = beat.strike] {
                if (!board.expired()) CombatManager::TakeTurn(strike);
            });
            _map.PlayAnimation(seq);
            break;
        }
        case FightBeat::Kind::Lunge:
            PlayLunge(beat.strike);
            break;
    }
}

void BoardFightArena::PlayLunge(const Strike& strike) {
    Card* card = strike.owner->card;
    if (!card) return;
    // Rest is the card's assigned place and not the node's present one, so a lunge that starts
    // during a move still ends in the right cell. With rest x 0 and forward (1, 0, 0) the card
    // goes to 60 and back to 0.
    const engine::Vec3 rest = card->CardPosition;
    engine::Node* node = card->GetNode();
    auto blow = engine::CreateSequence();
    blow->Append(engine::DoMove(node, rest + strike.forward * kLunge, FightBeat::kLungeOut));
    // The blow lands at the far end of the lunge, and AfterBlow waits until the card is back.
    blow->AppendCallback([strike] { CombatManager::Blow(strike); });
    blow->Append(engine::DoMove(node, rest, FightBeat::kLungeBack));
    blow->AppendCallback([strike] { CombatManager::AfterBlow(strike); });
    _map.PlayAnimation(blow);
}

// Gives a unit vector, or zero when either pawn has no card or both stand in one place, where
// dividing by the length would fail. From (0, -80) to (350, -80) it is (1, 0, 0).
engine::Vec3 BoardFightArena::Direction(const Pawn& from, const Pawn& to) const {
    if (!from.card || !to.card) return {};
    const engine::Vec3 d = to.card->CardPosition - from.card->CardPosition;
    const float length = d.Magnitude();
    return length <= 0.00001f ? engine::Vec3{} : d * (1 / length);
}

// Null when the struck pawn has no card, no card lies behind it, or that card holds something
// other than an enemy.
Pawn* BoardFightArena::EnemyBehind(const Pawn& struck, engine::Vec3 forward) const {
    return struck.card ? EnemyOn(_map.GetBehindCard(struck.card, forward)) : nullptr;
}

// The pointers are borrowed from the cards and hold no ownership, so use the list before the board
// changes. Health is not checked here.
std::vector<Pawn*> BoardFightArena::Enemies() const {
    std::vector<Pawn*> enemies;
    for (Card* card : _map.GetCards())
        if (Pawn* enemy = EnemyOn(card)) enemies.push_back(enemy);
    return enemies;
}

}  // namespace tarnel
