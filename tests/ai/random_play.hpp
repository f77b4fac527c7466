#pragma once
// Positions drawn from seeded random play, shared by the search tests and the search
// benchmark: whole random turns from the starting position, keeping the positions in
// which the computer is to move.

#include <vector>

#include "platform/random.hpp"
#include "rules/position.hpp"
#include "rules/turns.hpp"

struct PlayedPosition {
    Position position;
    int turnsPlayed = 0;
    int kings = 0;
    int pieces = 0;
};

inline int countPieces(const MenInfo& menInfo, bool kingsOnly) {
    int n = 0;
    for (const auto& team : menInfo) {
        for (const Stone& p : team) n += p.x != kNone && (!kingsOnly || p.isKing);
    }
    return n;
}

// Plays one random game (computer first, as a new match starts) and returns every
// position in which the computer was to move and had a legal move.
inline std::vector<PlayedPosition> playRandomGame(const Sides& sides, RandomSource& random,
                                                  int maxTurns = 200) {
    std::vector<PlayedPosition> seen;
    Position position = startingPosition(sides);
    int32_t toMove = sides.opponent;
    for (int turn = 0; turn < maxTurns; ++turn) {
        const std::vector<Turn> turns = legalTurns(position.board, position.menInfo, sides, toMove);
        if (turns.empty()) break;
        if (toMove == sides.opponent) {
            seen.push_back({position, turn, countPieces(position.menInfo, true),
                            countPieces(position.menInfo, false)});
        }
        for (const Move& move : turns[random.range(0, static_cast<int>(turns.size()))]) {
            applyMove(position.board, position.menInfo, sides, move);
        }
        toMove = otherTeam(toMove);
    }
    return seen;
}
