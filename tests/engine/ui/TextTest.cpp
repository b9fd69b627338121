/*
 * Draws Text components into a recording renderer and checks the colours, sizes, bold flags and
 * sprites that arrive there, and when the text is laid out again. The fixture resets the scene and
 * builds a 400 by 100 label under a root node; a test then changes the label, calls RenderScene
 * and reads the renderer's lists. The inline sprite belongs to the Text class rather than to one
 * label, so it is cleared before and after each test to keep it from leaking into the next.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>

#include "RecordingRenderer.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

class TextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneManager::Get().Reset();
        Text::SetInlineSprite({});
        root = SceneManager::Get().Active().CreateRoot("Canvas");
        node = root->CreateChild("Label");
        node->SetSize({400, 100});
        text = node->AddComponent<Text>();
    }
    void TearDown() override {
        Text::SetInlineSprite({});
        SceneManager::Get().Reset();
    }

    testing::RecordingRenderer renderer;
    Node* root = nullptr;
    Node* node = nullptr;
    Text* text = nullptr;
};

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

TEST_F(TextTest, MultipliesNodeRunAndGroupColours) {
    node->SetColor({1, 0.5f, 1, 0.8f});
    root->SetGroupAlpha(0.5f);
    text->SetText("<color=#FF000080>红</color><b>字</b>");
    RenderScene(renderer);
    ASSERT_EQ(renderer.texts.size(), 2u);
    // Alpha is the product of node 0.8, group 0.5 and tag 128/255, about 0.2; the tag's red zeroes
    // the node's green and blue.
    ExpectColor(renderer.texts[0].color, {1, 0, 0, 0.8f * 0.5f * 128 / 255.f});
    ExpectColor(renderer.texts[1].color, {1, 0.5f, 1, 0.4f});
    EXPECT_FALSE(renderer.texts[0].bold);
    EXPECT_TRUE(renderer.texts[1].bold);
    // Neither a size tag nor fontSize was set, so this pins the default font size.
    EXPECT_FLOAT_EQ(renderer.texts[0].size, 36);
}

TEST_F(TextTest, PlainTextShowsTagsAsWritten) {
    text->richText = false;
    text->SetText("<b>x</b>");
    RenderScene(renderer);
    ASSERT_EQ(renderer.texts.size(), 1u);
    EXPECT_EQ(renderer.texts[0].text, "<b>x</b>");
    EXPECT_FALSE(renderer.texts[0].bold);
}

TEST_F(TextTest, DrawsTheInlineSpriteOnlyWhenOneIsSet) {
    text->SetText("100<sprite=0>");
    RenderScene(renderer);
    EXPECT_TRUE(renderer.sprites.empty());

    auto def = std::make_shared<SpriteDef>();
    def->location = "Coin";
    // Set after the text: the next pass must pick the sprite up without another SetText.
    Text::SetInlineSprite(Sprite{def});
    RenderScene(renderer);
    ASSERT_EQ(renderer.sprites.size(), 1u);
    EXPECT_EQ(renderer.sprites[0].sprite->Location(), "Coin");
    EXPECT_FLOAT_EQ(renderer.sprites[0].rect.w, 36);
    EXPECT_FLOAT_EQ(renderer.sprites[0].rect.h, 36);
}

TEST_F(TextTest, LaysOutAgainOnlyWhenSomethingChanges) {
    text->SetText("一二三");
    // A reference, so later reads see the live count of glyph measurements.
    auto& calls = renderer.metrics.advanceCalls;
    RenderScene(renderer);
    int afterFirst = calls;
    EXPECT_GT(afterFirst, 0);
    RenderScene(renderer);
    // Colour does not affect where glyphs go, so it must not cause new measuring.
    node->SetColor({1, 0, 0, 1});
    RenderScene(renderer);
    EXPECT_EQ(calls, afterFirst);

    // The changes pile up on one label, and each is compared with the count taken just before it.
    const std::function<void()> changes[] = {
        [&] { text->SetText("四五六"); },
        [&] { text->fontSize = 20; },
        [&] {
            node->SetSize({200, 100});
        },
        [&] { text->alignment = TextAlignment::MiddleCenter; },
    };
    for (const auto& change : changes) {
        int before = calls;
        change();
        RenderScene(renderer);
        EXPECT_GT(calls, before);
    }
}

TEST_F(TextTest, TextWithoutRectSitsAroundThePivotAndDoesNotWrap) {
    Node* free = root->CreateChild("Free");
    auto* label = free->AddComponent<Text>(std::string(40, 'a'));
    label->alignment = TextAlignment::MiddleCenter;
    const TextLayout& layout = label->Layout(renderer.metrics);
    // The node was given no size; wrapping to a zero width would break the 40 letters into many
    // lines.
    EXPECT_EQ(layout.lineCount, 1);
    EXPECT_FLOAT_EQ(layout.runs[0].origin.x, -layout.size.x / 2);
}

}  // namespace
}  // namespace engine
