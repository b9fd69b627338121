/*
 * Loads small JSON catalogues into SpriteCatalog and checks the sprites looked up from them,
 * together with the errors logged on the way. The catalogue is one shared object that the base
 * fixture clears around each test. A load replaces the earlier entries, and a CatalogSprite that
 * was kept has to follow the change. Most tests pass the JSON as text; the last one goes through a
 * file in the content folder.
 */
#include "engine/render/SpriteCatalog.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "ServicesFixture.h"
#include "engine/core/DataFolder.h"

namespace engine {
namespace {

class SpriteCatalogTest : public ServicesTest {
  protected:
    SpriteCatalog& catalog = SpriteCatalog::Get();
};

TEST_F(SpriteCatalogTest, ReadsEachKindWithItsKeysAndDefaults) {
    // The key present decides the kind: emoji, png or shape. Glow and Hero give nothing else, so
    // they show the defaults.
    ASSERT_TRUE(catalog.LoadFromJson(R"({
        "Hero": {"emoji": "🧙"},
        "Back": {"png": "pictures/back.png", "size": [1080, 1920], "tint": "#FFFFFF80"},
        "Frame": {"shape": "roundrect", "size": [320, 427], "radius": 0.08, "border": 0.03,
                  "fill": "#102030", "fill2": "#000000", "border_color": "#FF0000"},
        "Glow": {"shape": "ellipse"},
        "Heart": {"shape": "heart"}
    })"));
    EXPECT_TRUE(errors.empty());
    // Locations come back sorted by name, not in the order of the text.
    EXPECT_EQ(catalog.Locations(),
              (std::vector<std::string>{"Back", "Frame", "Glow", "Heart", "Hero"}));

    Sprite hero = catalog.Find("Hero");
    ASSERT_TRUE(hero.def);
    EXPECT_EQ(hero.def->kind, SpriteKind::Emoji);
    EXPECT_EQ(hero.def->emoji, "🧙");
    // No size was given, so this is the default of 100 by 100.
    EXPECT_EQ(hero.Size(), (Vec2{100, 100}));
    EXPECT_EQ(hero.Location(), "Hero");
    EXPECT_EQ(hero.def->tint, Color::White());

    const SpriteDef& back = *catalog.Find("Back").def;
    EXPECT_EQ(back.kind, SpriteKind::Png);
    EXPECT_EQ(back.file, "pictures/back.png");
    EXPECT_EQ(back.size, (Vec2{1080, 1920}));
    // The fourth pair of digits is alpha: 0x80 is 128. Colours with six digits, as in Frame, leave
    // it out.
    EXPECT_EQ(back.tint, Color::Rgb(255, 255, 255, 128));

    const SpriteDef& frame = *catalog.Find("Frame").def;
    EXPECT_EQ(frame.kind, SpriteKind::Shape);
    EXPECT_EQ(frame.shape, ShapeKind::RoundRect);
    EXPECT_FLOAT_EQ(frame.radius, 0.08f);
    EXPECT_FLOAT_EQ(frame.border, 0.03f);
    EXPECT_EQ(frame.fill, Color::Rgb(0x10, 0x20, 0x30));
    EXPECT_EQ(frame.fill2, Color::Black());
    EXPECT_EQ(frame.borderColor, Color::Rgb(255, 0, 0));
    EXPECT_EQ(catalog.Find("Glow").def->shape, ShapeKind::Ellipse);
    EXPECT_EQ(catalog.Find("Heart").def->shape, ShapeKind::Heart);
    EXPECT_EQ(catalog.Find("Glow").def->fill2, Color::Clear()) << "no gradient unless asked";
}

TEST_F(SpriteCatalogTest, ABadEntryIsSkippedWithOneLineNamingIt) {
    // Each row breaks the entry in one way: not an object, no kind, two kinds, an unknown shape,
    // half a size, or a value of the wrong form.
    const char* bad[] = {
        R"("Bad": 3)",
        R"("Bad": {"size": [1, 2]})",
        R"("Bad": {"emoji": "x", "shape": "ellipse"})",
        R"("Bad": {"shape": "star"})",
        R"("Bad": {"shape": "ellipse", "size": [1]})",
        R"("Bad": {"shape": "ellipse", "radius": "big"})",
        R"("Bad": {"shape": "ellipse", "fill": "red"})",
    };
    for (const char* entry : bad) {
        SCOPED_TRACE(entry);
        // The list keeps growing through a test, so it is emptied for the count to cover this
        // entry alone.
        errors.clear();
        ASSERT_TRUE(
            catalog.LoadFromJson(std::string("{") + entry + R"(, "Good": {"emoji": "x"}})"));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("\"Bad\""), std::string::npos);
        EXPECT_FALSE(catalog.Has("Bad"));
        EXPECT_TRUE(catalog.Has("Good"));
    }
}

TEST_F(SpriteCatalogTest, AnUnknownLocationGivesNoPictureAndOneLineOnce) {
    ASSERT_TRUE(catalog.LoadFromJson(R"({"Hero": {"emoji": "x"}})"));
    EXPECT_FALSE(catalog.Find("Missing").def);
    EXPECT_FALSE(catalog.Find("Missing").def);
    EXPECT_FALSE(catalog.Find("Other").def);
    // Comparing the whole list checks both the order and that the repeated lookup added nothing.
    EXPECT_EQ(errors,
              (std::vector<std::string>{"Sprite not found : Missing", "Sprite not found : Other"}));
}

TEST_F(SpriteCatalogTest, AKeptSpriteIsLookedUpAgainOnlyInANewCatalogue) {
    ASSERT_TRUE(catalog.LoadFromJson(R"({"Coin": {"emoji": "a"}})"));
    // Both are made once and kept through three states of the catalogue; Gem has no entry yet.
    const CatalogSprite coin("Coin"), gem("Gem");
    EXPECT_EQ(coin.Get().def->emoji, "a");
    EXPECT_FALSE(gem.Get().def);
    // The failed lookup is remembered too, so asking again in the same catalogue logs no second
    // line.
    EXPECT_FALSE(gem.Get().def);
    EXPECT_EQ(errors, (std::vector<std::string>{"Sprite not found : Gem"}));

    ASSERT_TRUE(catalog.LoadFromJson(R"({"Coin": {"emoji": "b"}, "Gem": {"shape": "ellipse"}})"));
    EXPECT_EQ(coin.Get().def->emoji, "b") << "the new catalogue's picture, not the old one";
    ASSERT_TRUE(gem.Get().def) << "found once the catalogue has it";
    EXPECT_EQ(gem.Get().def->shape, ShapeKind::Ellipse);

    // Clearing counts as a change of catalogue, so the kept sprite looks again and logs its own
    // miss.
    catalog.Clear();
    EXPECT_FALSE(coin.Get().def) << "a cleared catalogue has no pictures left";
    EXPECT_EQ(errors.back(), "Sprite not found : Coin");
}

TEST_F(SpriteCatalogTest, LoadsTheContentFileAndNamesABadOne) {
    // The content folder is a global setting that the fixture does not reset, so it is remembered
    // here and put back at the end.
    const auto saved = DataFolder::ContentPath();
    const auto folder =
        std::filesystem::temp_directory_path() / ("sprites-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    DataFolder::SetContent(folder);

    EXPECT_FALSE(catalog.Load()) << "no file yet";
    std::ofstream(folder / "sprites.json") << R"({"Coin": {"emoji": "🪙"}})";
    EXPECT_TRUE(catalog.Load());
    EXPECT_TRUE(catalog.Has("Coin"));
    // Opening the stream empties the file first, so the broken text replaces the good entry and is
    // not added to it.
    std::ofstream(folder / "sprites.json") << "{ not json";
    EXPECT_FALSE(catalog.Load());
    // A failed load does not keep the pictures of the one before.
    EXPECT_FALSE(catalog.Has("Coin"));

    // One line for the absent file and one for the broken one; the good load between them logs
    // none.
    ASSERT_EQ(errors.size(), 2u);
    for (const std::string& line : errors) EXPECT_NE(line.find("sprites.json"), std::string::npos);
    DataFolder::SetContent(saved);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
