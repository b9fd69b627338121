#pragma once
// The running game with helpers for the item panels: pieces of a chosen
// type, rarity and attribute values from the real catalogue, put in the bag
// or worn, the item window opened as a slot press opens it, and what the
// comparison arrows and the buttons show.
#include <memory>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "engine/scene/Node.h"
#include "engine/services/WindowManager.h"
#include "engine/ui/Button.h"
#include "player/ItemManager.h"
#include "ui/ItemDetails.h"
#include "ui/UIItemInfo.h"

namespace tarnel::testing {

class ItemPanelsFixture : public RunFixture {
  protected:
    // A level-5 piece whose attributes have these values, in the row order
    // Hp, Attack, Defense, AttackSpeed, Crit.
    std::shared_ptr<ItemUserData> Piece(ItemType type, ItemRarity rarity,
                                        std::vector<double> values) {
        auto& items = *engine::ModuleRegistry::GetInstance<ItemManager>();
        int32_t id = 0;
        for (const ItemProductData& entry : items.GetProductDataByItemType(type))
            if (entry.rarity == rarity) id = entry.id;
        EXPECT_NE(id, 0) << "no catalogue piece of that type and rarity";
        auto piece = Data().CreateNewItem(id);
        piece->level = 5;
        piece->skill_ids.clear();
        static constexpr StatType kRows[] = {StatType::Hp, StatType::Attack, StatType::Defense,
                                             StatType::AttackSpeed, StatType::Crit};
        std::vector<EquipmentAttributeData> attributes;
        for (size_t i = 0; i < values.size(); ++i)
            attributes.push_back({kRows[i], values[i], AttributeGrade::B});
        piece->attributes = attributes;
        return piece;
    }
    std::shared_ptr<ItemUserData> Own(std::shared_ptr<ItemUserData> item) {
        Record().inventory_items.push_back(item);
        return item;
    }
    std::shared_ptr<ItemUserData> Wear(std::shared_ptr<ItemUserData> item) {
        Own(item);
        Record().equipment_slots[static_cast<size_t>(item->item_type())] = item->uid;
        TheHero().UpdateEquipments(false);
        return item;
    }
    // As a slot press opens it.
    UIItemInfo* OpenInfo(const std::shared_ptr<ItemUserData>& item) {
        UIEventDefine::ShowItemInfo::SendEventMessage(item);
        for (int i = 0; i < 10 && !Info(); ++i) game.Frames(1);
        game.Seconds(0.5);
        return Info();
    }
    UIItemInfo* Info() const { return engine::WindowManager::Get().GetWindow<UIItemInfo>(); }

    // "+" for an up arrow, "-" for a down arrow, "." for none, row by row;
    // empty when the arrow group is hidden.
    static std::string Arrows(const CompareArrows& arrows) {
        if (!arrows.group->ActiveInHierarchy()) return "";
        std::string rows;
        for (size_t i = 0; i < CompareRowCount; ++i)
            rows += arrows.up[i]->ActiveSelf() ? (arrows.down[i]->ActiveSelf() ? '?' : '+')
                                               : (arrows.down[i]->ActiveSelf() ? '-' : '.');
        return rows;
    }
    static std::vector<std::string> Buttons(const UIItemInfo& info) {
        std::vector<std::string> shown;
        const std::pair<engine::Button*, const char*> buttons[] = {
            {info.useButton, "use"},
            {info.saleButton, "sell"},
            {info.equipButton, "equip"},
            {info.unEquipButton, "take off"},
            {info.strengthButton, "strengthen"},
            {info.lockButton, "lock"}};
        for (auto [button, name] : buttons)
            if (button->GetNode()->ActiveSelf()) shown.push_back(name);
        return shown;
    }
};

}  // namespace tarnel::testing
