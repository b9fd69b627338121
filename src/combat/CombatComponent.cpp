#include "combat/CombatComponent.h"

#include <algorithm>

#include "combat/CombatManager.h"
#include "combat/Pawn.h"
#include "combat/skills/SkillManager.h"
#include "engine/core/Log.h"

namespace tarnel {

namespace {
constexpr int32_t kBasicRules = 0;
// How far ahead the quiet frames are counted when they are asked for anew: a
// minute of frames, so one count serves the skipped runs until a timer acts.
constexpr int kQuietHorizon = 3600;

// The basic rules' listeners, in the order they are added. They hold no
// state, so they are made once and every pawn shares them.
const std::vector<std::pair<ActionPointType, std::shared_ptr<ActionListener>>>& BasicRules() {
    using P = ActionPointType;
    static const auto rules = [] {
        auto rule = [](P type, ActionFunc action, int32_t order) {
            return std::pair{
                type, std::make_shared<ActionListener>(std::move(action), kBasicRules, order)};
        };
        return std::vector{
            rule(P::OnAttack, CombatManager::OnCalculateDamageAction, -20),
            rule(P::OnAttack, CombatManager::OnAttackAction, 0),
            rule(P::OnAttack, CombatManager::OnStunAction, 10),
            rule(P::OnBeAttack, CombatManager::OnDodgeAction, -10),
            rule(P::OnBeAttack, CombatManager::OnBeAttackAction, 0),
            rule(P::OnBeKill, CombatManager::OnBeKillAction, 0),
        };
    }();
    return rules;
}

SkillData* FindSkill(int32_t id) {
    auto* skills = engine::ModuleRegistry::TryGetInstance<SkillManager>();
    SkillData* skill = skills ? skills->GetSkillData(id) : nullptr;
    if (!skill) engine::Log::Error("not found skillData:" + std::to_string(id));
    return skill;
}
}  // namespace

CombatComponent::CombatComponent(Pawn* owner) : owner(owner) {
    for (const auto& [type, listener] : BasicRules()) AddListener(type, listener);
}

CombatComponent::CombatComponent(const CombatComponent& other, Pawn* owner)
    : owner(owner),
      stats(other.stats),
      abilityStructDictionary(other.abilityStructDictionary),
      ActionPoints(other.ActionPoints),
      skillModifierList(other.skillModifierList),
      _onUpdate(GetActionPoint(ActionPointType::OnUpdate)) {}

void CombatComponent::OnUpdate(float deltaTime) {
    // Most pawns carry no interval skill, and every card asks each frame it runs.
    if (!HasUpdates()) return;
    // A frame known to be quiet only counts on the timers, as a skipped one
    // does. Before the chain: a listener acting in it may change the skills.
    if (PassQuiet(deltaTime, 1)) {
        CountQuiet(deltaTime, 1);
        return;
    }
    ActionStruct update;
    update.owner = owner;
    update.target = owner;
    update.floatValue = deltaTime;
    _onUpdate->TriggerAllActions(update, *this);
}

int CombatComponent::AskListeners(float deltaTime, int frames) {
    for (const auto& listener : _onUpdate->Listeners) {
        if (!listener->skip) return 0;
        frames = listener->skip(deltaTime, frames, GetAbilityStruct(listener->source), false);
    }
    return frames;
}

int CombatComponent::SkippableUpdates(float deltaTime, int frames) {
    if (!_onUpdate) return frames;
    if (frames <= 0) return AskListeners(deltaTime, frames);
    if (!_quiet || _quiet->dt != deltaTime || (!_quiet->exact && _quiet->frames < frames)) {
        // Each listener answers at most what it was asked, so asking further
        // and taking the smaller gives what asking for `frames` would.
        const int asked = std::max(frames, kQuietHorizon);
        const int quiet = AskListeners(deltaTime, asked);
        _quiet = QuietFrames{deltaTime, quiet, quiet < asked, {}};
        for (const auto& listener : _onUpdate->Listeners)
            _quiet->listeners.emplace_back(listener.get(), GetAbilityStruct(listener->source));
    }
    return std::min(frames, _quiet->frames);
}

void CombatComponent::SkipUpdates(float deltaTime, int frames) {
    if (!_onUpdate || frames <= 0) return;
    if (PassQuiet(deltaTime, frames)) {
        CountQuiet(deltaTime, frames);
        return;
    }
    for (const auto& listener : _onUpdate->Listeners)
        listener->skip(deltaTime, frames, GetAbilityStruct(listener->source), true);
}

void CombatComponent::CountQuiet(float deltaTime, int frames) {
    // Each listener keeps its own timer, so the order they count in does not matter.
    for (const auto& [listener, state] : _quiet->listeners)
        listener->skip(deltaTime, frames, state, true);
}

bool CombatComponent::PassQuiet(float deltaTime, int frames) {
    // A frame that was not known to be quiet may have made a listener act.
    if (_quiet && _quiet->dt == deltaTime && frames <= _quiet->frames) {
        _quiet->frames -= frames;
        return true;
    }
    _quiet.reset();
    return false;
}

std::optional<ActionStruct> CombatComponent::TriggerAllActions(ActionPointType type,
                                                               const ActionStruct& actionStruct) {
    if (type == ActionPointType::OnUpdate) _quiet.reset();
    ActionPoint* point = GetActionPoint(type);
    return point ? point->TriggerAllActions(actionStruct, *this) : actionStruct;
}

std::shared_ptr<ActionListener> CombatComponent::AddActionListener(ActionPointType type,
                                                                   ActionFunc action,
                                                                   int32_t source, int32_t order) {
    auto listener = std::make_shared<ActionListener>(std::move(action), source, order);
    AddListener(type, listener);
    return listener;
}

void CombatComponent::AddListener(ActionPointType type, std::shared_ptr<ActionListener> listener) {
    _quiet.reset();
    ActionPoint& point = ActionPoints[type];
    point.AddListener(std::move(listener));
    if (type != ActionPointType::OnUpdate) return;
    _onUpdate = &point;
    NoteUpdatesChanged();
}

void CombatComponent::RemoveListener(ActionPointType type,
                                     const std::shared_ptr<ActionListener>& listener) {
    _quiet.reset();
    if (ActionPoint* point = GetActionPoint(type)) point->RemoveListener(listener);
    if (type == ActionPointType::OnUpdate) NoteUpdatesChanged();
}

bool CombatComponent::RemoveAllListenersFromSource(ActionPointType type, int32_t source) {
    _quiet.reset();
    ActionPoint* point = GetActionPoint(type);
    const bool removed = point && point->RemoveAllListenersFromSource(source);
    if (removed && type == ActionPointType::OnUpdate) NoteUpdatesChanged();
    return removed;
}

void CombatComponent::RemoveAllListeners() {
    _quiet.reset();
    for (auto& [type, point] : ActionPoints) point.RemoveAllListeners();
    NoteUpdatesChanged();
}

void CombatComponent::NoteUpdatesChanged() const {
    if (owner) owner->NoteUpdatesChanged();
}

ActionPoint* CombatComponent::GetActionPoint(ActionPointType type) {
    auto it = ActionPoints.find(type);
    return it == ActionPoints.end() ? nullptr : &it->second;
}

AbilityStruct* CombatComponent::GetAbilityStruct(int32_t id) {
    auto it = abilityStructDictionary.find(id);
    return it == abilityStructDictionary.end() ? nullptr : &it->second;
}

void CombatComponent::AddSkillModifier(int32_t skill_id, int32_t level, int32_t source) {
    if (skill_id == 0) return;
    _quiet.reset();
    const SkillModifier grant{skill_id, level, source};
    // The grant is kept even for an unknown skill, so withdrawing its source still finds it.
    skillModifierList.push_back(grant);
    SkillData* skill = FindSkill(skill_id);
    if (!skill) return;
    AbilityStruct* state = GetAbilityStruct(skill_id);
    if (state) {
        ++state->amount;
        if (skill->isOnly) return;
    } else {
        state = &abilityStructDictionary.emplace(skill_id, skill->CreateAbilityStruct(*this))
                     .first->second;
    }
    skill->OnAttach(*this, *state, grant);
}

void CombatComponent::RemoveSkillModifier(int32_t source) {
    _quiet.reset();
    for (size_t i = skillModifierList.size(); i-- > 0;) {
        const SkillModifier grant = skillModifierList[i];
        if (grant.source != source) continue;
        AbilityStruct* state = GetAbilityStruct(grant.skill_id);
        if (!state) continue;
        SkillData* skill = FindSkill(grant.skill_id);
        if (!skill) break;
        --state->amount;
        if (state->amount < 1 || !skill->isOnly) skill->OnDetach(*this, *state, grant);
        if (state->amount < 1) abilityStructDictionary.erase(grant.skill_id);
    }
    std::erase_if(skillModifierList,
                  [source](const SkillModifier& m) { return m.source == source; });
}

}  // namespace tarnel
