#pragma once
// Content for the screens that --open shows: the run's own record, topped up
// for a new player, whose bag is still empty, with the board's starting
// drops picked up and some generated pieces, so every screen has items.
#include <memory>

namespace tarnel {

class ItemUserData;

// Picks up the board's drops and adds generated pieces and a potion when
// the inventory holds nothing unequipped.
void FillInventoryForShow();
// An unequipped piece whose slot holds another worn piece, else any
// unequipped item; null when the bag is empty.
std::shared_ptr<ItemUserData> ItemToCompare();
// Three sample runs, shown and never saved, when the data folder keeps no
// finished run yet, so the story screens have something to tell.
void FillRunHistoryForShow();
// Presses the tab at `index` of the combat window's tab bar, as a finger
// would; false when there is no such tab.
bool PressTab(int index);
// A hero on the board, no turn playing or waiting, and the offline reward done.
bool BoardSettled();
// The board would act on a selection in the next frame: settled, and no
// panel over it.
bool BoardIdle();

}  // namespace tarnel
