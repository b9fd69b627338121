#include "combat/CombatManager.h"

#include "board/AnimationManager.h"
#include "board/AudioManager.h"
#include "board/Card.h"
#include "board/EffectManager.h"
#include "board/MapManager.h"
#include "combat/Pawn.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "flow/CombatEventDefine.h"
#include "player/GameDataManager.h"

namespace tarnel {

namespace {
constexpr float kStunPause = 0.6666f;
constexpr float kStrikeBackPause = 0.3f;
constexpr float kLunge = 60;
constexpr float kLungeOut = 0.07f;
constexpr float kLungeBack = 0.08f;
constexpr int32_t kStunSource = 0;

int Draw(int n) {
    return engine::Random::Global().Range(0, n);
}

engine::Vec3 Direction(const Pawn& from, const Pawn& to) {
    if (!from.card || !to.card) return {};
    const engine::Vec3 d = to.card->CardPosition - from.card->CardPosition;
    const float length = d.Magnitude();
    return length <= 0.00001f ? engine::Vec3{} : d * (1 / length);
}

// A stunned pawn loses its strikes of this exchange and wakes up after a pause.
void LoseStunnedTurn(Pawn& pawn) {
    if (!pawn.IsStun()) return;
    pawn.attackCount = 0;
    pawn.GetStat(StatType::IsStun).RemoveAllModifiersFromSource(kStunSource);
    if (auto* animation = engine::ModuleRegistry::TryGetInstance<AnimationManager>())
        animation->PlayInterval(kStunPause);
}

ActionStruct Record(ActionType type, Pawn& owner, Pawn& target, double value, engine::Vec3 forward,
                    bool flag) {
    ActionStruct a;
    a.actionType = type;
    a.owner = &owner;
    a.target = &target;
    a.value = value;
    a.vector3 = forward;
    a.boolValue = flag;
    return a;
}

void Strike(const CombatManager::PawnPtr& owner, const CombatManager::PawnPtr& target,
            engine::Vec3 forward) {
    owner->combatComponent->TriggerAllActions(
        ActionPointType::OnAttack,
        Record(ActionType::Damage, *owner, *target, 0, forward, owner->isFirstHand));
}

// What follows a blow: another strike, the other's strike back, a new
// exchange, or the kill.
void AfterStrike(const CombatManager::PawnPtr& owner, const CombatManager::PawnPtr& target,
                 engine::Vec3 forward) {
    const bool ownerAlive = owner->IsAlive();
    const bool targetAlive = target->IsAlive();
    if (ownerAlive && targetAlive) {
        if (owner->attackCount > 0) {
            if (owner->IsStun()) {
                engine::Log::Info("owner.IsStun");
                CombatManager::PlayAttackTarget(target, owner);
            } else {
                CombatManager::PlayCheckAttackTarget(owner, target, forward);
            }
        } else if (target->attackCount > 0) {
            if (target->IsStun()) {
                engine::Log::Info("target.IsStun");
                CombatManager::PlayAttackTarget(owner, target);
            } else {
                if (auto* animation = engine::ModuleRegistry::TryGetInstance<AnimationManager>())
                    animation->PlayInterval(kStrikeBackPause);
                CombatManager::PlayCheckAttackTarget(target, owner, forward * -1);
            }
        } else {
            if (auto* animation = engine::ModuleRegistry::TryGetInstance<AnimationManager>())
                animation->PlayInterval(kStrikeBackPause);
            CombatManager::PlayAttackTarget(target, owner);
        }
    } else if (targetAlive) {
        CombatManager::NotifyKill(*target, *owner, forward, false);
    } else {
        CombatManager::NotifyKill(*owner, *target, forward, false);
    }
}
}  // namespace

void CombatManager::PlayBattleEntities(const std::shared_ptr<Hero>& hero,
                                       const std::shared_ptr<Enemy>& enemy) {
    if (!hero || !enemy) return;
    Card* card = enemy->card;
    if (card && card->Name == "Chest") {
        if (auto* animation = engine::ModuleRegistry::TryGetInstance<AnimationManager>()) {
            animation->PlayOpenChest(card);
            animation->PlayDropLoot(card, enemy->Level, enemy->Rarity, true);
        }
        return;
    }
    PlayAttackTarget(hero, enemy);
}

void CombatManager::PlayAttackTarget(const PawnPtr& first, const PawnPtr& second) {
    const engine::Vec3 dir = Direction(*first, *second);
    first->attackCount = GetAttackCount(first->DoubleHit());
    second->attackCount = GetAttackCount(second->DoubleHit());
    LoseStunnedTurn(*first);
    LoseStunnedTurn(*second);
    engine::Log::Trace("attackCount:" + std::to_string(first->attackCount) + "," +
                       std::to_string(second->attackCount));
    const bool firstIsFaster = first->AttackSpeed() >= second->AttackSpeed();
    const PawnPtr& preferred = firstIsFaster ? first : second;
    const PawnPtr& other = firstIsFaster ? second : first;
    const PawnPtr* opener = preferred->attackCount > 0 ? &preferred
                            : other->attackCount > 0   ? &other
                                                       : nullptr;
    if (!opener) return;
    const PawnPtr& struck = *opener == first ? second : first;
    (*opener)->isFirstHand = true;
    struck->isFirstHand = false;
    PlayCheckAttackTarget(*opener, struck, *opener == first ? dir : dir * -1);
}

void CombatManager::PlayCheckAttackTarget(const PawnPtr& owner, const PawnPtr& target,
                                          engine::Vec3 attackForward) {
    MapManager* map = MapManager::Instance;
    if (!map || !owner->card) return;
    const engine::Vec3 rest = owner->card->CardPosition;
    auto seq = engine::CreateSequence();
    // The board is looked up again when the step plays: the scene may be gone by then.
    seq->AppendCallback([owner, target, attackForward, rest] {
        MapManager* map = MapManager::Instance;
        if (!map || !owner->IsAlive() || owner->attackCount <= 0) return;
        --owner->attackCount;
        engine::Node* node = owner->card->GetNode();
        auto blow = engine::CreateSequence();
        blow->Append(engine::DoMove(node, rest + attackForward * kLunge, kLungeOut));
        blow->AppendCallback(
            [owner, target, attackForward] { Strike(owner, target, attackForward); });
        blow->Append(engine::DoMove(node, rest, kLungeBack));
        blow->AppendCallback(
            [owner, target, attackForward] { AfterStrike(owner, target, attackForward); });
        map->PlayAnimation(blow);
    });
    map->PlayAnimation(seq);
}

void CombatManager::NotifyKill(Pawn& killer, Pawn& killed, engine::Vec3 forward, bool bySkill) {
    if (killed.isDeathNotified) return;
    killed.isDeathNotified = true;
    CombatEventDefine::Kill::SendEventMessage(killer, killed, bySkill);
    killer.combatComponent->TriggerAllActions(
        ActionPointType::OnKill, Record(ActionType::Normal, killer, killed, 0, forward, bySkill));
    killed.combatComponent->TriggerAllActions(
        ActionPointType::OnBeKill, Record(ActionType::Normal, killed, killer, 0, forward, bySkill));
}

std::optional<ActionStruct> CombatManager::OnCalculateDamageAction(ActionStruct a, AbilityStruct*) {
    Pawn& striker = *a.owner;
    if (!striker.IsAlive()) return std::nullopt;
    const bool crit = GetDivisionPercentTrue(striker.Crit(), 100, 1000);
    CombatEventDefine::CriticalRoll::SendEventMessage(crit);
    const double attack = striker.Attack();
    const double defense = a.target->Defense();
    const double multiplier = crit ? striker.CirtDamage() / 100 + 1.5 : 1;
    // No attack and no defense is no damage rather than 0 / 0.
    a.value = attack + defense > 0 ? attack / (attack + defense) * attack * multiplier : 0;
    return a;
}

std::optional<ActionStruct> CombatManager::OnAttackAction(ActionStruct a, AbilityStruct*) {
    if (!a.owner->IsAlive()) return std::nullopt;
    Pawn& struck = *a.target;
    // The struck pawn's record carries whether it did not open the exchange.
    struck.combatComponent->TriggerAllActions(
        ActionPointType::OnBeAttack,
        Record(ActionType::Damage, struck, *a.owner, a.value, a.vector3, !struck.isFirstHand));
    return a;
}

std::optional<ActionStruct> CombatManager::OnStunAction(ActionStruct a, AbilityStruct*) {
    if (!a.owner->IsAlive()) return std::nullopt;
    const double p = a.owner->StunPercent();
    const int r = Draw(1000);
    engine::Log::Trace("StunPercent:" + engine::ToText(p));
    Pawn& struck = *a.target;
    if (p / 100 * 1000 > r && struck.IsAlive()) {
        struck.GetStat(StatType::IsStun).AddModifier(1, kStunSource, StatModType::Flat);
        if (struck.card) struck.card->PlayEffect("OnStun", a.vector3 * 0.2f);
    }
    return a;
}

std::optional<ActionStruct> CombatManager::OnDodgeAction(ActionStruct a, AbilityStruct*) {
    Pawn& struck = *a.owner;
    if (!struck.IsAlive()) return std::nullopt;
    if (GetDivisionPercentTrue(struck.Dodge(), 100, 1000)) {
        if (struck.card) struck.card->PlayEffect("OnDodge", a.vector3 * 0.2f);
        return std::nullopt;
    }
    return a;
}

std::optional<ActionStruct> CombatManager::OnBeAttackAction(ActionStruct a, AbilityStruct*) {
    if (a.value <= 0) return a;
    Pawn& struck = *a.owner;
    if (struck.card) {
        if (auto* effects = engine::ModuleRegistry::TryGetInstance<EffectManager>())
            effects->PlaySlashEffect(struck.card->CardPosition);
        if (auto* audio = engine::ModuleRegistry::TryGetInstance<AudioManager>())
            audio->PlaySound("hero_hurt", true);
        struck.card->SetHide(false);
    }
    CombatEventDefine::Damage::SendEventMessage(*a.target, struck, a.value, false);
    struck.TakeDamage(a.value, a.vector3 * 0.15f);
    return a;
}

std::optional<ActionStruct> CombatManager::OnBeKillAction(ActionStruct a, AbilityStruct*) {
    if (auto* enemy = dynamic_cast<Enemy*>(a.owner)) {
        engine::Log::Trace("EnemyDead");
        auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
        const bool autoPick = data && data->gameUserData() && data->gameUserData()->auto_pick;
        if (auto* animation = engine::ModuleRegistry::TryGetInstance<AnimationManager>())
            animation->PlayDropLoot(enemy->card, enemy->Level, enemy->Rarity,
                                    autoPick && !a.boolValue);
        if (data)
            data->OnEnemyDead(std::static_pointer_cast<Enemy>(enemy->shared_from_this())).Forget();
    } else if (dynamic_cast<Hero*>(a.owner)) {
        if (auto* animation = engine::ModuleRegistry::TryGetInstance<AnimationManager>())
            animation->PlayHeroDeath();
        CombatEventDefine::PlayerDead::SendEventMessage();
    }
    return a;
}

double CombatManager::GetPercent(double amount, double percent, int precision) {
    return amount / percent * precision;
}

bool CombatManager::GetPercentTrue(double amount, double percent, int precision) {
    return GetPercent(amount, percent, precision) > Draw(precision);
}

double CombatManager::GetDivisionPercent(double amount, double percent, int precision) {
    return (1 - percent / (amount + percent)) * precision;
}

bool CombatManager::GetDivisionPercentTrue(double amount, double percent, int precision) {
    return GetDivisionPercent(amount, percent, precision) > Draw(precision);
}

int CombatManager::GetAttackCount(double doubleHit) {
    return Draw(100) < doubleHit ? 2 : 1;
}

}  // namespace tarnel
