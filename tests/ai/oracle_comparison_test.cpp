// The production search must return exactly what the literal transcription returns, score
// and whole line, for the same random draws, on positions from random play.

#include <gtest/gtest.h>

#include <iostream>
#include <limits>

#include "ai/minimax.hpp"
#include "ai/minimax_oracle.hpp"
#include "ai/random_play.hpp"

namespace {

#ifdef CHECKERS_SANITIZED_BUILD
constexpr uint64_t kGames = 3;
#else
constexpr uint64_t kGames = 60;
#endif

std::vector<PlayedPosition> positionsFor(const Sides& sides, uint64_t gameSeed) {
    SeededRandom play(gameSeed);
    return playRandomGame(sides, play);
}

// Searches one position with both at the given depth, both drawing from a fresh source
// with the same seed, and checks that neither touched the grids it was handed.
void expectSameSearch(const Position& position, const Sides& sides, int32_t depth, uint64_t seed,
                      const std::string& where) {
    Position live = position;
    SeededRandom productionRandom(seed), oracleRandom(seed);
    const AIact production = minimax(live.board, live.menInfo, sides, depth, productionRandom);
    ASSERT_EQ(live, position) << where;
    const AIact oracle = minimaxOracleRoot(live.board, live.menInfo, depth, sides, oracleRandom);
    ASSERT_EQ(live, position) << where;
    ASSERT_EQ(production.score, oracle.score) << where;
    ASSERT_EQ(production.moves, oracle.moves) << where;
    ASSERT_EQ(productionRandom.value(), oracleRandom.value())
        << where << ": different number of draws";
}

TEST(OracleComparison, ProductionSearchMatchesTheTranscriptionOnRandomPositions) {
    size_t positions = 0;
    for (uint64_t game = 1; game <= kGames; ++game) {
        const Sides sides = game % 3 == 0 ? Sides{1, 0} : Sides{0, 1};
        for (const PlayedPosition& played : positionsFor(sides, game)) {
            ++positions;
            for (int32_t depth = 0; depth <= 5; ++depth) {
                const uint64_t seed =
                    game * 1000 + static_cast<uint64_t>(played.turnsPlayed) * 10 + depth;
                expectSameSearch(played.position, sides, depth, seed,
                                 "game " + std::to_string(game) + " turn " +
                                     std::to_string(played.turnsPlayed) + " depth " +
                                     std::to_string(depth));
                if (HasFatalFailure()) return;
            }
        }
    }
    RecordProperty("positions", static_cast<int>(positions));
    std::cout << "compared " << positions << " positions at depths 0-5\n";
}

// The root narrows its window as it goes; that must not change the answer. Each root
// candidate searched alone with the full window gives its exact value, and the root's
// score must be the best of them and belong to the move it chose.
TEST(OracleComparison, CutOffsDoNotChangeTheRootResult) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min(),
                      kMax = std::numeric_limits<int32_t>::max();
    const Sides sides{0, 1};
    for (uint64_t game = 1; game <= 4; ++game) {
        for (const PlayedPosition& played : positionsFor(sides, 500 + game)) {
            Position live = played.position;
            SeededRandom random(game);
            const AIact result = minimax(live.board, live.menInfo, sides, 3, random);
            int32_t best = kMin;
            int32_t chosenValue = kMin;
            for (const Turn& turn : legalTurns(live.board, live.menInfo, sides, sides.opponent)) {
                const std::vector<Move> first = {turn.front()};
                SeededRandom unused(0);
                const int32_t value = minimaxOracle(live.board, live.menInfo, &first, kMin, kMax, 0,
                                                    0, 3, sides, unused)
                                          .score;
                best = std::max(best, value);
                if (turn.front() == result.moves.front()) chosenValue = value;
            }
            ASSERT_EQ(result.score, best) << "game " << game << " turn " << played.turnsPlayed;
            ASSERT_EQ(chosenValue, best) << "game " << game << " turn " << played.turnsPlayed;
        }
    }
}

}  // namespace
