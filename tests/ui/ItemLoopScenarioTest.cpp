// A chest on the board, the choice it opens, the piece in the bag, worn from
// the item window, and the hero's attack on the fight page, all as a player
// plays it: arrow keys, slot and button presses.
#include "ItemPanelsFixture.h"
#include "app/ScreenContent.h"
#include "board/Card.h"
#include "engine/input/Input.h"
#include "engine/ui/Toggle.h"
#include "ui/UIChooseItem.h"
#include "ui/UIItemSlot.h"
#include "ui/UIPanelInventory.h"

namespace tarnel {
namespace {

class ItemLoopScenarioTest : public testing::ItemPanelsFixture {};

// The first Attack value of an item, or 0 if it has none. An item without attributes counts as an
// empty list, so the caller needs no check for that.
double AttackOf(const ItemUserData& item) {
    for (const EquipmentAttributeData& attribute :
         item.attributes.value_or(std::vector<EquipmentAttributeData>{}))
        if (attribute.type == StatType::Attack) return attribute.value;
    return 0;
}

TEST_F(ItemLoopScenarioTest, AChestPieceChosenOnTheBoardAndWornFromTheBagRaisesTheHerosAttack) {
    // Weak pieces in every slot, so the chest's pieces go to the bag.
    for (int t = 0; t < static_cast<int>(ItemType::EquipmentSlotCount); ++t)
        Wear(Piece(static_cast<ItemType>(t), ItemRarity::Common, {1}));
    // The card one step above the hero, matching the Up key pressed below, so the move runs into
    // the chest.
    Card* target =
        MapManager::Shown()->GetCardAtPoint(TheHero().card->MapPosition + engine::Vec2{0, 1});
    ASSERT_NE(target, nullptr);
    auto chest = std::make_shared<Item>();
    chest->Init(ItemRarity::Common, 1, 0, "宝箱", "Chest", "Item/Chest", target);
    target->Init(chest);
    game.Frames(2);

    engine::Input::Get().PressKey(engine::Key::Up);
    // Time for the move and for the choice to open; without it the popup would still be null.
    game.Seconds(2);
    UIChooseItem* choice = Popup<UIChooseItem>();
    ASSERT_NE(choice, nullptr) << LogText();
    ASSERT_EQ(choice->itemList.size(), 3u);
    // Picks the piece with the highest Attack. On a tie the earlier one stays, as the comparison
    // is strict.
    size_t strongest = 0;
    for (size_t i = 1; i < choice->itemList.size(); ++i)
        if (AttackOf(*choice->itemList[i]) > AttackOf(*choice->itemList[strongest])) strongest = i;
    auto piece = choice->itemList[strongest];
    // With an Attack of 0 the checks at the end could pass without the piece having any effect.
    ASSERT_GT(AttackOf(*piece), 0);
    // The first piece is already chosen when the popup opens, so it needs no click; another click
    // on its slot could turn it off.
    if (strongest != 0) choice->itemSlots[strongest]->toggle->Click({});
    choice->chooseButton->Press();
    game.Seconds(1);
    ASSERT_EQ(Data().GetItemUserData(piece->uid), piece);
    EXPECT_FALSE(Data().IsItemEquiped(piece->uid));

    ASSERT_TRUE(PressTab(1));
    game.Seconds(0.5);
    auto* page = CombatWindow()->GetNode()->GetComponentInChildren<UIPanelInventory>();
    ASSERT_NE(page, nullptr);
    UIItemSlot* shown = nullptr;
    for (UIItemSlot* slot : page->inventorySlots)
        if (slot->itemUserData == piece) shown = slot;
    ASSERT_NE(shown, nullptr) << "the chosen piece is in the bag's grid";
    // Read before equipping, while the old piece is still worn. The weak pieces have an Hp row
    // alone, so this is 0 and the gain is the chosen piece's full Attack.
    const double replaced = AttackOf(*Data().GetEquipmentUserData(piece->item_type()));
    const double attackBefore = TheHero().Attack();
    // The card keeps its own attack value, which can be empty and then counts as 0. It is compared
    // by its gain, so it need not equal the hero's.
    const double cardBefore = TheHero().card->Attack.value_or(0);
    shown->toggle->Click({});
    game.Seconds(0.5);
    ASSERT_NE(Info(), nullptr);
    Info()->equipButton->Press();
    game.Seconds(0.5);

    // Back to the fight page first, where the hero's card must show the gain from a piece put on
    // while another page was open.
    ASSERT_TRUE(PressTab(0));
    game.Seconds(0.5);
    const double gain = AttackOf(*piece) - replaced;
    EXPECT_DOUBLE_EQ(TheHero().Attack(), attackBefore + gain);
    EXPECT_DOUBLE_EQ(TheHero().card->Attack.value_or(0), cardBefore + gain)
        << "the hero's card on the fight page shows the new attack";
}

}  // namespace
}  // namespace tarnel
