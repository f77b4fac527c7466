/*
 * Checks the moves byte that each piece carries and the functions that keep it true as pieces
 * move, are captured or are crowned. Positions come from BoardFixture, where pieces are put down
 * first and ready then computes every byte. The setMoves tests fix the meaning of the bits, the
 * updateMoves tests fix which squares are refreshed after a move, and the last tests follow
 * removeStone, makeMove and applyMove through whole moves. Several tests fill the bytes with a
 * marker value first, to tell a piece that was recomputed from one that was left alone.
 */
#include "rules/move_rules.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "rules/board_fixture.hpp"

namespace {

// Pieces are given by role and not by colour, so the same layout can be used whichever colour the
// human plays.
struct Piece {
    bool human;
    int32_t x, y;
    bool isKing;
};

struct SetMovesCase {
    const char* name;
    Sides sides;
    std::vector<Piece> pieces;  // the first one is the piece under test
    int expected;
};

class SetMovesTest : public ::testing::TestWithParam<SetMovesCase> {};

TEST_P(SetMovesTest, ComputesTheBitsOfTheFirstPiece) {
    const SetMovesCase& c = GetParam();
    BoardFixture f;
    f.sides = c.sides;
    for (const Piece& p : c.pieces)
        p.human ? f.human(p.x, p.y, p.isKing) : f.computer(p.x, p.y, p.isKing);
    // Runs after all the pieces are down, because a piece's bits depend on its neighbours and on
    // the squares behind them.
    f.ready();
    EXPECT_EQ(f.at(c.pieces[0].x, c.pieces[0].y).moves, c.expected);
}

const Sides kWhiteHuman{0, 1};
const Sides kBlackHuman{1, 0};

// Bits 1, 2, 4 and 8 are steps up-right, up-left, down-left and down-right, and the jump in the
// same direction is the step's bit times 16. In KingJumpsBackwards the king on 4,4 has an enemy on
// 3,3, so the down-left step 4 is blocked and the jump 64 to 2,2 takes its place. Men go up for
// the human and down for the computer, whatever their colours.
INSTANTIATE_TEST_SUITE_P(
    Bits, SetMovesTest,
    ::testing::Values(
        SetMovesCase{"EdgeManOneStep", kWhiteHuman, {{true, 0, 2, false}}, 1},
        SetMovesCase{
            "BlockedStepBecomesJump", kWhiteHuman, {{true, 0, 2, false}, {false, 1, 3, false}}, 16},
        SetMovesCase{"ManNeverJumpsBackwards",
                     kWhiteHuman,
                     {{true, 4, 4, false}, {false, 3, 3, false}},
                     1 | 2},
        SetMovesCase{"KingJumpsBackwards",
                     kWhiteHuman,
                     {{true, 4, 4, true}, {false, 3, 3, false}},
                     1 | 2 | 8 | 64},
        SetMovesCase{
            "NoJumpOverOwnPiece", kWhiteHuman, {{true, 2, 2, false}, {true, 3, 3, false}}, 2},
        SetMovesCase{"NoJumpOntoOccupiedSquare",
                     kWhiteHuman,
                     {{true, 2, 2, false}, {false, 3, 3, false}, {false, 4, 4, false}},
                     2},
        SetMovesCase{"KingInCornerOneStep", kWhiteHuman, {{true, 0, 0, true}}, 1},
        SetMovesCase{"ComputerManMovesDown", kWhiteHuman, {{false, 3, 5, false}}, 4 | 8},
        SetMovesCase{"ComputerManJumpsDown",
                     kWhiteHuman,
                     {{false, 3, 5, false}, {true, 2, 4, false}},
                     8 | 64},
        SetMovesCase{"ComputerKingAllFour", kWhiteHuman, {{false, 3, 3, true}}, 1 | 2 | 4 | 8},
        SetMovesCase{"NoMoveOffTheTopRow", kWhiteHuman, {{true, 3, 7, false}}, 0},
        SetMovesCase{"HumanOnBlackMovesUp", kBlackHuman, {{true, 0, 2, false}}, 1},
        SetMovesCase{"ComputerOnWhiteJumpsDown",
                     kBlackHuman,
                     {{false, 3, 5, false}, {true, 4, 4, false}},
                     4 | 128}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SetMoves, IgnoresEmptyAndOffBoardSquares) {
    BoardFixture f;
    f.human(2, 2);
    f.computer(5, 5);
    Position& p = f.ready();
    for (auto& team : p.menInfo) {
        // A marker unlike the real bytes of these pieces, so that any write by setMoves shows in
        // the comparison below.
        for (Stone& s : team) s.moves = 0xAB;
    }
    const MenInfo before = p.menInfo;
    // The first four squares lie off the board, one past each edge, and must be rejected before
    // the board is indexed. The last two are on it but empty.
    for (auto [x, y] :
         std::vector<std::pair<int, int>>{{-1, 3}, {8, 0}, {3, -1}, {0, 8}, {4, 4}, {7, 7}}) {
        setMoves(p.board, p.menInfo, f.sides, x, y);
    }
    EXPECT_EQ(p.menInfo, before);
}

std::vector<CellCoord> visitedSquares(CellCoord origin, CellCoord destination) {
    std::vector<CellCoord> squares;
    // Records the squares in calling order, so the tests below fix the order as well as the set.
    forEachUpdatedSquare(origin, destination, [&](int32_t x, int32_t y) {
        squares.push_back({x, y});
    });
    return squares;
}

TEST(UpdateMoves, VisitsFourteenSquaresForAStepAndNineteenForAJump) {
    // A change can matter to pieces up to two squares away along a diagonal, the reach of a jump.
    // First come two squares behind the origin and two beyond the destination on the line of the
    // move, then the five squares of the crossing diagonal through each end: 4 + 5 + 5 = 14.
    const std::vector<CellCoord> step = {{0, 0}, {1, 1}, {4, 4}, {5, 5}, {4, 0}, {3, 1}, {2, 2},
                                         {1, 3}, {0, 4}, {5, 1}, {4, 2}, {3, 3}, {2, 4}, {1, 5}};
    EXPECT_EQ(visitedSquares({2, 2}, {3, 3}), step);
    // A jump also empties the square in the middle, so a third crossing diagonal is added: 4 + 5 +
    // 5 + 5 = 19.
    const std::vector<CellCoord> jump = {{0, 0}, {1, 1}, {5, 5}, {6, 6}, {4, 0}, {3, 1}, {2, 2},
                                         {1, 3}, {0, 4}, {5, 1}, {4, 2}, {3, 3}, {2, 4}, {1, 5},
                                         {6, 2}, {5, 3}, {4, 4}, {3, 5}, {2, 6}};
    EXPECT_EQ(visitedSquares({2, 2}, {4, 4}), jump);
    // Going down-left mirrors the pattern: the first squares lie behind the origin.
    const std::vector<CellCoord> down = visitedSquares({5, 5}, {4, 4});
    ASSERT_EQ(down.size(), 14u);
    // From 5,5 to 4,4 the line of the move runs down-left, so two behind the origin is 7,7 and two
    // beyond the destination is 2,2.
    EXPECT_EQ(down[0], (CellCoord{7, 7}));
    EXPECT_EQ(down[3], (CellCoord{2, 2}));
}

struct UpdateCase {
    const char* name;
    CellCoord origin;
    CellCoord destination;
    std::vector<CellCoord> recomputed;  // every occupied square updateMoves must refresh
};

class UpdateMovesReach : public ::testing::TestWithParam<UpdateCase> {};

// Every piece starts with an impossible bitmask; afterwards exactly the pieces on the
// expected squares carry a real one.
TEST_P(UpdateMovesReach, RefreshesExactlyThePiecesItCanAffect) {
    const UpdateCase& c = GetParam();
    BoardFixture f;
    // The expected squares go in first, so later an index below recomputed.size() means that the
    // piece must be refreshed.
    std::vector<CellCoord> squares = c.recomputed;
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = y % 2; x < 8; x += 2) {
            const CellCoord sq{x, y};
            const bool listed = std::find(squares.begin(), squares.end(), sq) != squares.end();
            // For a jump this is the captured piece's square. For a step, integer division lands
            // on one of the two ends: 2,2 to 3,3 gives 2,2, the origin, but a step down from 5,5
            // to 4,4 would give the destination, which is still occupied. That is why the
            // destination is excluded below.
            const int32_t mx = (c.origin.x + c.destination.x) / 2,
                          my = (c.origin.y + c.destination.y) / 2;
            const bool vacated =
                sq == c.origin || (sq == CellCoord{mx, my} && !(sq == c.destination));
            // Fills up with pieces that must stay untouched, to a total of 24. Alternating the
            // teams then gives each side 12.
            if (!listed && !vacated && squares.size() < 24) squares.push_back(sq);
        }
    }
    for (size_t i = 0; i < squares.size(); ++i)
        f.put(static_cast<int32_t>(i % 2), squares[i].x, squares[i].y);
    Position& p = f.ready();
    for (auto& team : p.menInfo) {
        // No real piece can have every bit set, because a step needs the neighbouring square empty
        // and the jump over it needs it occupied.
        for (Stone& s : team) s.moves = 0xFF;
    }
    // The board already stands as it would after the move, with the destination occupied and the
    // origin and any captured square empty, which is the state updateMoves works from.
    updateMoves(p.board, p.menInfo, f.sides, c.origin, c.destination);
    for (size_t i = 0; i < squares.size(); ++i) {
        const bool expected = i < c.recomputed.size();
        EXPECT_EQ(f.at(squares[i].x, squares[i].y).moves != 0xFF, expected)
            << "square (" << squares[i].x << ", " << squares[i].y << ")";
    }
}

// The lists are the visited squares without the emptied ones: 14 less the origin leaves 13 for the
// step, and 19 less the origin and the middle leaves 17 for the jump.
INSTANTIATE_TEST_SUITE_P(Squares, UpdateMovesReach,
                         ::testing::Values(UpdateCase{"Step",
                                                      {2, 2},
                                                      {3, 3},
                                                      {{0, 0},
                                                       {1, 1},
                                                       {4, 4},
                                                       {5, 5},
                                                       {4, 0},
                                                       {3, 1},
                                                       {1, 3},
                                                       {0, 4},
                                                       {5, 1},
                                                       {4, 2},
                                                       {2, 4},
                                                       {1, 5},
                                                       {3, 3}}},
                                           UpdateCase{"Jump",
                                                      {2, 2},
                                                      {4, 4},
                                                      {{0, 0},
                                                       {1, 1},
                                                       {5, 5},
                                                       {6, 6},
                                                       {4, 0},
                                                       {3, 1},
                                                       {1, 3},
                                                       {0, 4},
                                                       {5, 1},
                                                       {4, 2},
                                                       {2, 4},
                                                       {1, 5},
                                                       {6, 2},
                                                       {5, 3},
                                                       {4, 4},
                                                       {3, 5},
                                                       {2, 6}}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(RemoveStone, EmptiesTheSquareAndKeepsTheCrown) {
    BoardFixture f;
    f.human(2, 2);
    const int32_t king = f.computer(3, 3, true);
    Position& p = f.ready();
    const CapturedStone taken = removeStone(p.board, p.menInfo, 3, 3);
    EXPECT_EQ(taken.team, f.sides.opponent);
    EXPECT_EQ(taken.stone, king);
    EXPECT_TRUE(taken.wasKing);
    EXPECT_EQ(taken.square, (CellCoord{3, 3}));
    EXPECT_EQ(p.board[3][3], BoardCell{});
    // A captured piece keeps its slot and its crown but has the position -1, -1 and no moves, so
    // its number still identifies it after the capture.
    EXPECT_EQ(p.menInfo[f.sides.opponent][king], (Stone{-1, -1, true, 0}));
}

TEST(ApplyMove, CrownsBeforeUpdatingSoTheNewKingCanGoBack) {
    BoardFixture f;
    const int32_t man = f.human(1, 5);
    Position& p = f.ready();
    // The last argument is a direction numbered like the bits, so 0 goes from 1,5 to 2,6 and 1
    // goes on to 1,7. The second move must be made after the first is applied, since makeMove
    // takes its origin from the position.
    applyMove(p.board, p.menInfo, f.sides,
              makeMove(p.board, p.menInfo, f.sides, f.sides.player, man, 0));
    applyMove(p.board, p.menInfo, f.sides,
              makeMove(p.board, p.menInfo, f.sides, f.sides.player, man, 1));
    const Stone& king = p.menInfo[f.sides.player][man];
    EXPECT_EQ((CellCoord{king.x, king.y}), (CellCoord{1, 7}));
    EXPECT_TRUE(king.isKing);
    // On the top row a man has no moves at all. Steps down to 0,6 and 2,6 appear only if the crown
    // is set before the bits are computed.
    EXPECT_EQ(king.moves, 4 | 8);
}

TEST(ApplyMove, JumpReportsTheCapturedPieceAndMakesTheMoveRecord) {
    BoardFixture f;
    const int32_t man = f.human(2, 4);
    // Takes number 0 for the computer, so the victim is number 1 and cannot be mistaken for a zero
    // left in the record.
    f.computer(7, 7);
    const int32_t victim = f.computer(3, 5);
    Position& p = f.ready();
    // Direction 4 is the jump up-right, whose bit is 16: from 2,4 over 3,5 to 4,6. It ends one row
    // short of the top, so the man is not crowned.
    const Move jump = makeMove(p.board, p.menInfo, f.sides, f.sides.player, man, 4);
    EXPECT_EQ(jump, (Move{f.sides.player, man, victim, {2, 4}, {4, 6}, false}));
    const auto taken = applyMove(p.board, p.menInfo, f.sides, jump);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->stone, victim);
    EXPECT_FALSE(taken->wasKing);
    EXPECT_EQ(p.board[3][5], BoardCell{});
}

}  // namespace
