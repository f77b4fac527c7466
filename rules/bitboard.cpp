#include "rules/bitboard.hpp"

#include <bit>

// Without a branch per square: which squares hold a piece follows no pattern a branch
// predictor could learn, and the search converts the match's grids on every turn.
BitBoard toBitBoard(const Board& board, const MenInfo& menInfo, const Sides& sides) {
    BitBoard bb;
    bb.sides = sides;
    bb.crowningRow[sides.player] = kTopRow;
    bb.crowningRow[sides.opponent] = kBottomRow;
    for (int square = 0; square < kSquares; ++square) {
        const BoardCell cell = board[columnOf(square)][rowOf(square)];
        const bool occupied = cell.team != kNoTeam;
        const int32_t team = occupied ? cell.team : 0;
        const int32_t stone = occupied ? cell.stone : 0;
        const SquareMask bit = bitOf(square);
        bb.side[0] |= occupied && team == 0 ? bit : 0;
        bb.side[1] |= occupied && team == 1 ? bit : 0;
        bb.kings |= occupied && menInfo[team][stone].isKing ? bit : 0;
        bb.pieceOn[square] = static_cast<SmallIndex>(occupied ? stone : kNone);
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
