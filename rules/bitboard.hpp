#pragma once
// The position as the machine likes it: one bit per playing square for each side's pieces
// and for the kings, so that a whole side's moves come out of a few shifts and a move is
// made and taken back by XOR. The grids (board, menInfo) stay the game's record; this is
// the working form of everything that walks many positions: the search, perft, the
// enumeration of whole turns.
//
// Pieces keep their identity: a table gives the piece number on every square, so that
// code whose answer depends on the order of pieces by number can know it (the search
// keeps the first of equal moves in that order, the listing of turns walks it), and so
// that a move made here names the same piece as the game's Move record.
//
// Squares: the 32 playing squares, numbered so that every diagonal step is a rotation of
// the mask by a fixed amount. With u = (x + y) / 2 counting along one diagonal and
// v = (y - x) / 2 along the other, square = (u + 7v) mod 32: a step (+1, +1) adds 1, a
// step (-1, +1) adds 7, and no two playing squares share a number. Bit s of a mask stands
// for square s; tables give each square's column and row.

#include <array>
#include <bit>
#include <cstdint>

#include "rules/move_rules.hpp"

using SquareMask = uint32_t;

constexpr int kSquares = 32;

// Piece numbers in the piece table. Sixteen bits rather than eight: a store of an 8-bit
// value may alias any object in C++, so with an 8-bit table the compiler reloads every
// mask and counter after each write to it, and moves write it all the time.
using SmallIndex = int16_t;

constexpr SmallIndex kNoSquare = -1;

// The square of a playing square (x + y even) on the board.
constexpr int squareAt(int32_t x, int32_t y) {
    return ((x + y) / 2 + 7 * ((y - x) / 2)) & (kSquares - 1);
}

constexpr std::array<CellCoord, kSquares> kSquareCoords = [] {
    std::array<CellCoord, kSquares> coords{};
    for (int32_t y = 0; y < kBoardSize; ++y) {
        for (int32_t x = y % 2; x < kBoardSize; x += 2) coords[squareAt(x, y)] = {x, y};
    }
    return coords;
}();

constexpr CellCoord coordOf(int square) {
    return kSquareCoords[square];
}

constexpr int32_t columnOf(int square) {
    return kSquareCoords[square].x;
}

constexpr int32_t rowOf(int square) {
    return kSquareCoords[square].y;
}

constexpr SquareMask bitOf(int square) {
    return SquareMask{1} << square;
}

// The squares of one row.
constexpr SquareMask rowMask(int32_t y) {
    SquareMask mask = 0;
    for (int32_t x = y % 2; x < kBoardSize; x += 2) mask |= bitOf(squareAt(x, y));
    return mask;
}

// The squares on which a man of each side is crowned.
constexpr SquareMask kTopRow = rowMask(kBoardSize - 1);
constexpr SquareMask kBottomRow = rowMask(0);

// A step in direction k of movesInt adds kStepRotation[k] to the square number, modulo
// 32; so it rotates a mask left by as much.
constexpr std::array<int, 4> kStepRotation = {1, 7, kSquares - 1, kSquares - 7};

// The square one step from `square` in step direction k; only for a square that has one.
constexpr int neighbour(int square, int direction) {
    return (square + kStepRotation[direction]) & (kSquares - 1);
}

// pieceOn is kept only where it is read: on the squares that hold a piece. A move writes
// the entry of the square it lands on and taking it back writes those of the squares it
// emptied; entries of empty squares are left as they were, so compare positions with ==,
// which looks at occupied squares only.
struct BitBoard {
    std::array<SquareMask, kTeamCount> side{};         // every piece of each team
    SquareMask kings = 0;                              // the kings of both teams
    std::array<SmallIndex, kSquares> pieceOn{};        // piece number on each occupied square
    Sides sides;                                       // whose men move up (player) and down
    std::array<SquareMask, kTeamCount> crowningRow{};  // per team, as sides says

    SquareMask occupied() const { return side[0] | side[1]; }
    SquareMask empty() const { return ~occupied(); }
    bool operator==(const BitBoard& other) const;
};

// The bitboard of the position the grids hold. Reads board for who stands where and
// menInfo only for the crowns; the moves bitmasks are not read.
BitBoard toBitBoard(const Board& board, const MenInfo& menInfo, const Sides& sides);

// One step or one jump, as the masks it flips and the piece numbers the table needs.
// Made and taken back by the same XOR, so taking back needs nothing stored beside it.
// Built only by bitStep and bitJump, which set every field; it has no initialisers of its
// own so that the fixed arrays of moves the walkers keep on the stack cost nothing. Its
// numbers are 8 bits wide, unlike the piece table's: moves are copied along lines in the
// search and are read more than written, so their size counts for more.
struct BitMove {
    SquareMask path;       // origin and destination
    SquareMask captured;   // the jumped square; 0 for a step
    SquareMask kingFlips;  // a moving king's path, a crowning's destination, a taken king
    int8_t team;
    int8_t stone;
    int8_t taken;  // piece number of the jumped piece, -1 for a step
    int8_t from;
    int8_t to;
    int8_t over;  // the jumped square; the origin for a step (see takeBack)
    bool crowns;

    bool isJump() const { return captured != 0; }
};

// The king flips and crowning of the piece on `from` going to `to`: a king carries its
// crown along, a man landing on its crowning row gets one.
inline void setCrowns(const BitBoard& bb, BitMove& m) {
    const bool wasKing = (bb.kings & bitOf(m.from)) != 0;
    const SquareMask crowning = bb.crowningRow[m.team] & bitOf(m.to);
    m.crowns = !wasKing && crowning != 0;
    m.kingFlips = wasKing ? m.path : crowning;
}

inline BitMove bitStep(const BitBoard& bb, int32_t team, int from, int to) {
    BitMove m;
    m.team = static_cast<int8_t>(team);
    m.stone = static_cast<int8_t>(bb.pieceOn[from]);
    m.taken = kNone;
    m.from = static_cast<int8_t>(from);
    m.to = static_cast<int8_t>(to);
    m.over = m.from;
    m.path = bitOf(from) | bitOf(to);
    m.captured = 0;
    setCrowns(bb, m);
    return m;
}

inline BitMove bitJump(const BitBoard& bb, int32_t team, int from, int over, int to) {
    BitMove m;
    m.team = static_cast<int8_t>(team);
    m.stone = static_cast<int8_t>(bb.pieceOn[from]);
    m.taken = static_cast<int8_t>(bb.pieceOn[over]);
    m.from = static_cast<int8_t>(from);
    m.to = static_cast<int8_t>(to);
    m.over = static_cast<int8_t>(over);
    m.path = bitOf(from) | bitOf(to);
    m.captured = bitOf(over);
    setCrowns(bb, m);
    m.kingFlips |= bb.kings & m.captured;
    return m;
}

inline void flipMasks(BitBoard& bb, const BitMove& m) {
    bb.side[m.team] ^= m.path;
    bb.side[m.team ^ 1] ^= m.captured;
    bb.kings ^= m.kingFlips;
}

inline void play(BitBoard& bb, const BitMove& m) {
    flipMasks(bb, m);
    bb.pieceOn[m.to] = m.stone;
}

// A step's `over` is its origin, so the first write is overwritten by the second and a
// step needs no test to tell it from a jump.
inline void takeBack(BitBoard& bb, const BitMove& m) {
    flipMasks(bb, m);
    bb.pieceOn[m.over] = m.taken;
    bb.pieceOn[m.from] = m.stone;
}

// The game's record of the same move.
inline Move toMove(const BitMove& m) {
    return {m.team, m.stone, m.taken, coordOf(m.from), coordOf(m.to), m.crowns};
}
