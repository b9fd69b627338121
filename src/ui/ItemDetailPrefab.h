#pragma once
// Builds one side of an item detail panel: the slot (optional), the name and
// type at its right, and under "Info" the attribute rows with their
// comparison arrows, the skills and the description. Shared by the item
// window and the loot panels.
#include "engine/core/Math.h"
#include "ui/ItemDetails.h"

namespace tarnel {

struct ItemDetailSide {
    ItemDetailView view;
    // Only when asked for: the offered item's side has them.
    CompareArrows arrows;
};

ItemDetailSide BuildItemDetailSide(engine::Node* parent, const char* name, engine::Vec2 position,
                                   engine::Vec2 size, bool withSlot, bool withArrows);
// The worn piece's side: with its slot, no arrows, and the caption "已穿戴".
ItemDetailSide BuildWornSide(engine::Node* parent, engine::Vec2 position, engine::Vec2 size);

// The same parts found again by their child names; missing ones stay null.
ItemDetailView FindItemDetailView(engine::Node* side);
CompareArrows FindCompareArrows(engine::Node* group);

}  // namespace tarnel
