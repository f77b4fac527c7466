#include "ai/hint.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "ai/random_play.hpp"
#include "rules/board_fixture.hpp"

namespace {

// The moves of the first turn of a line: the leading moves of the side that starts it.
std::vector<Move> firstTurn(const std::vector<Move>& line) {
    std::vector<Move> turn;
    for (const Move& move : line) {
        if (!turn.empty() && move.team != turn.front().team) break;
        turn.push_back(move);
    }
    return turn;
}

class HintOnPlayedPositions : public ::testing::TestWithParam<Sides> {};

// Turning a position round twice gives it back, moves bitmasks included, and the search
// on the turned position is the hint for the side that stands there in the human's place.
TEST_P(HintOnPlayedPositions, IsTheComputersAnswerTurnedRound) {
    const Sides sides = GetParam();
    SeededRandom play(7);
    int checked = 0;
    for (const PlayedPosition& played : playRandomGame(sides, play, 120)) {
        const Position& p = played.position;
        const TurnedPosition turned = turnedRound(p.menInfo, sides);
        const TurnedPosition again = turnedRound(turned.menInfo, sides);
        ASSERT_EQ(again.board, p.board) << "after " << played.turnsPlayed << " turns";
        ASSERT_EQ(again.menInfo, p.menInfo) << "after " << played.turnsPlayed << " turns";

        SeededRandom forComputer(played.turnsPlayed);
        SeededRandom forHint(played.turnsPlayed);
        const AIact computer = minimax(p.board, p.menInfo, sides, 3, forComputer);
        const AIact hint = hintFor(turned.menInfo, sides, 3, forHint);
        EXPECT_EQ(hint.score, computer.score);
        EXPECT_EQ(hint.moves, turnedBack(computer.moves));
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

// Every hint is a whole legal turn of the human, never a part of one nor a computer move.
TEST_P(HintOnPlayedPositions, IsAWholeLegalTurnOfTheHuman) {
    const Sides sides = GetParam();
    SeededRandom play(11);
    for (const PlayedPosition& played : playRandomGame(sides, play, 120)) {
        // A computer-to-move position turned round has the human to move.
        const TurnedPosition human = turnedRound(played.position.menInfo, sides);
        const std::vector<Turn> legal = legalTurns(human.board, human.menInfo, sides, sides.player);
        if (legal.empty()) continue;
        SeededRandom random(3);
        const AIact hint = hintFor(human.menInfo, sides, 2, random);
        const std::vector<Move> turn = firstTurn(hint.moves);
        ASSERT_FALSE(turn.empty());
        EXPECT_EQ(turn.front().team, sides.player);
        EXPECT_NE(std::find(legal.begin(), legal.end(), turn), legal.end())
            << "after " << played.turnsPlayed << " turns";
    }
}

INSTANTIATE_TEST_SUITE_P(BothColours, HintOnPlayedPositions,
                         ::testing::Values(Sides{0, 1}, Sides{1, 0}),
                         [](const ::testing::TestParamInfo<Sides>& param) {
                             return param.param.player == 0 ? "HumanWhite" : "HumanBlack";
                         });

// The human's man can take two pieces in a row and be crowned on the way up: the hint
// is the whole chain, ending on the far row.
TEST(Hint, TakesTheWholeChainForTheHuman) {
    BoardFixture f;
    f.human(1, 3);
    f.computer(2, 4);
    f.computer(4, 6);
    f.computer(7, 7);
    const Position& p = f.ready();
    SeededRandom random(1);
    const AIact hint = hintFor(p.menInfo, f.sides, 0, random);
    const std::vector<Move> turn = firstTurn(hint.moves);
    ASSERT_EQ(turn.size(), 2u);
    EXPECT_EQ(turn[0].origin, (CellCoord{1, 3}));
    EXPECT_EQ(turn[0].destination, (CellCoord{3, 5}));
    EXPECT_EQ(turn[1].destination, (CellCoord{5, 7}));
    EXPECT_TRUE(turn[1].becameKing);
    EXPECT_EQ(turn[0].team, f.sides.player);
}

}  // namespace
