#pragma once
// Move generation on the bitboard: which pieces of a side can step or jump, direction by
// direction, found for the whole side at once by shifting masks. The directions are those
// of movesInt, so a piece's bits here are the bits setMoves puts in its moves byte (steps
// 0-3, the jump along step k as k + 4), and code that walks moves can keep the order in
// which the game tries them.
//
// Shifts: with the square numbers of rules/bitboard.hpp a step in direction k of movesInt
// is a rotation of the mask, by 1 or 7 either way, once the squares that have no
// neighbour that way (the edge of the board, which the rotation would wrap around) are
// masked out.

#include <bit>

#include "rules/bitboard.hpp"

// kHasNeighbour[k]: the squares with a square beyond them in step direction k.
constexpr std::array<SquareMask, 4> kHasNeighbour = [] {
    std::array<SquareMask, 4> masks{};
    for (int square = 0; square < kSquares; ++square) {
        for (int k = 0; k < 4; ++k) {
            if (onBoard(columnOf(square) + movesInt[0][k], rowOf(square) + movesInt[1][k]))
                masks[k] |= bitOf(square);
        }
    }
    return masks;
}();

// Every square of `s` moved one step in step direction d (0 to 3 of movesInt); squares
// whose step leaves the board drop out.
template <int Direction>
constexpr SquareMask stepAll(SquareMask s) {
    static_assert(Direction >= 0 && Direction < 4);
    return std::rotl(s & kHasNeighbour[Direction], kStepRotation[Direction]);
}

// The pieces of a side that can make one kind of move (steps, or jumps), per step
// direction: of[k] holds the squares whose piece can go in direction k (a step) or jump
// along it (direction k + 4).
struct DirectionMasks {
    std::array<SquareMask, 4> of{};

    SquareMask any() const { return of[0] | of[1] | of[2] | of[3]; }

    // The directions open to the piece on `square`, direction k as bit k.
    unsigned directionsOf(int square) const {
        return ((of[0] >> square) & 1u) | ((of[1] >> square) & 1u) << 1 |
               ((of[2] >> square) & 1u) << 2 | ((of[3] >> square) & 1u) << 3;
    }
};

// The team's pieces allowed to go up (its men when it is the human's, its kings always)
// and down (its men when it is the computer's, its kings always).
inline SquareMask goingUp(const BitBoard& bb, int32_t team) {
    return team == bb.sides.player ? bb.side[team] : bb.side[team] & bb.kings;
}

inline SquareMask goingDown(const BitBoard& bb, int32_t team) {
    return team == bb.sides.opponent ? bb.side[team] : bb.side[team] & bb.kings;
}

// The steps of pieces going up from `up` and down from `down` onto `empty`. A square has
// a neighbour in direction k exactly when stepping back from that neighbour lands on it,
// so the movers are the empty squares stepped back.
inline DirectionMasks stepsFrom(SquareMask up, SquareMask down, SquareMask empty) {
    return {{up & stepAll<2>(empty), up & stepAll<3>(empty), down & stepAll<0>(empty),
             down & stepAll<1>(empty)}};
}

// The jumps of pieces going up from `up` and down from `down`: the neighbour holds one of
// `enemy` and the square beyond it is one of `empty`.
inline DirectionMasks jumpsFrom(SquareMask up, SquareMask down, SquareMask enemy,
                                SquareMask empty) {
    return {{up & stepAll<2>(enemy & stepAll<2>(empty)), up & stepAll<3>(enemy & stepAll<3>(empty)),
             down & stepAll<0>(enemy & stepAll<0>(empty)),
             down & stepAll<1>(enemy & stepAll<1>(empty))}};
}

// The steps of the team's pieces on `among`.
inline DirectionMasks stepsOf(const BitBoard& bb, int32_t team, SquareMask among) {
    return stepsFrom(goingUp(bb, team) & among, goingDown(bb, team) & among, bb.empty());
}

// The jumps of the team's pieces on `among` over the other team's.
inline DirectionMasks jumpsOf(const BitBoard& bb, int32_t team, SquareMask among) {
    return jumpsFrom(goingUp(bb, team) & among, goingDown(bb, team) & among, bb.side[team ^ 1],
                     bb.empty());
}

inline DirectionMasks stepsOf(const BitBoard& bb, int32_t team) {
    return stepsOf(bb, team, bb.side[team]);
}

inline DirectionMasks jumpsOf(const BitBoard& bb, int32_t team) {
    return jumpsOf(bb, team, bb.side[team]);
}

// The moves byte that setMoves gives the piece on `square`: step bits 0-3, jump bits 4-7;
// 0 for an empty square.
inline uint8_t movesOf(const BitBoard& bb, int square) {
    const SquareMask piece = bitOf(square);
    if (!(bb.occupied() & piece)) return 0;
    const int32_t team = (bb.side[0] & piece) ? 0 : 1;
    return static_cast<uint8_t>(stepsOf(bb, team, piece).directionsOf(square) |
                                jumpsOf(bb, team, piece).directionsOf(square) << 4);
}

// The pieces on a set of squares in piece-number order: `numbers` has bit s for piece s,
// and squareOf[s] is where it stands. Code whose results depend on the order in which
// pieces are tried (the search, the listing of turns) walks `numbers` from the lowest bit.
struct PiecesInOrder {
    unsigned numbers = 0;
    std::array<SmallIndex, kStonesPerTeam> squareOf{};
};

inline PiecesInOrder piecesOn(const BitBoard& bb, SquareMask squares) {
    PiecesInOrder pieces;
    for (; squares != 0; squares &= squares - 1) {
        const int square = std::countr_zero(squares);
        const int stone = bb.pieceOn[square];
        pieces.numbers |= 1u << stone;
        pieces.squareOf[stone] = static_cast<SmallIndex>(square);
    }
    return pieces;
}

// The move of the piece on `square` in direction d of movesInt (0-3 a step, 4-7 a jump).
inline BitMove bitMoveIn(const BitBoard& bb, int32_t team, int square, int direction) {
    const int step = direction & 3;
    const int next = neighbour(square, step);
    if (direction < kFirstJumpDirection) return bitStep(bb, team, square, next);
    return bitJump(bb, team, square, next, neighbour(next, step));
}
