/*
 * Checks the generator of whole turns against single rules, known counts and random play. Small
 * positions set up on a BoardFixture each pin down one rule, and legalTurns is judged by the PDN
 * text of its turns or by the moves inside them. The counts walk the same game tree in two ways,
 * so a slip in either shows against the table. The random games change one position in place and
 * test it after each move, in the middle of a chain too.
 */
#include "rules/turns.hpp"

#include <gtest/gtest.h>

#include "platform/random.hpp"
#include "rules/board_fixture.hpp"
#include "rules/grid_turns.hpp"
#include "rules/invariants.hpp"
#include "rules/notation.hpp"

namespace {

// Keeps the order in which legalTurns returns the turns, so the lists compared with it depend on
// that order.
std::vector<std::string> pdnTurns(BoardFixture& f, int32_t team) {
    const Position& p = f.ready();
    std::vector<std::string> texts;
    for (const Turn& turn : legalTurns(p.board, p.menInfo, f.sides, team))
        texts.push_back(formatTurn(turn));
    return texts;
}

TEST(Turns, CaptureIsCompulsoryForEveryPiece) {
    BoardFixture f;
    f.human(2, 2);  // could step, but another piece can jump
    f.human(5, 1);
    // The piece on 27 jumps this one and lands on 20, which rules out every plain step.
    f.computer(6, 2);
    f.computer(0, 6);
    EXPECT_EQ(pdnTurns(f, f.sides.player), (std::vector<std::string>{"27x20"}));
}

TEST(Turns, AChainGoesOnUntilNoJumpIsLeft) {
    BoardFixture f;
    f.human(0, 0);
    f.computer(1, 1);
    f.computer(3, 3);
    f.computer(5, 5);
    const std::vector<Turn> turns =
        legalTurns(f.ready().board, f.position.menInfo, f.sides, f.sides.player);
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(formatTurn(turns[0]), "29x22x15x8");
    // A turn holds one move per jump, so index 2 is the third jump. Stones count from 0 within a
    // team, and the third computer piece is 2.
    EXPECT_EQ(turns[0][2].stoneTaken, 2);
}

TEST(Turns, EveryContinuationOfAChainIsATurnOfItsOwn) {
    BoardFixture f;
    f.human(2, 0);
    f.computer(3, 1);
    f.computer(5, 3);
    f.computer(3, 3);
    // Both turns land on 23 first; from there one jumps {5, 3} and the other {3, 3}.
    EXPECT_EQ(pdnTurns(f, f.sides.player), (std::vector<std::string>{"30x23x16", "30x23x14"}));
}

TEST(Turns, CrowningEndsTheChainEvenWhenTheKingCouldJumpOn) {
    BoardFixture f;
    f.human(1, 5);
    f.computer(2, 6);
    f.computer(4, 6);
    const std::vector<Turn> turns =
        legalTurns(f.ready().board, f.position.menInfo, f.sides, f.sides.player);
    ASSERT_EQ(turns.size(), 1u);
    // From {3, 7} a king could take {4, 6} and land on {5, 5}; a second move here would mean that
    // the chain went on.
    ASSERT_EQ(turns[0].size(), 1u);
    EXPECT_TRUE(turns[0][0].becameKing);
}

TEST(Turns, ASideWhosePiecesAreAllBlockedCannotMove) {
    BoardFixture f;
    f.human(0, 0);
    f.computer(1, 1);
    f.computer(2, 2);
    const Position& p = f.ready();
    // The only step is blocked, and the square behind the blocker is occupied, so there is no jump
    // either.
    EXPECT_FALSE(canMove(p.menInfo, f.sides.player));
    EXPECT_TRUE(legalTurns(p.board, p.menInfo, f.sides, f.sides.player).empty());
    EXPECT_TRUE(canMove(p.menInfo, f.sides.opponent));
}

// Both the bitboard walk and the walk through the grid functions.
TEST(Perft, MatchesTheKnownCountsFromTheStartingPosition) {
#ifdef CHECKERS_SANITIZED_BUILD
    const int deepest = 6;
#else
    const int deepest = 8;
#endif
    // The count for a depth is at depth - 1, so deepest must not exceed the eight entries. A whole
    // chain counts as one turn.
    const uint64_t expected[] = {7, 49, 302, 1469, 7361, 36768, 179740, 845931};
    const Position start = startingPosition(kNotationSides);
    for (int depth = 1; depth <= deepest; ++depth) {
        EXPECT_EQ(perft(start.board, start.menInfo, kNotationSides, kBlack, depth),
                  expected[depth - 1])
            << "depth " << depth;
        EXPECT_EQ(gridPerft(start.board, start.menInfo, kNotationSides, kBlack, depth),
                  expected[depth - 1])
            << "grid, depth " << depth;
    }
}

// Random games with both colour choices: after every single step or jump the grids agree
// and every piece's moves equals a fresh setMoves.
TEST(Turns, RandomGamesKeepEveryInvariantAfterEveryMove) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        const Sides sides = seed % 2 ? Sides{0, 1} : Sides{1, 0};
        SeededRandom random(seed);
        Position p = startingPosition(sides);
        int32_t toMove = sides.opponent;
        for (int turn = 0; turn < 150; ++turn) {
            const std::vector<Turn> turns = legalTurns(p.board, p.menInfo, sides, toMove);
            if (turns.empty()) break;
            for (const Move& move : turns[random.range(0, static_cast<int>(turns.size()))]) {
                applyMove(p.board, p.menInfo, sides, move);
                const auto broken = findBrokenInvariant(p.board, p.menInfo, sides);
                // Stops at the first break, because each later position would be built on the
                // broken one.
                ASSERT_FALSE(broken.has_value())
                    << "seed " << seed << " turn " << turn << ": " << *broken;
            }
            toMove = otherTeam(toMove);
        }
    }
}

}  // namespace
