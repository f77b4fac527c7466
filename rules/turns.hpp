#pragma once
// Whole turns: one step, or one jump and the rest of its chain as the rules continue it.
// The match and the search walk single moves themselves; tools, tests and notation need
// the turn as a unit (perft, divide, PDN, random play). Turns are walked on the bitboard,
// each move made and taken back in place, so walking allocates nothing.

#include <span>
#include <vector>

#include "rules/bitboard_moves.hpp"

using Turn = std::vector<Move>;

// No turn has more jumps than the other side has pieces.
constexpr int kMaxTurnMoves = kStonesPerTeam;

// Every move bit that any piece of the side has.
inline uint8_t movesOfSide(const MenInfo& menInfo, int32_t team) {
    unsigned all = 0;
    for (const Stone& piece : menInfo[team]) all |= piece.moves;
    return static_cast<uint8_t>(all);
}

// The side has at least one piece with a legal move.
inline bool canMove(const MenInfo& menInfo, int32_t team) {
    return movesOfSide(menInfo, team) != 0;
}

// Capturing is compulsory: while any piece of the side can jump, only jumps count.
inline bool mustCapture(const MenInfo& menInfo, int32_t team) {
    return (movesOfSide(menInfo, team) & kJumpBits) != 0;
}

// The order in which a walk meets the turns of a position.
enum class TurnOrder {
    byPiece,  // pieces in number order, each piece's directions ascending: the game's order
    any,      // direction by direction, squares ascending: the cheapest, for counting
};

namespace turns_detail {

using TurnMoves = std::array<BitMove, kMaxTurnMoves>;

// Calls each(square, k) for every piece square and step direction k in `moves`.
template <TurnOrder Order, class Each>
void forEachPieceMove(const BitBoard& bb, const DirectionMasks& moves, Each&& each) {
    if constexpr (Order == TurnOrder::byPiece) {
        const PiecesInOrder pieces = piecesOn(bb, moves.any());
        for (unsigned p = pieces.numbers; p != 0; p &= p - 1) {
            const int square = pieces.squareOf[std::countr_zero(p)];
            for (unsigned d = moves.directionsOf(square); d != 0; d &= d - 1)
                each(square, std::countr_zero(d));
        }
    } else {
        for (int direction = 0; direction < 4; ++direction) {
            for (SquareMask squares = moves.of[direction]; squares != 0; squares &= squares - 1)
                each(std::countr_zero(squares), direction);
        }
    }
}

// After turn[count - 1], a jump, the same piece jumps on unless it was just crowned or
// has nothing left to take.
template <class Visit>
void continueChain(BitBoard& bb, TurnMoves& turn, int count, Visit& visit) {
    const BitMove& last = turn[count - 1];
    const unsigned directions =
        last.crowns ? 0u : jumpsOf(bb, last.team, bitOf(last.to)).directionsOf(last.to);
    if (directions == 0) {
        visit(bb, std::span<const BitMove>(turn.data(), count));
        return;
    }
    for (unsigned d = directions; d != 0; d &= d - 1) {
        BitMove& next = turn[count];
        next = bitMoveIn(bb, last.team, last.to, kFirstJumpDirection + std::countr_zero(d));
        play(bb, next);
        continueChain(bb, turn, count + 1, visit);
        takeBack(bb, next);
    }
}

}  // namespace turns_detail

// Calls visit(bb, moves) once for every legal turn of the side, with bb showing the
// position after the turn; visit may walk on from there but must leave bb as it found it.
// bb is as it was when this returns.
template <TurnOrder Order = TurnOrder::byPiece, class Visit>
void forEachTurn(BitBoard& bb, int32_t team, Visit&& visit) {
    const DirectionMasks jumps = jumpsOf(bb, team);
    if (jumps.any() != 0) {
        turns_detail::TurnMoves turn;
        turns_detail::forEachPieceMove<Order>(bb, jumps, [&](int square, int direction) {
            turn[0] = bitMoveIn(bb, team, square, kFirstJumpDirection + direction);
            play(bb, turn[0]);
            turns_detail::continueChain(bb, turn, 1, visit);
            takeBack(bb, turn[0]);
        });
        return;
    }
    turns_detail::forEachPieceMove<Order>(bb, stepsOf(bb, team), [&](int square, int direction) {
        const BitMove step = bitStep(bb, team, square, neighbour(square, direction));
        play(bb, step);
        visit(bb, std::span<const BitMove>(&step, 1));
        takeBack(bb, step);
    });
}

// The game's records of a turn's moves.
Turn toTurn(std::span<const BitMove> moves);

std::vector<Turn> legalTurns(const Board& board, const MenInfo& menInfo, const Sides& sides,
                             int32_t team);

// The number of sequences of `depth` whole turns starting with `team` to move. Every turn
// counted is made, also at the last depth.
uint64_t perft(BitBoard& bb, int32_t team, int depth);
uint64_t perft(const Board& board, const MenInfo& menInfo, const Sides& sides, int32_t team,
               int depth);
