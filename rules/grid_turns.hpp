#pragma once
// Whole turns walked with the game's own record functions: every move is played on copies
// of the grids with applyMove, so setMoves, updateMoves and removeStone decide what comes
// next. The game enumerates turns on the bitboard (rules/turns.hpp); this walk is kept as
// the reference that the bitboard is checked against, and behind `perft --grid`.

#include <span>

#include "rules/turns.hpp"

namespace grid_turns_detail {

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

}  // namespace grid_turns_detail

// Calls visit(board, menInfo, moves) once for every legal turn of the side, with the
// position after the turn; pieces in number order, directions ascending. The grids'
// moves bitmasks must be current (invariant 6), as the match keeps them.
template <class Visit>
void forEachGridTurn(const Board& board, const MenInfo& menInfo, const Sides& sides, int32_t team,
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
            grid_turns_detail::continueTurn(nextBoard, nextMen, sides, moves, 1, visit);
        }
    }
}

// perft through the grid functions.
uint64_t gridPerft(const Board& board, const MenInfo& menInfo, const Sides& sides, int32_t team,
                   int depth);
