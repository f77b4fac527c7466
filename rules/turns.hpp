#pragma once
// Whole turns: one step, or one jump and the rest of its chain as the rules continue it.
// The match and the search walk single moves themselves; tools, tests and notation need
// the turn as a unit (perft, divide, PDN, random play).

#include <span>
#include <vector>

#include "rules/move_rules.hpp"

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

namespace turns_detail {

template <class Visit>
void continueTurn(const Board& board, const MenInfo& menInfo, const Sides& sides,
                  std::array<Move, kMaxTurnMoves>& moves, int count, Visit& visit) {
    const Move& last = moves[count - 1];
    if (!chainContinues(menInfo, last)) {
        visit(board, menInfo, std::span<const Move>(moves.data(), count));
        return;
    }
    for (int d = kFirstJumpDirection; d < 8; ++d) {
        if (!(menInfo[last.team][last.stone].moves & (1u << d))) continue;
        Board nextBoard = board;
        MenInfo nextMen = menInfo;
        moves[count] = makeMove(nextBoard, nextMen, sides, last.team, last.stone, d);
        applyMove(nextBoard, nextMen, sides, moves[count]);
        continueTurn(nextBoard, nextMen, sides, moves, count + 1, visit);
    }
}

}  // namespace turns_detail

// Calls visit(board, menInfo, moves) once for every legal turn of the side, with the
// position after the turn; pieces in number order, directions ascending. Grids are
// copied on the stack, so walking turns allocates nothing.
template <class Visit>
void forEachTurn(const Board& board, const MenInfo& menInfo, const Sides& sides, int32_t team,
                 Visit&& visit) {
    const bool jumps = mustCapture(menInfo, team);
    const int first = jumps ? kFirstJumpDirection : 0;
    std::array<Move, kMaxTurnMoves> moves;
    for (int32_t s = 0; s < kStonesPerTeam; ++s) {
        for (int d = first; d < first + 4; ++d) {
            if (!(menInfo[team][s].moves & (1u << d))) continue;
            Board nextBoard = board;
            MenInfo nextMen = menInfo;
            moves[0] = makeMove(nextBoard, nextMen, sides, team, s, d);
            applyMove(nextBoard, nextMen, sides, moves[0]);
            turns_detail::continueTurn(nextBoard, nextMen, sides, moves, 1, visit);
        }
    }
}

std::vector<Turn> legalTurns(const Board& board, const MenInfo& menInfo, const Sides& sides,
                             int32_t team);

// The number of sequences of `depth` whole turns starting with `team` to move.
uint64_t perft(const Board& board, const MenInfo& menInfo, const Sides& sides, int32_t team,
               int depth);
