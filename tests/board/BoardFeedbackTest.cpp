/*
 * Checks what the player sees and hears on the board: floating numbers, hit marks, slashes,
 * sounds, loot and the hero's death. The first tests call single functions or components, and
 * those on the fixture drive a whole running game. Game time moves only when a test advances
 * frames or seconds, so effects can be checked at chosen moments. Three tests run a hand-built
 * reference tween beside the real effect and compare the two exactly at every step, so a change to
 * an effect's timing or easing must be made in its reference too.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../RunningGame.h"
#include "board/AnimationManager.h"
#include "board/AudioManager.h"
#include "board/CameraScaler.h"
#include "board/EffectManager.h"
#include "board/HitMark.h"
#include "board/ScaleLoops.h"
#include "board/SoundLibrary.h"
#include "engine/core/Accessibility.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "model/CombatEventDefine.h"

namespace tarnel {
namespace {

TEST(FloatingText, ScaleGrowsWithTheRootOfTheShareOfMaximumHealth) {
    // The scale is the square root of the share, held between 0.5 and 1: 0.49 gives 0.7, 0.1 would
    // give 0.32 and is raised to 0.5, and 4 would give 2 and is cut to 1.
    const std::pair<float, float> table[] = {{0.1f, 0.5f}, {0.25f, 0.5f}, {0.49f, 0.7f},
                                             {1.f, 1.f},   {4.f, 1.f},    {0.f, 0.5f}};
    for (auto [size, scale] : table)
        EXPECT_NEAR(EffectManager::TextScale(size), scale, 1e-6) << size;
}

TEST(SoundSynthesis, ClipsLastTheirDurationAndStayInRange) {
    SoundRecipe recipe;
    recipe.duration = 0.25f;
    recipe.volume = 0.8f;
    for (auto waveform : {SoundRecipe::Waveform::Sine, SoundRecipe::Waveform::Square,
                          SoundRecipe::Waveform::Noise}) {
        recipe.waveform = waveform;
        const auto samples = Synthesize(recipe, 22050);
        // 0.25 s at 22050 samples a second is 5512.5, and the half sample is dropped.
        ASSERT_EQ(samples.size(), 5512u);
        EXPECT_TRUE(std::all_of(samples.begin(), samples.end(),
                                [](float s) { return std::abs(s) <= 0.8f; }));
        // The upper bound alone would also pass for a silent clip, so some sample must be clearly
        // loud.
        EXPECT_TRUE(std::any_of(samples.begin(), samples.end(),
                                [](float s) { return std::abs(s) > 0.3f; }));
        EXPECT_NEAR(samples.back(), 0, 0.01) << "the release ends in silence";
    }
    // Raising the pitch shortens the clip by the same factor: 1000 / 1.25 = 800 samples.
    EXPECT_EQ(ChangePitch(std::vector<float>(1000), 1.25f).size(), 800u);
}

TEST(CameraScaler, TheVisibleWidthStaysFixedUpToTheMaximumAspect) {
    engine::Node camera("Camera");
    auto* scaler = camera.AddComponent<CameraScaler>();
    scaler->SetScreenSize(1080, 1920);
    // The orthographic size is half the visible height. At an aspect of 0.5625 a width of 5 needs
    // a height of 8.89, so the size is 4.44.
    EXPECT_NEAR(scaler->OrthographicSize(), 5 / (1080.f / 1920) * 0.5f, 1e-4);
    EXPECT_NEAR(scaler->CameraWidth(), 5, 1e-4);
    scaler->SetScreenSize(1920, 1080);  // wider than the maximum aspect of 1
    // The aspect of 1.78 counts as 1 here, so the size stops at 5 / 1 / 2 = 2.5 and the real width
    // grows to about 8.9.
    EXPECT_NEAR(scaler->OrthographicSize(), 2.5f, 1e-4);
    EXPECT_GT(scaler->CameraWidth(), 5);
}

TEST(ScaleLoops, GrowAndShrinkBreathesAroundItsStartingScaleWithoutJumps) {
    testing::GameHarness game;
    engine::Node* node = engine::SceneManager::Get().Active().CreateRoot("Badge");
    // A starting scale other than 1 shows that the swing is relative: a tenth of 2 either way
    // gives 2.2 and 1.8.
    node->SetLocalScale(2);
    node->AddComponent<GrowAndShrink>();
    game.Seconds(1);
    EXPECT_NEAR(node->LocalScale().x, 2.2f, 0.02);
    game.Seconds(1);
    EXPECT_NEAR(node->LocalScale().x, 1.8f, 0.02);
    // One step into the second cycle. A loop that restarted from the starting scale would jump
    // from 1.8 back to 2 here.
    game.Seconds(1.0 / 60);
    EXPECT_NEAR(node->LocalScale().x, 1.8f, 0.02) << "the next cycle starts where the last ended";
    game.Seconds(1);
    EXPECT_NEAR(node->LocalScale().x, 2.2f, 0.02);
}

// A hit's mark on a picture is one tween; it must draw what the colour
// coming back after a wait and the punch drew, also for a second hit over the
// first, under reduced motion (where the two lengths differ), and when drawn
// late after skipped frames.
TEST(HitMark, DrawsWhatItsColourAndPunchTweensDrew) {
    for (bool reduced : {false, true}) {
        for (bool skipping : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "reduced " << reduced << " skipping " << skipping);
            testing::GameHarness game;
            engine::Accessibility::SetReducedMotion(reduced);
            engine::Scene& scene = engine::SceneManager::Get().Active();
            engine::Node* marked = scene.CreateRoot("Marked");
            engine::Node* reference = scene.CreateRoot("Reference");
            // Gives both nodes the same hit in the same step. The reference waits 0.07 s and takes
            // 0.08 s to turn white, which together match the punch's 0.15 s.
            const auto hit = [&](engine::Vec3 punch) {
                for (engine::Node* node : {marked, reference}) node->SetColor({1, 0, 0, 1});
                PlayHitMark(marked, punch);
                engine::DoColorAfter(reference, 0.07f, engine::Color::White(), 0.08f);
                engine::DoPunchPosition(reference, punch, 0.15f, 1, 1);
            };
            hit({30, -20, 0});
            for (int step = 0; step < 40; ++step) {
                // The second hit also turns both nodes red again, so the new mark has to take over
                // from the first in colour as well as in position.
                if (step == 4) hit({-25, 10, 0});
                if (skipping)
                    game.AdvanceOrSkip(3);
                else
                    game.Frames(1);
                // Compared without tolerance, so the single tween has to do the same float
                // arithmetic as the pair.
                EXPECT_EQ(marked->GetColor(), reference->GetColor()) << step;
                EXPECT_EQ(marked->LocalPosition(), reference->LocalPosition()) << step;
            }
            EXPECT_EQ(marked->GetColor(), engine::Color::White());
            // Reduced motion is a global setting and would otherwise stay on for later tests.
            engine::Accessibility::SetReducedMotion(false);
        }
    }
}

// GoogleTest builds a new fixture for each test, so every test starts with its own game, record
// and list of played sounds.
class BoardFeedbackTest : public ::testing::Test {
  protected:
    // The active children of `parent` named `name`.
    static int ActiveChildren(engine::Node* parent, const std::string& name) {
        int n = 0;
        // Looks at direct children only. An effect that went back to its pool may still hang under
        // the parent, but it is inactive and adds nothing.
        for (size_t i = 0; i < parent->ChildCount(); ++i)
            n += parent->Child(i)->Name() == name && parent->Child(i)->ActiveSelf();
        return n;
    }
    AudioManager& Audio() { return run.Module<AudioManager>(); }

    testing::RunningGame run;
};

TEST_F(BoardFeedbackTest, EveryGameSoundHasSeveralSynthesisedClips) {
    for (const char* prefix : {"chest", "bottle", "coin_pickup", "weapon_pickup", "hero_hurt"}) {
        // A sound's variants are the clips that share its prefix, so two are the least that leave
        // PlaySound a choice.
        const auto n =
            std::count_if(Audio().clips.begin(), Audio().clips.end(),
                          [&](const std::string& clip) { return clip.starts_with(prefix); });
        EXPECT_GE(n, 2) << prefix;
    }
}

TEST_F(BoardFeedbackTest, ASoundPlaysAVariantAtARandomPitchOnlyWhenSoundIsOn) {
    auto& played = run.game.audio.played;
    // A known pitch makes it visible whether the muted call changes it.
    Audio().Source()->pitch = 1;
    run.Record().sound_toggle = false;
    Audio().PlaySound("coin_pickup", true);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(Audio().Source()->pitch, 1) << "the pitch is not touched with sound off";

    run.Record().sound_toggle = true;
    // The variant and the pitch are random, so the checks hold for any draw: the prefix of each
    // clip and the range of the last pitch.
    for (int i = 0; i < 20; ++i) Audio().PlaySound("coin_pickup", true);
    ASSERT_EQ(played.size(), 20u);
    for (const auto& clip : played) EXPECT_TRUE(clip.starts_with("coin_pickup")) << clip;
    EXPECT_GE(Audio().Source()->pitch, AudioManager::kMinPitch);
    EXPECT_LE(Audio().Source()->pitch, AudioManager::kMaxPitch);
    // Without random pitch the source must return to exactly 1, not keep the value of the last
    // coin sound.
    Audio().PlaySound("chest", false);
    EXPECT_EQ(Audio().Source()->pitch, 1);

    // An unknown prefix plays nothing and logs a message: the count stays at the 20 coin sounds
    // and one chest.
    Audio().PlaySound("trumpet", true);
    EXPECT_EQ(played.size(), 21u);
    EXPECT_TRUE(run.game.Logged("no sound clip starts with trumpet"));
}

TEST_F(BoardFeedbackTest, DamageShowsAFloatingNumberThatGoesBackToItsPool) {
    Card* card = run.TheHero().card;
    run.TheHero().TakeDamage(12);
    ASSERT_EQ(ActiveChildren(card->GetNode(), EffectManager::kDamageText), 1);
    engine::Node* text = card->GetNode()->Find(EffectManager::kDamageText);
    EXPECT_EQ(text->GetComponent<engine::Text>()->GetText(), "12");
    run.game.Seconds(2);
    EXPECT_EQ(ActiveChildren(card->GetNode(), EffectManager::kDamageText), 0);
}

// The number's motion is one tween; it must draw what the sequence of its
// parts drew, bit for bit, on a fresh number and on one back from its pool,
// frame by frame and when drawn late after skipped frames.
TEST_F(BoardFeedbackTest, AFloatingNumberMovesAsTheSequenceOfItsPartsWould) {
    Card* card = run.TheHero().card;
    for (bool skipping : {false, true}) {
        for (int round = 0; round < 2; ++round) {
            // The damage differs between rounds, so a number from the pool has to take on a new
            // text and scale instead of keeping its old ones.
            const double damage = 12 + round;
            run.TheHero().TakeDamage(damage);
            engine::Node* text = card->GetNode()->Find(EffectManager::kDamageText);
            ASSERT_NE(text, nullptr);
            engine::Node* reference =
                card->GetNode()->AddChild(std::make_unique<engine::Node>("Reference"));
            // The start state is copied before any frame runs, so both nodes begin at the same
            // values and at the same time.
            reference->SetLocalPosition(text->LocalPosition());
            reference->SetLocalScale(text->LocalScale());
            reference->SetColor(text->GetColor());
            // The same share of maximum health that sizes the real number. It scales both the
            // peak, 1.5 times s, and the resting size s.
            const float s =
                EffectManager::TextScale(static_cast<float>(damage / run.TheHero().MaxHealth()));
            // Appended parts run one after another: full alpha, the scale pulse, the rise, then
            // the fade. The callback keeps the colour and changes only the alpha.
            auto seq = engine::CreateSequence();
            seq->AppendCallback([reference] {
                const engine::Color c = reference->GetColor();
                reference->SetColor({c.r, c.g, c.b, 1});
            });
            seq->Append(engine::DoScalePulse(reference, 1.5f * s, s, 0.1f, 0.2f));
            seq->Append(engine::DoLocalMoveY(reference, 50, 1.f));
            seq->Append(engine::DoFade(reference, 0, 0.1f));
            // Ends as soon as the number is inactive. The 300 steps only bound the loop, and a
            // number that never leaves fails the check after it.
            for (int step = 0; step < 300 && text->ActiveSelf(); ++step) {
                if (skipping)
                    run.game.AdvanceOrSkip(7);
                else
                    run.game.Frames(1);
                const engine::Vec3 at = text->LocalPosition(), size = text->LocalScale();
                EXPECT_EQ(size.x, reference->LocalScale().x) << step;
                EXPECT_EQ(size.y, reference->LocalScale().y) << step;
                EXPECT_EQ(at.y, reference->LocalPosition().y) << step;
                EXPECT_EQ(text->GetColor().a, reference->GetColor().a) << step;
            }
            EXPECT_FALSE(text->ActiveSelf()) << "back in its pool";
            reference->Destroy();
            run.game.Seconds(1);
        }
    }
}

TEST_F(BoardFeedbackTest, TheSlashEffectLeavesAfterItsDelay) {
    engine::Node* board = run.Map().GetNode();
    // The slash hangs under the board's node, not under a card, so it is counted there.
    run.Module<EffectManager>().PlaySlashEffect(run.Map(), run.TheHero().card->CardPosition);
    EXPECT_EQ(ActiveChildren(board, EffectManager::kSlash), 1);
    run.game.Seconds(1);
    EXPECT_EQ(ActiveChildren(board, EffectManager::kSlash), 0);
}

// The streak's opening and fade are one tween; it must draw what a scale
// tween and a delayed fade drew, frame by frame and when drawn late after
// skipped frames. (A streak just built is enabled twice, once as it is built:
// its two tweens start over the first ones. The streaks here come from the pool.)
TEST_F(BoardFeedbackTest, TheSlashOpensAndFadesAsItsTwoTweensWould) {
    engine::Node* board = run.Map().GetNode();
    // Plays out the freshly built streak, so that the loop below gets it from the pool.
    run.Module<EffectManager>().PlaySlashEffect(run.Map(), run.TheHero().card->CardPosition);
    run.game.Seconds(1);
    for (bool skipping : {false, true}) {
        for (int round = 0; round < 2; ++round) {
            run.Module<EffectManager>().PlaySlashEffect(run.Map(),
                                                        run.TheHero().card->CardPosition);
            engine::Node* slash = board->Find(EffectManager::kSlash);
            ASSERT_NE(slash, nullptr);
            engine::Node* reference = board->AddChild(std::make_unique<engine::Node>("Reference"));
            reference->SetLocalScale(slash->LocalScale());
            reference->SetColor(slash->GetColor());
            // Opening ends at 0.12 s and the fade runs from 0.25 s to 0.45 s, so the two never
            // overlap.
            engine::DoScale(reference, 1, 0.12f);
            // The fade waits the rest of the streak's 0.45 s life, in floats.
            engine::DoFade(reference, 0, 0.2f)->SetDelay(0.45f - 0.2f);
            for (int step = 0; step < 100 && slash->ActiveSelf(); ++step) {
                if (skipping)
                    run.game.AdvanceOrSkip(5);
                else
                    run.game.Frames(1);
                EXPECT_EQ(slash->LocalScale(), reference->LocalScale()) << step;
                EXPECT_EQ(slash->GetColor().a, reference->GetColor().a) << step;
            }
            EXPECT_FALSE(slash->ActiveSelf()) << "back in its pool";
            reference->Destroy();
            run.game.Seconds(1);
        }
    }
}

TEST_F(BoardFeedbackTest, TheChestShakesSoundsAndShowsItselfOpen) {
    Card* chest = run.Neighbour();
    run.Module<AnimationManager>().PlayOpenChest(run.Map(), chest);
    run.game.Seconds(1);
    EXPECT_EQ(chest->spriteLoc, "Entities_chest_open");
    // Must stop the test when nothing was played, because back() on an empty vector is undefined.
    ASSERT_FALSE(run.game.audio.played.empty());
    EXPECT_TRUE(run.game.audio.played.back().starts_with("chest"));
}

TEST_F(BoardFeedbackTest, AKillWithAutoPickTakesTheLootInTheSameTurn) {
    Card* killed = run.Neighbour();
    // Copied before the turn, as the board changes while it plays and the hero should end up on
    // this spot.
    const engine::Vec2 place = killed->MapPosition;
    const size_t owned = run.Record().inventory_items.size();
    run.Module<AnimationManager>().PlayDropLoot(run.Map(), killed, 1, ItemRarity::Legendary, true);
    run.game.Seconds(2);
    EXPECT_EQ(run.TheHero().card->MapPosition, place);
    EXPECT_EQ(run.Record().inventory_items.size(), owned + 1)
        << "a Legendary kill always drops equipment";
    // The hero's move leaves a gap that must be filled again, so the board is back to its nine
    // cards.
    EXPECT_EQ(run.Map().GetCards().size(), 9u);
}

TEST_F(BoardFeedbackTest, DeathStoresTheHealthGoesBackALayerAndEndsTheRun) {
    struct Case {
        int layer, after;
    };
    // Death costs one layer, from 4 to 3, but layer 1 is the lowest and stays 1.
    for (const Case& c : {Case{4, 3}, Case{1, 1}}) {
        bool over = false;
        // Declared after the flag its listener captures by reference, so the group is destroyed
        // before the flag.
        engine::EventGroup events;
        events.AddListener<CombatEventDefine::GameOver>(
            [&](const engine::IEventMessage&) { over = true; });
        run.Record().enemy_level = c.layer;
        // Cleared in each case, or the time stored by the first death would satisfy the check for
        // the second.
        run.Record().restart_time.reset();
        run.TheHero().SetHealth(0);
        run.Module<AnimationManager>().PlayHeroDeath(run.Map());
        run.game.Seconds(9);
        EXPECT_TRUE(over);
        EXPECT_EQ(run.Record().enemy_level, c.after);
        EXPECT_EQ(run.Record().health, 0);
        EXPECT_TRUE(run.Record().restart_time.has_value());
        for (Card* card : run.Map().GetCards()) EXPECT_EQ(card->GetNode()->LocalScale().x, 0);
    }
}

}  // namespace
}  // namespace tarnel
