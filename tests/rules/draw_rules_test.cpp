/*
 * Covers the two ways a game is drawn, by repetition and by quiet moves, and the two functions
 * that feed them. The watch tests use made-up keys, because DrawWatch only compares keys and
 * counts turns: start records the first position, and afterTurn adds one with a flag that says
 * whether the turn was irreversible. The remaining tests parse real positions to check how
 * irreversibleTurn judges a turn and what positionKey tells apart.
 */
#include "rules/draw_rules.hpp"

#include <gtest/gtest.h>

#include "rules/notation.hpp"
#include "rules/turns.hpp"

namespace {

// A position told apart from every other by the number n on it: only the keys
// matter to the watch.
PositionKey keyNumbered(int n, int32_t side = kWhite) {
    // The low seven bits of n become squares 0 to 6, so n = 5 marks squares 0 and 2. Numbers from
    // 0 to 127 give different keys, enough for the 80 used here; 128 would equal 0 again.
    PositionKey key;
    key.sideToMove = side;
    for (int i = 0; i < 7; ++i)
        key.squares[static_cast<size_t>(i)] = static_cast<int8_t>((n >> i) & 1);
    return key;
}

TEST(DrawWatchTest, TheSamePositionWithTheSameSideToMoveAThirdTimeIsADraw) {
    DrawWatch watch;
    // The starting position counts as its first occurrence. Key 0 therefore comes a second time
    // after four turns and a third time after eight, while 1, 2 and 3 have each been seen only
    // twice.
    watch.start(keyNumbered(0));
    // Two kings going back and forth: 0, 1, 2, 3, 0, 1, 2, 3, 0.
    const int cycle[] = {1, 2, 3, 0, 1, 2, 3};
    for (int n : cycle) {
        watch.afterTurn(keyNumbered(n), false);
        EXPECT_EQ(watch.reason(), DrawReason::None) << n;
    }
    watch.afterTurn(keyNumbered(0), false);
    EXPECT_EQ(watch.reason(), DrawReason::Repetition);
}

// The squares are the same four times over, but each side is to move in only two of them. A key
// without the side would reach three at the second turn.
TEST(DrawWatchTest, TheSameSquaresWithTheOtherSideToMoveAreAnotherPosition) {
    DrawWatch watch;
    watch.start(keyNumbered(0, kWhite));
    watch.afterTurn(keyNumbered(0, kBlack), false);
    watch.afterTurn(keyNumbered(0, kWhite), false);
    watch.afterTurn(keyNumbered(0, kBlack), false);
    EXPECT_EQ(watch.reason(), DrawReason::None);
}

TEST(DrawWatchTest, FortyQuietMovesByEachSideAreADraw) {
    DrawWatch watch;
    watch.start(keyNumbered(0));
    // Turns of both sides are counted together, so forty each makes 80. The loop stops at 79 with
    // a new key every time, which keeps repetition out of it.
    for (int n = 1; n < DrawWatch::kQuietTurnsForDraw; ++n) watch.afterTurn(keyNumbered(n), false);
    EXPECT_EQ(watch.quietTurns(), 79);
    EXPECT_EQ(watch.reason(), DrawReason::None);
    watch.afterTurn(keyNumbered(DrawWatch::kQuietTurnsForDraw), false);
    EXPECT_EQ(watch.reason(), DrawReason::FortyMoves);
}

TEST(DrawWatchTest, ACaptureOrAMansMoveStartsBothCountsAfresh) {
    DrawWatch watch;
    watch.start(keyNumbered(0));
    for (int n : {1, 2, 3, 0, 1, 2, 3}) watch.afterTurn(keyNumbered(n), false);
    // Without the reset this would be the third occurrence of key 0 and thus a draw.
    watch.afterTurn(keyNumbered(0), true);
    EXPECT_EQ(watch.reason(), DrawReason::None) << "positions before it cannot come back";
    EXPECT_EQ(watch.quietTurns(), 0);
    // Keys 1, 2 and 3 were each seen twice before the reset, so a history that was kept would
    // report a repetition here. The 79 quiet turns also stay one short of the limit only if the
    // count restarted from 0.
    for (int n = 1; n < 80; ++n) watch.afterTurn(keyNumbered(n), false);
    EXPECT_EQ(watch.reason(), DrawReason::None);
}

// White kings on 14 and 23, a black king on 1 and a black man on 3.
struct TurnCase {
    const char* name;
    const char* fen;
    int32_t side;
    bool irreversible;
};

class IrreversibleTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(IrreversibleTurnTest, EveryTurnOfTheSideIsJudgedAlike) {
    const FenPosition fen = parseFen(GetParam().fen);
    const std::vector<Turn> turns =
        legalTurns(fen.position.board, fen.position.menInfo, kNotationSides, GetParam().side);
    // With no turns the loop below would check nothing and the case would pass.
    ASSERT_FALSE(turns.empty());
    for (const Turn& turn : turns)
        EXPECT_EQ(irreversibleTurn(fen.position.menInfo, turn), GetParam().irreversible)
            << formatTurn(turn);
}

// Only a king's step without a capture is reversible. The KingCaptures case also relies on
// legalTurns offering no quiet step while a capture is possible, since such a step would be judged
// reversible.
INSTANTIATE_TEST_SUITE_P(Turns, IrreversibleTurnTest,
                         ::testing::Values(TurnCase{"KingSteps", "W:WK14:BK1", kWhite, false},
                                           TurnCase{"ManSteps", "W:W22:BK1", kWhite, true},
                                           TurnCase{"KingCaptures", "W:WK18:BK1,14", kWhite, true},
                                           TurnCase{"ManCaptures", "B:W18:B14,1", kBlack, true}),
                         [](const ::testing::TestParamInfo<TurnCase>& c) {
                             return std::string(c.param.name);
                         });

TEST(PositionKeyTest, PiecesAreAlikeWhateverTheirNumbers) {
    // Both strings describe the same pieces, but each side lists them in the opposite order, so
    // the stone numbers may differ while the keys must not.
    const FenPosition a = parseFen("W:WK14,K23:BK1,3");
    const FenPosition b = parseFen("W:WK23,K14:B3,K1");
    EXPECT_EQ(positionKey(a.position.board, a.position.menInfo, kWhite),
              positionKey(b.position.board, b.position.menInfo, kWhite));
}

TEST(PositionKeyTest, AKingAndAManOnOneSquareDiffer) {
    const FenPosition man = parseFen("W:W14:B1");
    const FenPosition king = parseFen("W:WK14:B1");
    EXPECT_NE(positionKey(man.position.board, man.position.menInfo, kWhite),
              positionKey(king.position.board, king.position.menInfo, kWhite));
}

}  // namespace
