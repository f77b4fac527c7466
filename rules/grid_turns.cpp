/*
 * Counts the sequences of whole turns of the given depth, sides alternating; a side left without a
 * turn before the depth runs out adds 0.
 */
#include "rules/grid_turns.hpp"

uint64_t gridPerft(const Board& board, const MenInfo& menInfo, const Sides& sides, int32_t team,
                   int depth) {
    if (depth <= 0) return 1;
    uint64_t count = 0;
    forEachGridTurn(
        board, menInfo, sides, team,
        [&](const Board& nextBoard, const MenInfo& nextMen, std::span<const Move>) {
            count +=
                depth == 1 ? 1 : gridPerft(nextBoard, nextMen, sides, otherTeam(team), depth - 1);
        });
    return count;
}
