/*
 * Computes which steps and jumps a piece has and plays single moves on the grids. applyMove
 * changes the board and piece records through moveStone, which uses removeStone for a capture, and
 * then has updateMoves refresh the bitmasks around the path. setMoves and updateMoves share
 * computeMoves, so both give a piece the same bits.
 */
#include "rules/move_rules.hpp"

namespace {

bool isEmpty(const Board& board, int32_t x, int32_t y) {
    return board[x][y].team == kNoTeam;
}

// The bit of step direction k, or of the jump along it, for a piece on (x, y).
[[gnu::always_inline]] inline uint8_t stepOrJump(const Board& board, int32_t x, int32_t y, int k,
                                                 int32_t enemy) {
    // Directions 0 to 3 are steps and k + 4 is the jump along step k. With k = 1 the result is 2
    // for a step, 32 for a jump, or 0.
    const int32_t sx = x + movesInt[0][k], sy = y + movesInt[1][k];
    if (!onBoard(sx, sy)) return 0;
    if (isEmpty(board, sx, sy)) return static_cast<uint8_t>(1u << k);
    const int32_t jx = x + movesInt[0][k + kFirstJumpDirection],
                  jy = y + movesInt[1][k + kFirstJumpDirection];
    if (onBoard(jx, jy) && isEmpty(board, jx, jy) && board[sx][sy].team == enemy) {
        return static_cast<uint8_t>(1u << (k + kFirstJumpDirection));
    }
    return 0;
}

// A step and the jump along the same diagonal exclude each other (the step needs the
// neighbour empty, the jump needs it taken), so each direction yields at most one bit.
// Inlined into updateMoves, which calls it up to 19 times per move.
[[gnu::always_inline]] inline void computeMoves(Board& board, MenInfo& menInfo, const Sides& sides,
                                                int32_t x, int32_t y) {
    if (!onBoard(x, y)) return;
    const BoardCell cell = board[x][y];
    if (cell.team == kNoTeam) return;
    Stone& piece = menInfo[cell.team][cell.stone];
    const int32_t enemy = otherTeam(cell.team);
    uint8_t moves = 0;
    // Directions 0 and 1 are forward for the player's men, 2 and 3 for the opponent's; a king
    // passes both tests and gets all four.
    if (piece.isKing || cell.team == sides.player) {
        moves |= stepOrJump(board, x, y, 0, enemy);
        moves |= stepOrJump(board, x, y, 1, enemy);
    }
    if (piece.isKing || cell.team == sides.opponent) {
        moves |= stepOrJump(board, x, y, 2, enemy);
        moves |= stepOrJump(board, x, y, 3, enemy);
    }
    piece.moves = moves;
}

}  // namespace

void setMoves(Board& board, MenInfo& menInfo, const Sides& sides, int32_t x, int32_t y) {
    computeMoves(board, menInfo, sides, x, y);
}

void updateMoves(Board& board, MenInfo& menInfo, const Sides& sides, CellCoord originInt,
                 CellCoord destinationInt) {
    // A piece's moves depend on squares at most two diagonal steps away, which bounds the pattern.
    // The visiting order is free, because computeMoves reads no other piece's bitmask.
    forEachUpdatedSquare(originInt, destinationInt,
                         [&](int32_t x, int32_t y) { computeMoves(board, menInfo, sides, x, y); });
}

CapturedStone removeStone(Board& board, MenInfo& menInfo, int32_t x, int32_t y) {
    // Copied before the cell is cleared, since it is the only link from the square to the piece
    // record.
    const BoardCell cell = board[x][y];
    board[x][y] = BoardCell{};
    Stone& piece = menInfo[cell.team][cell.stone];
    piece.x = kNone;
    piece.y = kNone;
    piece.moves = 0;
    return {cell.team, cell.stone, piece.isKing, {x, y}};
}

std::optional<CapturedStone> moveStone(Board& board, MenInfo& menInfo, const Move& move) {
    board[move.origin.x][move.origin.y] = BoardCell{};
    board[move.destination.x][move.destination.y] = {move.team, move.stone};
    Stone& piece = menInfo[move.team][move.stone];
    piece.x = move.destination.x;
    piece.y = move.destination.y;
    std::optional<CapturedStone> captured;
    if (isJump(move)) {
        // The captured piece is found by position, not by stoneTaken: a jump from (2, 2) to (4, 4)
        // removes whatever stands on (3, 3).
        const CellCoord over = jumpedSquare(move);
        captured = removeStone(board, menInfo, over.x, over.y);
    }
    if (move.becameKing) piece.isKing = true;
    return captured;
}

std::optional<CapturedStone> applyMove(Board& board, MenInfo& menInfo, const Sides& sides,
                                       const Move& move) {
    std::optional<CapturedStone> captured = moveStone(board, menInfo, move);
    // Must come last: it reads the new occupancy, and a piece just crowned needs its isKing set to
    // gain the backward directions.
    updateMoves(board, menInfo, sides, move.origin, move.destination);
    return captured;
}
