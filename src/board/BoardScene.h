#pragma once
// The board scene "Card_Main": a 3 x 3 grid of pre-placed cards with the
// hero's card in the middle, under the board controller.
namespace tarnel {

void RegisterBoardScene();

}  // namespace tarnel
