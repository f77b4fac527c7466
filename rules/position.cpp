/*
 * Fills the board grid and the piece table together, since each square names its piece and each
 * piece its square. Setting up the start writes the move bits directly; other positions are placed
 * piece by piece and get theirs from computeAllMoves.
 */
#include "rules/position.hpp"

void setStartingPosition(Board& board, MenInfo& menInfo, const Sides& sides) {
    board = Board{};
    menInfo = MenInfo{};
    auto put = [&](int32_t team, int32_t stone, int32_t x, int32_t y) {
        board[x][y] = {team, stone};
        menInfo[team][stone] = {x, y, false, 0};
    };
    for (int32_t j = 0; j < 4; ++j) {
        put(sides.player, j, 2 * j, 0);
        put(sides.player, j + 4, 2 * j + 1, 1);
        put(sides.player, j + 8, 2 * j, 2);
        // Each opponent piece stands at (7 - x, 7 - y) of the player's piece with the same number.
        put(sides.opponent, j, 7 - 2 * j, 7);
        put(sides.opponent, j + 4, 6 - 2 * j, 6);
        put(sides.opponent, j + 8, 7 - 2 * j, 5);
    }
    // Only the front rows can move at the start; the edge piece 8 has one step.
    menInfo[sides.player][8].moves = 1;
    // Bit 2 is the step (-1, -1), from (7, 5) to (6, 4); 12 below adds bit 3, (+1, -1).
    menInfo[sides.opponent][8].moves = 4;
    for (int32_t s = 9; s < kStonesPerTeam; ++s) {
        menInfo[sides.player][s].moves = 3;
        menInfo[sides.opponent][s].moves = 12;
    }
}

Position startingPosition(const Sides& sides) {
    Position position;
    setStartingPosition(position.board, position.menInfo, sides);
    return position;
}

void placeStone(Position& position, int32_t team, int32_t stone, CellCoord square, bool isKing) {
    position.board[square.x][square.y] = {team, stone};
    position.menInfo[team][stone] = {square.x, square.y, isKing, 0};
}

// Run this after the last placeStone, as a piece's moves depend on its neighbours.
void computeAllMoves(Position& position, const Sides& sides) {
    for (int32_t x = 0; x < kBoardSize; ++x) {
        for (int32_t y = 0; y < kBoardSize; ++y)
            setMoves(position.board, position.menInfo, sides, x, y);
    }
}
