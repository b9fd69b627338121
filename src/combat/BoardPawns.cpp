/*
 * Holds one pointer to the installed board, not owned here; with none installed, both lookups give
 * null.
 */
#include "combat/BoardPawns.h"

namespace tarnel {

namespace {
BoardPawns* installedBoard = nullptr;
}  // namespace

BoardPawns* BoardPawns::Current() {
    return installedBoard;
}

void BoardPawns::Install(BoardPawns* board) {
    installedBoard = board;
}

Hero* BoardPawns::HeroOnBoard() {
    return installedBoard ? installedBoard->BoardHero() : nullptr;
}

}  // namespace tarnel
