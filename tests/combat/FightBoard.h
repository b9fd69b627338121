/*
 * Sets up a playable board for fight tests and drives it frame by frame. The constructor starts
 * the modules and loads the scene; a test then gives both pawns their stats, starts a fight and
 * lets PlayOut advance the frames. Calling SetHero and SetEnemy again readies the same board for
 * another fight.
 */
#pragma once
// A board scene with the fight's modules, a hero on the centre card and an
// enemy on the card above it.
#include <memory>
#include <vector>

#include "../GameHarness.h"
#include "board/AnimationManager.h"
#include "board/Card.h"
#include "board/MapManager.h"
#include "board/MovementManager.h"
#include "combat/CombatManager.h"
#include "combat/Pawn.h"
#include "combat/skills/SkillManager.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/ModuleRegistry.h"

namespace tarnel::testing {

struct PawnStats {
    // Tests fill this by position, so the field order matters: {100, 10, 0, 5} means health 100,
    // attack 10, defense 0 and speed 5.
    double health = 100, attack = 10, defense = 0, attackSpeed = 0;
};

class FightBoard {
  public:
    FightBoard() {
        engine::ModuleRegistry::Initialize();
        engine::SceneManager::Get().LoadScene("Card_Main");
        engine::ModuleRegistry::CreateModule<MovementManager>();
        engine::ModuleRegistry::CreateModule<AnimationManager>();
        combat = engine::ModuleRegistry::CreateModule<CombatManager>();
        engine::ModuleRegistry::CreateModule<SkillManager>();
        map = MapManager::Shown();
        for (Card* card : map->GetCards()) {
            card->GetNode()->SetActive(true);
            card->CardPosition = card->GetNode()->WorldPosition();
            if (!card->IsHeroCard) card->ResetCard();
        }
        hero = std::make_shared<Hero>();
        map->Hero = hero;
        enemy = std::make_shared<Enemy>();
        game.Frames(1);
    }

    void SetHero(PawnStats s) {
        Card* card = Centre();
        // Health is passed twice, so the hero starts at its maximum; a test that wants less calls
        // SetHealth afterwards.
        hero->Init(ItemRarity::Common, 1, s.health, s.health, s.attack, s.defense, s.attackSpeed,
                   "勇者", "Hero/Knight", "", "", card);
        card->Init(hero);
    }
    void SetEnemy(PawnStats s) {
        Card* card = map->GetCardAtPoint(Centre()->MapPosition + engine::Vec2{0, 1});
        enemy->Init(ItemRarity::Common, s.health, s.attack, s.defense, s.attackSpeed, 1, "史莱姆",
                    "Enemy/Slime", card, false);
        card->Init(enemy);
    }
    // Each skill at level 1 from a slot of its own, as equipment grants them.
    void GiveHeroSkills(const std::vector<int32_t>& skills) {
        int32_t slot = 0;
        for (int32_t skill : skills) hero->combatComponent->AddSkillModifier(skill, 1, slot++);
    }
    Card* Centre() const {
        for (Card* card : map->GetCards())
            if (card->IsHeroCard) return card;
        return nullptr;
    }
    // Plays the queue out, at most `seconds` of frames.
    void PlayOut(double seconds = 60) {
        // Stops early once the board is neither busy nor has anything queued. The cap counts 60
        // frames a second, so 0.5 allows 30, and it also ends fights that nobody can win.
        for (int i = 0; i < seconds * 60 && (map->IsBusy() || map->QueuedAnimations() > 0); ++i)
            game.Frames(1);
    }

    // Declared first, so it is built before the constructor body starts the modules and destroyed
    // after the pawns below.
    GameHarness game;
    MapManager* map = nullptr;
    CombatManager* combat = nullptr;
    std::shared_ptr<Hero> hero;
    std::shared_ptr<Enemy> enemy;
};

}  // namespace tarnel::testing
