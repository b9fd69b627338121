/*
 * Tests the automatic player and the rules it checks the board against. Some tests break a rule or
 * arrange a board by hand and ask Autoplay directly; others run the real binary with --autoplay
 * and read its closing line or log. In between, tests drive an Autoplay object inside a running
 * game: BeforeFrame looks at the screen and acts, then one frame lets the game respond, until it
 * is done or a frame limit is reached. Presses are counted by name, which lets a test tell how the
 * player got on and not just that it did.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../RunningGame.h"
#include "ProgramRun.h"
#include "app/Autoplay.h"
#include "engine/core/DataFolder.h"
#include "engine/scene/SceneManager.h"
#include "model/UIEventDefine.h"
#include "player/EnergyManager.h"
#include "player/ItemManager.h"
#include "ui/UIEnergyPanel.h"

namespace tarnel {
namespace {

class InvariantTest : public ::testing::Test {
  protected:
    // The second argument is the number of cards the board should have. No value back means that
    // every checked rule held.
    std::optional<std::string> Check() { return Autoplay::CheckInvariants(run.Map(), 9); }

    testing::RunningGame run;
};

TEST_F(InvariantTest, AFreshBoardKeepsEveryRule) {
    EXPECT_EQ(Check(), std::nullopt);
}

// Each breakage is undone before the next one, so the message found belongs to the rule just
// broken.
TEST_F(InvariantTest, EachBrokenRuleIsNamed) {
    Card* hero = run.TheHero().card;
    Card* other = run.Neighbour();
    const engine::Vec2 place = other->MapPosition;
    other->MapPosition = hero->MapPosition;
    EXPECT_NE(Check().value_or("").find("two cards share"), std::string::npos);
    other->MapPosition = place;

    // No item has this uid, so the slot points at nothing.
    run.Record().equipment_slots[3] = "lost-uid";
    EXPECT_NE(Check().value_or("").find("lost-uid"), std::string::npos);
    run.Record().equipment_slots[3].clear();

    // Two items of one group, one in the bag and one still on offer, stand for a choice that was
    // made without clearing the rest.
    auto picked = run.Data().CreateNewItem(4000);
    auto left = run.Data().CreateNewItem(4000);
    picked->group = left->group = "chest";
    run.Record().inventory_items.push_back(picked);
    run.Record().drop_items.push_back(left);
    EXPECT_NE(Check().value_or("").find("after its group was picked"), std::string::npos);
    // Removing the offered item is enough; the picked one may stay in the bag.
    run.Record().drop_items.pop_back();

    run.Record().coins = -1;
    EXPECT_NE(Check().value_or("").find("coins are negative"), std::string::npos);
    run.Record().coins = 0;
    // The board itself is sound here. Only the expected count is wrong, 10 against its 9 cards.
    EXPECT_NE(Autoplay::CheckInvariants(run.Map(), 10).value_or("").find("9 cards instead of 10"),
              std::string::npos);
}

TEST_F(InvariantTest, ThePolicyTakesTheMineFirstThenTheWeakestNeighbour) {
    const engine::Vec2 at = run.TheHero().card->MapPosition;
    auto& map = run.Map();
    Card* up = map.GetCardAtPoint(at + engine::Vec2{0, 1});
    Card* down = map.GetCardAtPoint(at + engine::Vec2{0, -1});
    Card* left = map.GetCardAtPoint(at + engine::Vec2{-1, 0});
    Card* right = map.GetCardAtPoint(at + engine::Vec2{1, 0});
    // Only health differs between the enemies, so nothing else can decide the choice.
    auto enemy = [](Card* card, double health) {
        auto e = std::make_shared<Enemy>();
        e->Init(ItemRarity::Common, health, 10, 10, 100, 1, "敌人", "", card, false);
        card->Init(e);
    };
    enemy(up, 300);
    enemy(down, 120);
    enemy(left, 200);
    enemy(right, 500);
    // Healths are 300 up, 120 down, 200 left and 500 right, so the lowest is down.
    EXPECT_EQ(Autoplay::ChooseNeighbour(map), down);
    auto mine = std::make_shared<Item>();
    mine->Init(ItemRarity::Common, 1, 0, "下层入口", "Mine", "", right);
    // The mine replaces the enemy with 500 health, the last one the player would have picked, so
    // its being chosen shows that a mine goes before any comparison of health.
    right->Init(mine);
    EXPECT_EQ(Autoplay::ChooseNeighbour(map), right);
}

// The program's own soak in `folder`: its closing line.
std::string RunSoak(const std::string& folder, int turns) {
    // The order of the redirections matters: standard error goes to the pipe first, then standard
    // output is thrown away, so grep sees only the error stream. The exit status would be grep's,
    // which is why just the text is returned.
    return RunCommand(std::string(TARNEL_BINARY) + " --headless --seed 11 --data-dir " + folder +
                      " --autoplay " + std::to_string(turns) + " 2>&1 >/dev/null | grep autoplay")
        .out;
}

// The program plays by itself and checks the board after every turn.
TEST(Soak, AutoplayKeepsEveryRuleForAThousandTurns) {
    ScratchFolder folder("tarnel-soak");
    EXPECT_EQ(RunSoak(folder.path, 1000), "autoplay played 1000 turns\n");
}

// Pieces of the real catalogue straight into the bag, unequipped.
void FillBag(testing::RunningGame& run, int count, bool locked) {
    // Goes round the catalogue when `count` is larger: with 40 products, piece 41 would be product
    // 1 again. The catalogue must not be empty, and a game must be running to have loaded it.
    const auto& catalogue =
        engine::ModuleRegistry::GetInstance<ItemManager>()->equipmentProductDatas;
    for (int i = 0; i < count; ++i) {
        auto piece =
            run.Data().CreateNewItem(catalogue[static_cast<size_t>(i) % catalogue.size()].id);
        piece->level = 1;
        piece->isLock = locked;
        run.Record().inventory_items.push_back(piece);
    }
}

TEST(Soak, ASaveWithAFullBagOfUnequippedPiecesGetsUnstuckThroughThePanels) {
    ScratchFolder scratch("tarnel-fullbag");
    const std::string& folder = scratch.path;
    {
        // The block ends this game before the program starts on the copied save.
        testing::RunningGame run;
        FillBag(run, run.Record().inventory_size, false);
        ASSERT_TRUE(run.Data().IsInventoryFull(1));
        auto saving = run.Data().SaveGameUserData(true);
        // The save runs on while frames pass, so the files are copied only after these two.
        run.game.Frames(2);
        // Only the save files are taken over, so the soak starts without this game's settings or
        // log.
        for (const auto& file : std::filesystem::directory_iterator(engine::DataFolder::Path()))
            if (file.path().extension() == ".dat")
                std::filesystem::copy(file.path(), folder + "/" + file.path().filename().string());
    }
    EXPECT_EQ(RunSoak(folder, 60), "autoplay played 60 turns\n");
    std::ifstream log(folder + "/tarnel.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // Sixty turns alone would not show how room was made; the log's counts of presses do.
    for (const char* press : {"choosing the one-key sale's threshold", "pressing the one-key sale"})
        EXPECT_NE(text.find(std::string("times for ") + press), std::string::npos)
            << "the bag was emptied through the settings and bag pages: " << press;
}

TEST(Soak, WithoutEnergyThePlayerWatchesTheEnergyPopupsAdvertisement) {
    testing::RunningGame run;
    run.Module<EnergyManager>().SetCurrentEnergy(0);
    Autoplay autoplay(3);
    // At most 1800 frames, so a player that gets stuck fails the test instead of hanging it.
    for (int frame = 0; frame < 60 * 30 && !autoplay.Done(); ++frame) {
        autoplay.BeforeFrame();
        run.game.Frames(1);
    }
    EXPECT_EQ(autoplay.Failure(), std::nullopt);
    EXPECT_EQ(autoplay.TurnsPlayed(), 3);
    EXPECT_GT(autoplay.Presses().count("watching the energy advertisement"), 0u);
    // Energy began at 0, so having 57 or more after three turns takes a refill.
    EXPECT_GE(run.Module<EnergyManager>().CurrentEnergy(), 57);
}

// The soak looks at the screen again only when the tree changed, unless it
// passed over a popup on its way out, which may come back without a change.
TEST(Soak, APopupShownAgainOnItsWayOutIsAnswered) {
    testing::RunningGame run;
    UIEventDefine::ShowEnergyPanel::SendEventMessage();
    UIEnergyPanel* popup = nullptr;
    // The panel does not exist until the event has been handled, so it is searched for over up to
    // 120 frames.
    for (int frame = 0; frame < 120 && !popup; ++frame) {
        run.game.Frames(1);
        auto shown = engine::SceneManager::Get().FindObjectsOfType<UIEnergyPanel>();
        if (!shown.empty()) popup = shown.front();
    }
    ASSERT_NE(popup, nullptr);
    run.game.Frames(30);
    Autoplay autoplay(10);
    popup->FadeHide();
    autoplay.BeforeFrame();
    // A popup that is fading out must not be pressed, but this look has to remember that it passed
    // one over.
    EXPECT_EQ(autoplay.Presses().count("watching the energy advertisement"), 0u);
    const auto tree = engine::Node::TreeVersion();
    popup->FadeShow();
    // Had the tree changed, the next look would happen for that reason and the test would prove
    // nothing.
    ASSERT_EQ(engine::Node::TreeVersion(), tree)
        << "the popup came back without a change of the tree";
    autoplay.BeforeFrame();
    EXPECT_EQ(autoplay.Presses().count("watching the energy advertisement"), 1u);
}

// A question that comes after a look found none is seen; of two shown, the
// one shown first is answered, unless it shows no yes to press.
TEST(Soak, TheQuestionShownFirstWithAYesIsAnsweredYes) {
    // The number of buttons on the first question, then the button names each question's callback
    // should receive.
    struct Case {
        int firstButtons;
        std::vector<std::string> first, second;
    };
    // With two buttons the first question gets the yes and the second hears nothing; with none,
    // the press goes on to the second.
    for (const Case& c : {Case{2, {"GreenButton"}, {}}, Case{0, {}, {"GreenButton"}}}) {
        testing::RunningGame run;
        // This look also leaves behind a result of "none found", which must not hide the questions
        // sent next.
        EXPECT_FALSE(Autoplay::PressConfirm()) << "no question yet";
        std::vector<std::string> first, second;
        UIEventDefine::Confirm::SendEventMessage(
            "first?", [&](const std::string& name) { first.push_back(name); }, c.firstButtons);
        UIEventDefine::Confirm::SendEventMessage(
            "second?", [&](const std::string& name) { second.push_back(name); }, 2);
        run.game.Frames(30);
        EXPECT_TRUE(Autoplay::PressConfirm());
        EXPECT_EQ(first, c.first) << "the first shows " << c.firstButtons << " buttons";
        EXPECT_EQ(second, c.second) << "the first shows " << c.firstButtons << " buttons";
    }
}

TEST(Soak, ABagOnlyOfLockedPiecesIsADeadEndTheSoakNames) {
    testing::RunningGame run;
    // The bag is set to its largest size and then filled with exactly that many locked pieces,
    // hence the 90/90 in the message.
    run.Record().inventory_size = GameDataManager::InventoryMaxSize;
    FillBag(run, GameDataManager::InventoryMaxSize, true);
    Autoplay autoplay(10);
    for (int frame = 0; frame < 60 * 60 && !autoplay.Done(); ++frame) {
        autoplay.BeforeFrame();
        run.game.Frames(1);
    }
    // Reaching the frame limit is not enough: the player has to give up by itself and say why.
    ASSERT_TRUE(autoplay.Failure());
    EXPECT_NE(
        autoplay.Failure()->find("the bag is full (90/90) and holds nothing a player can sell"),
        std::string::npos)
        << *autoplay.Failure();
}

}  // namespace
}  // namespace tarnel
