/*
 * Checks the bit mask board core against the grid-based game functions, which act as the
 * reference. The first test fixes the square numbering and the four step directions that the rest
 * relies on. The second plays random games on both representations at once: each move is applied
 * to the grids with applyMove and to the masks with play, then differences compares the two. Turn
 * lists are compared before each turn, and at the end the recorded moves are taken back to reach
 * the start.
 */
#include "rules/bitboard.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/random.hpp"
#include "rules/grid_turns.hpp"
#include "rules/position.hpp"
#include "rules/turns.hpp"

namespace {

TEST(BitBoardSquares, NumberEveryPlayingSquareOnceAndStepByRotation) {
    std::set<int> seen;
    for (int32_t y = 0; y < kBoardSize; ++y) {
        // Playing squares have an even x + y, so odd rows start at x = 1.
        for (int32_t x = y % 2; x < kBoardSize; x += 2) {
            const int square = squareAt(x, y);
            ASSERT_TRUE(seen.insert(square).second) << x << "," << y;
            EXPECT_EQ(coordOf(square), (CellCoord{x, y}));
            for (int k = 0; k < 4; ++k) {
                const int32_t nx = x + movesInt[0][k], ny = y + movesInt[1][k];
                // The direction is a template argument and must be known at compile time, hence
                // one branch per value of k.
                const SquareMask stepped = k == 0   ? stepAll<0>(bitOf(square))
                                           : k == 1 ? stepAll<1>(bitOf(square))
                                           : k == 2 ? stepAll<2>(bitOf(square))
                                                    : stepAll<3>(bitOf(square));
                // A step over the edge has to yield an empty mask; a bit wrapping round to another
                // row would show up here.
                EXPECT_EQ(stepped, onBoard(nx, ny) ? bitOf(squareAt(nx, ny)) : 0u)
                    << x << "," << y << " direction " << k;
                if (onBoard(nx, ny)) {
                    EXPECT_EQ(neighbour(square, k), squareAt(nx, ny));
                }
            }
        }
    }
    EXPECT_EQ(seen.size(), 32u);
    EXPECT_EQ(std::popcount(kTopRow), 4);
    EXPECT_EQ(std::popcount(kBottomRow), 4);
}

// The grids' own record of where the pieces are and what they can do, against the core.
std::string differences(const Position& p, const BitBoard& bb, const Sides& sides) {
    if (!(toBitBoard(p.board, p.menInfo, sides) == bb)) return "the masks or the table differ";
    for (int square = 0; square < kSquares; ++square) {
        const CellCoord c = coordOf(square);
        const BoardCell cell = p.board[c.x][c.y];
        if (cell.team == kNoTeam) continue;
        const uint8_t grid = p.menInfo[cell.team][cell.stone].moves;
        if (movesOf(bb, square) != grid) {
            return "piece on " + std::to_string(c.x) + "," + std::to_string(c.y) + ": setMoves " +
                   std::to_string(grid) + ", core " + std::to_string(movesOf(bb, square));
        }
    }
    return {};
}

std::vector<Turn> gridTurns(const Position& p, const Sides& sides, int32_t team) {
    std::vector<Turn> turns;
    forEachGridTurn(p.board, p.menInfo, sides, team,
                    [&](const Board&, const MenInfo&, std::span<const Move> moves) {
                        // Copies the moves, so the list stays valid whatever happens to the span's
                        // storage after the callback returns.
                        turns.emplace_back(moves.begin(), moves.end());
                    });
    return turns;
}

// Random games, both colour choices, played on the grids with the game's functions and on
// the core with play: after every step or jump both describe the same position and every
// piece's moves byte from setMoves/updateMoves/removeStone is what the core finds; both
// list the same turns in the same order; taking every move back restores the start.
TEST(BitBoardAgainstGrids, AgreeAfterEveryMoveOfRandomGames) {
    size_t positions = 0;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        const Sides sides = seed % 2 ? Sides{0, 1} : Sides{1, 0};
        SeededRandom random(seed);
        Position p = startingPosition(sides);
        BitBoard bb = toBitBoard(p.board, p.menInfo, sides);
        const BitBoard start = bb;
        std::vector<BitMove> played;
        int32_t side = sides.opponent;
        for (int turn = 0; turn < 150; ++turn) {
            const std::vector<Turn> turns = legalTurns(p.board, p.menInfo, sides, side);
            // Order counts as well as content, since the vectors are compared element by element.
            ASSERT_EQ(turns, gridTurns(p, sides, side)) << "seed " << seed << " turn " << turn;
            if (turns.empty()) break;
            // A multiple jump is several moves of one turn, so the comparison also covers the
            // positions between jumps, and the side changes only after the loop.
            for (const Move& move : turns[random.range(0, static_cast<int>(turns.size()))]) {
                const int from = squareAt(move.origin.x, move.origin.y);
                const int to = squareAt(move.destination.x, move.destination.y);
                // Built while bb still holds the position before the move. The captured piece is
                // on the midpoint: a jump from (2,2) to (4,4) takes the one on (3,3).
                const BitMove bitMove =
                    isJump(move) ? bitJump(bb, move.team, from,
                                           squareAt((move.origin.x + move.destination.x) / 2,
                                                    (move.origin.y + move.destination.y) / 2),
                                           to)
                                 : bitStep(bb, move.team, from, to);
                ASSERT_EQ(toMove(bitMove), move) << "seed " << seed << " turn " << turn;
                applyMove(p.board, p.menInfo, sides, move);
                play(bb, bitMove);
                played.push_back(bitMove);
                ++positions;
                const std::string broken = differences(p, bb, sides);
                ASSERT_TRUE(broken.empty())
                    << "seed " << seed << " turn " << turn << ": " << broken;
            }
            side = otherTeam(side);
        }
        // Moves are taken back last first, since each one was made on the position its
        // predecessors left.
        for (auto m = played.rbegin(); m != played.rend(); ++m) takeBack(bb, *m);
        ASSERT_EQ(bb, start) << "seed " << seed;
    }
    RecordProperty("positions", static_cast<int>(positions));
}

}  // namespace
