#include "rules/turns.hpp"

std::vector<Turn> legalTurns(const Board& board, const MenInfo& menInfo, const Sides& sides,
                             int32_t team) {
    std::vector<Turn> turns;
    forEachTurn(board, menInfo, sides, team,
                [&](const Board&, const MenInfo&, std::span<const Move> moves) {
                    turns.emplace_back(moves.begin(), moves.end());
                });
    return turns;
}

uint64_t perft(const Board& board, const MenInfo& menInfo, const Sides& sides, int32_t team,
               int depth) {
    if (depth <= 0) return 1;
    uint64_t count = 0;
    forEachTurn(
        board, menInfo, sides, team,
        [&](const Board& nextBoard, const MenInfo& nextMen, std::span<const Move>) {
            count += depth == 1 ? 1 : perft(nextBoard, nextMen, sides, otherTeam(team), depth - 1);
        });
    return count;
}
