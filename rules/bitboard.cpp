#include "rules/bitboard.hpp"

#include <bit>

BitBoard toBitBoard(const Board& board, const MenInfo& menInfo, const Sides& sides) {
    BitBoard bb;
    bb.sides = sides;
    bb.crowningRow[sides.player] = kTopRow;
    bb.crowningRow[sides.opponent] = kBottomRow;
    bb.pieceOn.fill(kNone);
    for (int square = 0; square < kSquares; ++square) {
        const BoardCell cell = board[columnOf(square)][rowOf(square)];
        if (cell.team == kNoTeam) continue;
        bb.side[cell.team] |= bitOf(square);
        if (menInfo[cell.team][cell.stone].isKing) bb.kings |= bitOf(square);
        bb.pieceOn[square] = static_cast<SmallIndex>(cell.stone);
    }
    return bb;
}

bool BitBoard::operator==(const BitBoard& other) const {
    if (side != other.side || kings != other.kings || sides != other.sides) return false;
    for (SquareMask squares = occupied(); squares != 0; squares &= squares - 1) {
        const int square = std::countr_zero(squares);
        if (pieceOn[square] != other.pieceOn[square]) return false;
    }
    return true;
}
