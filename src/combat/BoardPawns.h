#pragma once
// The pawns of the board being shown, for the parts of the game beneath the
// board that act on them (the player record heals the hero and keeps its
// health). The board installs itself while it is shown.
namespace tarnel {

class Hero;

class BoardPawns {
  public:
    virtual ~BoardPawns() = default;
    // Null while the board has no hero.
    virtual Hero* BoardHero() const = 0;

    // Null while no board is shown.
    static BoardPawns* Current();
    static void Install(BoardPawns* board);
    // The shown board's hero, if any.
    static Hero* HeroOnBoard();
};

}  // namespace tarnel
