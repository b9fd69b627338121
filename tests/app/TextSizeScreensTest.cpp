/*
 * Opens one screen for each test parameter, or puts a fight's odds on the board, and compares
 * every shown text's layout with the box of its node. The fixture walks the active scene graph and
 * hands each text to the test, which lays it out at 100 % and again at 125 and 150 %. The text
 * size is global state read during layout, so the order of setting and measuring decides what is
 * compared. An offscreen renderer supplies the font metrics.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../RunningGame.h"
#include "app/ScreenOpener.h"
#include "board/CardOdds.h"
#include "engine/core/Accessibility.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/SdlSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace tarnel {
namespace {

// Every shown text of the screens, measured with the real fonts at 100 % and
// at a larger size: none that fits its box at 100 % may leave it larger.
class TextSizeScreens : public ::testing::TestWithParam<const char*> {
  protected:
    // The test ends with the size at its last percentage, and both settings are static, so they
    // would carry over into the next test.
    void TearDown() override {
        engine::Accessibility::SetTextSizePercent(100);
        CardOdds::SetPlayed(false);
    }

    // An enemy next to the hero, with its odds on the card.
    void ShowOddsOnTheBoard() {
        CardOdds::SetPlayed(true);
        Card* card = run.Neighbour();
        auto enemy = std::make_shared<Enemy>();
        enemy->Init(ItemRarity::Epic, 1, 1, 0, 0, 30, "鼠怪", "Enemy/Rat", card, false);
        card->Init(enemy);
        auto& odds = *run.Map().GetNode()->GetComponent<CardOdds>();
        run.game.Frames(1);
        odds.Settle();
        ASSERT_TRUE(card->ShownOdds());
    }

    static void ForEachShownText(const std::function<void(engine::Text&)>& visit) {
        // The lambda is held in a named std::function because it calls itself. An inactive node
        // ends the walk for its whole subtree.
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (!node->ActiveSelf() || node->IsDestroyed()) return;
            if (auto* text = node->GetComponent<engine::Text>(); text && !text->GetText().empty())
                visit(*text);
            for (size_t i = 0; i < node->ChildCount(); ++i) walk(node->Child(i));
        };
        engine::SceneManager::Get().ForEachRoot(walk);
    }
    // Measures at whatever text size is set at that moment. The half unit of slack absorbs
    // rounding: a box 100 wide accepts a text of 100.5.
    static bool Fits(engine::Text& text, engine::FontMetrics& metrics) {
        const engine::Vec2 size = text.Layout(metrics).size, box = text.GetNode()->Size();
        return size.x <= box.x + 0.5f && size.y <= box.y + 0.5f;
    }
    static std::string PathOf(const engine::Node* node) {
        std::string path = node->Name();
        for (const engine::Node* p = node->Parent(); p; p = p->Parent())
            path = p->Name() + "/" + path;
        return path;
    }

    testing::RunningGame run;
};

TEST_P(TextSizeScreens, NoTextLeavesItsBoxAtALargerSize) {
    engine::SdlSystem sdl({});
    auto offscreen = engine::SdlRenderer::CreateOffscreen();
    ASSERT_TRUE(offscreen);
    engine::FontMetrics& metrics = offscreen->Metrics();
    if (std::string(GetParam()) == "board")
        ShowOddsOnTheBoard();
    else
        OpenScreen(GetParam());
    run.game.Seconds(1.5);

    for (int percent : {125, 150}) {
        SCOPED_TRACE(percent);
        int texts = 0, grown = 0;
        ForEachShownText([&](engine::Text& text) {
            if (!text.GetNode()->HasRect()) return;
            // The fit at 100 % must be taken before the size is raised. A text that already
            // overflows there is counted but not held to its box.
            engine::Accessibility::SetTextSizePercent(100);
            const bool fitted = Fits(text, metrics);
            engine::Accessibility::SetTextSizePercent(percent);
            ++texts;
            // Adds one for each text whose layout scale passes 1.05. Without this count, a setting
            // that did nothing would pass every fit check.
            grown += text.Layout(metrics).scale > 1.05f;
            if (fitted) {
                EXPECT_TRUE(Fits(text, metrics))
                    << PathOf(text.GetNode()) << ": " << text.GetText();
            }
        });
        EXPECT_GT(texts, 0);
        EXPECT_GT(grown, 0) << "the setting enlarges nothing";
    }
}

// Each name is both the argument of OpenScreen and the suffix of the test's name, so it must be
// unique and alphanumeric. Only "board" takes the other branch.
INSTANTIATE_TEST_SUITE_P(Screens, TextSizeScreens,
                         ::testing::Values("board", "tips", "confirm", "energy", "offline", "death",
                                           "settings", "buildings", "lucky", "strengthen",
                                           "upgrade", "inventory", "iteminfo", "choose", "premium",
                                           "runs"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tarnel
