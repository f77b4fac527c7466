#pragma once
// The rules of play as plain functions over any pair of grids, so that the live match
// and the search's private copies run exactly the same code. Which way men move comes
// from the two team numbers of the match, handed in as Sides.

#include <optional>

#include "rules/records.hpp"

// The human's team (men move towards y = 7) and the computer's (men move towards y = 0).
struct Sides {
    int32_t player = 0;
    int32_t opponent = 1;
    bool operator==(const Sides&) const = default;
};

// What removeStone took off the board, so the match can show the capture.
struct CapturedStone {
    int32_t team = kNoTeam;
    int32_t stone = kNone;
    bool wasKing = false;
    CellCoord square;
};

constexpr uint8_t kJumpBits = 0xF0;
constexpr int kFirstJumpDirection = 4;

constexpr bool onBoard(int32_t x, int32_t y) {
    return static_cast<uint32_t>(x) < kBoardSize && static_cast<uint32_t>(y) < kBoardSize;
}

inline int32_t otherTeam(int32_t team) {
    return team == 0 ? 1 : 0;
}

// The row on which a man of this team is crowned.
inline int32_t crowningRow(const Sides& sides, int32_t team) {
    return team == sides.player ? kBoardSize - 1 : 0;
}

inline bool canCapture(const Stone& piece) {
    return piece.moves >= 16;
}

inline bool isJump(const Move& move) {
    return move.stoneTaken != kNone;
}

// A real team of the match, not kNoTeam nor a number read from a damaged record.
constexpr bool isTeam(int32_t team) {
    return team >= 0 && team < kTeamCount;
}

// A real piece number within one team.
constexpr bool isStoneNumber(int32_t stone) {
    return stone >= 0 && stone < kStonesPerTeam;
}

// The square a jump from origin to destination passes over, where the taken piece stood.
constexpr CellCoord jumpedSquare(CellCoord origin, CellCoord destination) {
    return {(origin.x + destination.x) / 2, (origin.y + destination.y) / 2};
}

inline CellCoord jumpedSquare(const Move& move) {
    return jumpedSquare(move.origin, move.destination);
}

// Recomputes the moves bitmask of the piece on (x, y) from the board alone. Squares off
// the board and empty squares are left alone, which lets updateMoves call it blindly.
void setMoves(Board& board, MenInfo& menInfo, const Sides& sides, int32_t x, int32_t y);

// The squares whose pieces a move from origin to destination can have affected, in the
// order updateMoves visits them: 14 for a step, 19 for a jump (some off the board).
// Kept apart from updateMoves so the pattern itself can be checked.
template <class Visit>
void forEachUpdatedSquare(CellCoord origin, CellCoord destination, Visit&& visit) {
    const int32_t sx = destination.x > origin.x ? 1 : -1;
    const int32_t sy = destination.y > origin.y ? 1 : -1;
    visit(origin.x - 2 * sx, origin.y - 2 * sy);
    visit(origin.x - sx, origin.y - sy);
    visit(destination.x + sx, destination.y + sy);
    visit(destination.x + 2 * sx, destination.y + 2 * sy);
    for (CellCoord c = origin;; c = {c.x + sx, c.y + sy}) {
        visit(c.x + 2 * sx, c.y - 2 * sy);
        visit(c.x + sx, c.y - sy);
        visit(c.x, c.y);
        visit(c.x - sx, c.y + sy);
        visit(c.x - 2 * sx, c.y + 2 * sy);
        if (c.x == destination.x) break;
    }
}

// After a piece went from originInt to destinationInt (grids already updated), brings
// every piece whose moves can have changed up to date again.
void updateMoves(Board& board, MenInfo& menInfo, const Sides& sides, CellCoord originInt,
                 CellCoord destinationInt);

// Takes the piece on (x, y) off the grids; the square must hold a piece. The piece keeps
// its isKing so that undoing the capture brings it back as it was.
CapturedStone removeStone(Board& board, MenInfo& menInfo, int32_t x, int32_t y);

// The Move record of piece (team, stone) going in direction k from where it stands.
// Inline because the search builds one for every position it visits.
inline Move makeMove(const Board& board, const MenInfo& menInfo, const Sides& sides, int32_t team,
                     int32_t stone, int direction) {
    const Stone& piece = menInfo[team][stone];
    const CellCoord origin{piece.x, piece.y};
    const CellCoord destination{piece.x + movesInt[0][direction], piece.y + movesInt[1][direction]};
    const CellCoord over = jumpedSquare(origin, destination);
    const int32_t taken = direction >= kFirstJumpDirection ? board[over.x][over.y].stone : kNone;
    const bool crowns = destination.y == crowningRow(sides, team) && !piece.isKing;
    return {team, stone, taken, origin, destination, crowns};
}

// Plays one step or one jump on the grids in the order the match uses: empty the origin,
// put the piece on the destination, take the jumped piece, crown, then updateMoves.
// Returns what was captured, if anything.
std::optional<CapturedStone> applyMove(Board& board, MenInfo& menInfo, const Sides& sides,
                                       const Move& move);

// applyMove without the final updateMoves: every moves bitmask is left as it was. For a
// caller that refreshes only the pieces it is going to read.
std::optional<CapturedStone> moveStone(Board& board, MenInfo& menInfo, const Move& move);

// A jump that did not crown and leaves the piece able to capture again goes on.
inline bool chainContinues(const MenInfo& menInfo, const Move& move) {
    return isJump(move) && !move.becameKing && canCapture(menInfo[move.team][move.stone]);
}
