/*
 * Walks whole turns on a bitboard built from the match's grids, either copying them out as Move
 * records or counting the sequences they form.
 */
#include "rules/turns.hpp"

Turn toTurn(std::span<const BitMove> moves) {
    Turn turn;
    turn.reserve(moves.size());
    for (const BitMove& m : moves) turn.push_back(toMove(m));
    return turn;
}

std::vector<Turn> legalTurns(const Board& board, const MenInfo& menInfo, const Sides& sides,
                             int32_t team) {
    BitBoard bb = toBitBoard(board, menInfo, sides);
    std::vector<Turn> turns;
    // The span points into storage the walk reuses, so each turn must be copied before the
    // callback returns.
    forEachTurn(bb, team,
                [&](BitBoard&, std::span<const BitMove> moves) { turns.push_back(toTurn(moves)); });
    return turns;
}

uint64_t perft(BitBoard& bb, int32_t team, int depth) {
    if (depth <= 0) return 1;
    uint64_t count = 0;
    if (depth == 1) {
        forEachTurn<TurnOrder::any>(bb, team,
                                    [&](BitBoard&, std::span<const BitMove>) { ++count; });
        return count;
    }
    forEachTurn<TurnOrder::any>(bb, team, [&](BitBoard& after, std::span<const BitMove>) {
        // `team ^ 1` swaps 0 and 1. A side with no turn adds 0, so games ending before the full
        // depth are not counted.
        count += perft(after, team ^ 1, depth - 1);
    });
    return count;
}

uint64_t perft(const Board& board, const MenInfo& menInfo, const Sides& sides, int32_t team,
               int depth) {
    BitBoard bb = toBitBoard(board, menInfo, sides);
    return perft(bb, team, depth);
}
