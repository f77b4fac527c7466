/*
 * Checks the position the game starts from and the checker that finds contradictions in a
 * position. A position is held twice, as a grid of cells and as a list of pieces with their
 * coordinates and cached move bits, and the two must agree. The first suite builds the start for
 * both colour choices and expects the checker to stay silent. The second damages such a start in
 * one way per case and expects the checker to describe the damage.
 */
#include "rules/position.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "rules/invariants.hpp"

namespace {

class StartingPosition : public ::testing::TestWithParam<Sides> {};

TEST_P(StartingPosition, OnlyTheFrontRowsCanMoveAndTheMovesAreCurrent) {
    const Sides sides = GetParam();
    const Position p = startingPosition(sides);
    for (int32_t s = 0; s < kStonesPerTeam; ++s) {
        // Pieces 0 to 7 are shut in behind the front row. Piece 8 stands at the edge and has one
        // way forward, bit 1, while 9 to 11 have two, 1 | 2 = 3. The other side uses bits 4 and 8
        // in the same way, giving 4 and 12.
        const uint8_t human = s == 8 ? 1 : s > 8 ? 3 : 0;
        const uint8_t computer = s == 8 ? 4 : s > 8 ? 12 : 0;
        EXPECT_EQ(p.menInfo[sides.player][s].moves, human) << "human piece " << s;
        EXPECT_EQ(p.menInfo[sides.opponent][s].moves, computer) << "computer piece " << s;
    }
    EXPECT_EQ(p.board[0][0], (BoardCell{sides.player, 0}));
    EXPECT_EQ(p.board[7][7], (BoardCell{sides.opponent, 0}));
    EXPECT_EQ(p.board[7][0], BoardCell{});
    EXPECT_EQ(p.board[0][7], BoardCell{});
    // The opponent is numbered from its own corner (7, 7), so its last piece, 11, ends at the far
    // left of its front row.
    EXPECT_EQ(p.board[1][5], (BoardCell{sides.opponent, 11}));
    EXPECT_EQ(findBrokenInvariant(p.board, p.menInfo, sides), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(BothColours, StartingPosition,
                         ::testing::Values(Sides{0, 1}, Sides{1, 0}));

// One way to damage a sound start, with a piece of the message it must cause. The name also
// becomes the test's name, so it may hold letters and digits only.
struct Corruption {
    const char* name;
    std::function<void(Position&)> apply;
    const char* expected;  // part of the description
};

class BrokenInvariant : public ::testing::TestWithParam<Corruption> {};

TEST_P(BrokenInvariant, IsDescribed) {
    Position p = startingPosition({0, 1});
    GetParam().apply(p);
    const auto broken = findBrokenInvariant(p.board, p.menInfo, {0, 1});
    // Stops before the message is read when the checker found nothing.
    ASSERT_TRUE(broken.has_value());
    EXPECT_NE(broken->find(GetParam().expected), std::string::npos) << *broken;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenInvariant,
    ::testing::Values(Corruption{"BoardAndPieceDisagree",
                                 [](Position& p) { p.menInfo[0][8].x = 2; }, "says it is on"},
                      Corruption{"PieceLeftOffTheBoard", [](Position& p) { p.board[0][2] = {}; },
                                 "piece (0, 8) says"},
                      Corruption{"EmptySquareWithStone",
                                 [](Position& p) { p.board[3][3].stone = 4; }, "has no team"},
                      Corruption{"StaleMoves", [](Position& p) { p.menInfo[1][9].moves = 4; },
                                 "setMoves gives 12"},
                      Corruption{"CapturedPieceWithMoves",
                                 [](Position& p) {
                                     p.board[0][2] = {};
                                     // Cell and coordinates are cleared together, so the capture
                                     // itself is consistent and the left-over move bit 1 is the
                                     // one thing wrong.
                                     p.menInfo[0][8] = {-1, -1, false, 1};
                                 },
                                 "captured piece (0, 8)"},
                      Corruption{"PieceOnLightSquare",
                                 [](Position& p) {
                                     p.board[0][2] = {};
                                     // The piece is moved in the grid and in the list alike, so
                                     // both agree on (1, 2); what remains wrong is that 1 + 2 is
                                     // odd, which makes the square a light one.
                                     p.board[1][2] = {0, 8};
                                     p.menInfo[0][8].x = 1;
                                 },
                                 "not a playing square"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
