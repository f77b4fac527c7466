#pragma once
// A position as the two grids of the match, for code that holds one of its own (the
// starting position, positions read from notation, tools and tests).

#include "rules/move_rules.hpp"

struct Position {
    Board board{};
    MenInfo menInfo{};
    bool operator==(const Position&) const = default;
};

// The starting position of a new match: the human's pieces on rows 0 to 2, the computer's
// on rows 5 to 7, numbered as the match numbers them, with their starting moves.
void setStartingPosition(Board& board, MenInfo& menInfo, const Sides& sides);
Position startingPosition(const Sides& sides);

// Puts piece (team, stone) on (x, y) without computing any moves; see computeAllMoves.
void placeStone(Position& position, int32_t team, int32_t stone, CellCoord square, bool isKing);

// Runs setMoves for every piece on the board.
void computeAllMoves(Position& position, const Sides& sides);
