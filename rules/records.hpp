#pragma once
// The records every layer shares: squares, pieces, moves and the search result.
// A square is (x, y) with x the column from the left and y the row from the bottom;
// every grid indexed by square is [x][y]. Team 0 is white, 1 black, -1 none.

#include <array>
#include <cstdint>
#include <vector>

constexpr int32_t kNoTeam = -1;
constexpr int32_t kNone = -1;
constexpr int kBoardSize = 8;
constexpr int kTeamCount = 2;
constexpr int kStonesPerTeam = 12;

struct BoardCell {
    int32_t team = kNoTeam;
    int32_t stone = kNone;
    bool operator==(const BoardCell&) const = default;
};

struct Stone {
    int32_t x = kNone;
    int32_t y = kNone;
    bool isKing = false;
    // Bit k: the move in direction k of movesInt is legal now (0-3 steps, 4-7 jumps).
    uint8_t moves = 0;
    bool operator==(const Stone&) const = default;
};

struct CellCoord {
    int32_t x = kNone;
    int32_t y = kNone;
    bool operator==(const CellCoord&) const = default;
};

// One step or one jump of one piece; a jump chain is several of these.
struct Move {
    int32_t team = kNoTeam;
    int32_t stone = kNone;
    int32_t stoneTaken = kNone;  // piece number in the other team, -1 for a step
    CellCoord origin;
    CellCoord destination;
    bool becameKing = false;
    bool operator==(const Move&) const = default;
};

// The flat form of a Move kept in the player save file.
struct CMove {
    int32_t team = kNoTeam;
    int32_t stone = kNone;
    int32_t stoneTaken = kNone;
    int32_t orgX = kNone;
    int32_t orgY = kNone;
    int32_t dstX = kNone;
    int32_t dstY = kNone;
    bool becameKing = false;
    bool operator==(const CMove&) const = default;
};

inline CMove toCMove(const Move& m) {
    return {m.team,     m.stone,         m.stoneTaken,    m.origin.x,
            m.origin.y, m.destination.x, m.destination.y, m.becameKing};
}

inline Move toMove(const CMove& c) {
    return {c.team, c.stone, c.stoneTaken, {c.orgX, c.orgY}, {c.dstX, c.dstY}, c.becameKing};
}

// The computer's search result: the score of the best line and the whole line.
struct AIact {
    int32_t score = 0;
    std::vector<Move> moves;
};

using Board = std::array<std::array<BoardCell, kBoardSize>, kBoardSize>;    // [x][y]
using MenInfo = std::array<std::array<Stone, kStonesPerTeam>, kTeamCount>;  // [team][stone]
using MoveHistory = std::vector<std::vector<Move>>;                         // turn groups

// movesInt[0][k] is the x offset, movesInt[1][k] the y offset of direction k.
// Directions 0-3 are the diagonal steps, k + 4 the jump along the same diagonal.
constexpr std::array<std::array<int32_t, 8>, 2> movesInt = {{
    {+1, -1, -1, +1, +2, -2, -2, +2},
    {+1, +1, -1, -1, +2, +2, -2, -2},
}};
