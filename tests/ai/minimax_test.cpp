/*
 * Checks the search's scores, chosen lines and random draws on hand-made boards whose answers can
 * be worked out on paper. The fixture tests place pieces, take the finished position from ready()
 * and hand it to minimax with a random source. Seeded sources show what holds whatever the
 * shuffle, while scripted floats force one order of pieces and directions. Expected stone and
 * stoneTaken values rely on each side's pieces being numbered in the order they are placed.
 */
#include "ai/minimax.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "ai/minimax_oracle.hpp"
#include "rules/board_fixture.hpp"

namespace {

// The expected values fit min + floor(v * (max - min + 1)), held at max. For 0..11 there are
// twelve slots: 0.0833 * 12 = 0.9996 gives 0 and 0.0834 * 12 = 1.0008 gives 1. A float of exactly
// 1.0 would give 12 and is held at 11.
TEST(RandomInt, MapsTheFloatAsTheGameDoes) {
    struct Case {
        float v;
        int32_t min, max, expected;
    };
    for (const Case& c :
         {Case{0.0f, 0, 11, 0}, Case{1.0f, 0, 11, 11}, Case{0.5f, 0, 11, 6},
          Case{0.99999994f, 0, 11, 11}, Case{0.0833f, 0, 11, 0}, Case{0.0834f, 0, 11, 1},
          Case{1.0f, 11, 11, 11}, Case{0.99f, 11, 11, 11}, Case{0.3f, 5, 8, 6}}) {
        ScriptedRandom random({c.v});
        EXPECT_EQ(randomInt(random, c.min, c.max), c.expected)
            << c.v << " in " << c.min << ".." << c.max;
    }
}

struct ScoreCase {
    // Becomes the suffix of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    std::function<void(BoardFixture&)> setUp;
    // 0 covers the computer's own turn, 1 adds the human's reply and 2 the computer's next turn; a
    // chain of jumps stays within one turn.
    int32_t maxDepth;
    int32_t score;
    size_t lineLength;
};

class SearchScores : public ::testing::TestWithParam<ScoreCase> {};

// Every case has one best line, so the score must come out the same for any shuffle.
TEST_P(SearchScores, AreTheSumOfTheMoveValues) {
    const ScoreCase& c = GetParam();
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        BoardFixture f;
        c.setUp(f);
        const Position& p = f.ready();
        SeededRandom random(seed);
        const AIact result = minimax(p.board, p.menInfo, f.sides, c.maxDepth, random);
        EXPECT_EQ(result.score, c.score) << "seed " << seed;
        EXPECT_EQ(result.moves.size(), c.lineLength) << "seed " << seed;
    }
}

// The seven men block one another: men step towards row 0, and the squares ahead are taken, as (1,
// 1) and (3, 1) are for the man on (2, 2). A further man who arrives on (1, 3) is blocked too, by
// (0, 2) and (2, 2), and three cases below depend on that.
void stuckComputerWall(BoardFixture& f) {
    // Computer men that cannot move: men on row 0 are not crowned in a hand-made position.
    for (auto [x, y] :
         std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {4, 0}, {1, 1}, {3, 1}, {0, 2}, {2, 2}}) {
        f.computer(x, y);
    }
}

// The scores are sums: 2 for a man's step, 1 more for moving towards a remaining human piece, 2000
// for crowning, 2000 plus the row for taking a man, 3000 for a king. A human capture of a man
// subtracts 2700 minus the row. A decided game replaces the sum with plus or minus 2147483646.
INSTANTIATE_TEST_SUITE_P(
    Values, SearchScores,
    ::testing::Values(ScoreCase{"ManStep", [](BoardFixture& f) { f.computer(3, 5); }, 0, 2, 1},
                      ScoreCase{"StepTowardsTheHumanEarnsTheBonus",
                                [](BoardFixture& f) {
                                    f.human(0, 0);
                                    f.computer(7, 7);
                                },
                                0, 3, 1},
                      ScoreCase{"KingStepIsWorthNothing",
                                [](BoardFixture& f) { f.computer(7, 7, true); }, 0, 0, 1},
                      ScoreCase{"CrowningStep",
                                [](BoardFixture& f) {
                                    f.human(4, 4);
                                    f.computer(1, 1);
                                },
                                0, 2000, 1},
                      ScoreCase{"CaptureOfAManOnRow3",
                                [](BoardFixture& f) {
                                    f.human(3, 3);
                                    f.computer(4, 4);
                                },
                                0, 2003, 1},
                      ScoreCase{"CaptureOfAKing",
                                [](BoardFixture& f) {
                                    f.human(3, 3, true);
                                    f.computer(4, 4);
                                },
                                0, 3000, 1},
                      ScoreCase{"CaptureOnRow6WithBonus",
                                [](BoardFixture& f) {
                                    f.human(2, 6);
                                    f.human(7, 7);
                                    f.computer(1, 5, true);
                                },
                                0, 2007, 1},
                      ScoreCase{"CrowningJumpEndsTheChain",
                                [](BoardFixture& f) {
                                    // The jump over (3, 1) lands on the crowning square (2, 0). A
                                    // king there could go on over (1, 1) to (0, 2), but crowning
                                    // ends the turn, so the line stays one move long.
                                    f.human(3, 1);
                                    f.human(1, 1);
                                    f.computer(4, 2);
                                },
                                0, 2000 + 2001 + 1, 1},
                      ScoreCase{"ThreeJumpChainAtDepthZero",
                                [](BoardFixture& f) {
                                    // The man travels (7, 7), (5, 5), (3, 3), (1, 1). The third
                                    // jump takes the last human piece, so it has nothing left to
                                    // approach and earns no bonus.
                                    f.human(6, 6);
                                    f.human(4, 4);
                                    f.human(2, 2);
                                    f.computer(7, 7);
                                },
                                0, 2006 + 1 + 2004 + 1 + 2002, 3},
                      ScoreCase{"HumanKingCapturesOnRow6",
                                [](BoardFixture& f) {
                                    // The forced capture of (5, 3) earns 2003; the human king then
                                    // takes the man on (4, 6), which costs 2700 - 6.
                                    f.human(5, 3);
                                    f.human(5, 7, true);
                                    f.computer(6, 4);
                                    f.computer(4, 6);
                                },
                                1, 2003 - 2694, 2},
                      ScoreCase{"WinByTakingTheLastPiece",
                                [](BoardFixture& f) {
                                    f.human(3, 3);
                                    f.computer(4, 4);
                                },
                                1, 2147483646, 1},
                      ScoreCase{"WinByBlocking",
                                [](BoardFixture& f) {
                                    // Only (0, 2) to (1, 1) wins: (2, 2) stays occupied, so the
                                    // human man can neither step nor jump. Moving the man from (2,
                                    // 2) would open that square for his jump.
                                    f.human(0, 0);
                                    f.computer(2, 2);
                                    f.computer(0, 2);
                                },
                                1, 2147483646, 1},
                      ScoreCase{"LossOneTurnLater",
                                [](BoardFixture& f) {
                                    // The only step, to (6, 4), lets the human jump to (7, 5) and
                                    // leaves the computer without pieces. Depth 2 is needed to see
                                    // that as a loss.
                                    f.human(5, 3);
                                    f.computer(7, 5);
                                },
                                2, -2147483647 + 1, 2},
                      ScoreCase{"LossBeyondTheHorizonIsNotSeen",
                                [](BoardFixture& f) {
                                    // With one level less the same two moves count as a step worth
                                    // 3 and a capture on row 4, costing 2700 - 4.
                                    f.human(5, 3);
                                    f.computer(7, 5);
                                },
                                1, 3 - 2696, 2},
                      ScoreCase{"NobodyCanMoveIsADraw",
                                [](BoardFixture& f) {
                                    stuckComputerWall(f);
                                    // His only step leads to (1, 3), where the wall blocks him,
                                    // and the human man on row 7 has no row left to enter. With
                                    // both sides stuck the score is 0.
                                    f.computer(0, 4);
                                    f.human(1, 7);
                                },
                                1, 0, 1},
                      ScoreCase{"NoEndTestAtDepthZero",
                                [](BoardFixture& f) {
                                    stuckComputerWall(f);
                                    f.computer(0, 4);
                                    f.human(1, 7);
                                },
                                0, 2, 1},
                      ScoreCase{"LastPieceTakenWhileNobodyCanMove",
                                [](BoardFixture& f) {
                                    stuckComputerWall(f);
                                    // The jump ends on (1, 3), so the computer is stuck as well,
                                    // yet having no human pieces left decides first: a win, not a
                                    // draw.
                                    f.computer(3, 5);
                                    f.human(2, 4);
                                },
                                1, 2147483646, 1},
                      ScoreCase{"NegativeDepthSearchesNothing",
                                [](BoardFixture& f) { f.computer(3, 5); }, -1, 0, 0}),
    [](const auto& param) { return std::string(param.param.name); });

// Root search of a fixture with the given floats; the floats must be exactly enough.
AIact searchWithFloats(BoardFixture& f, std::vector<float> floats, int32_t maxDepth = 0) {
    const Position& p = f.ready();
    ScriptedRandom random(std::move(floats));
    AIact result = minimax(p.board, p.menInfo, f.sides, maxDepth, random);
    // Twelve draws shuffle the pieces and one sets the direction order; depth 0 needs no more.
    EXPECT_EQ(random.used(), 13u);
    return result;
}

TEST(Minimax, PrefersTheKingAndOtherwiseFollowsTheShuffle) {
    std::set<int32_t> takenMen;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        BoardFixture kingOrMan;
        kingOrMan.human(3, 3, true);
        kingOrMan.human(5, 3);
        kingOrMan.computer(4, 4);
        const Position& p = kingOrMan.ready();
        SeededRandom random(seed);
        EXPECT_EQ(minimax(p.board, p.menInfo, kingOrMan.sides, 0, random).moves.at(0).stoneTaken,
                  0);

        BoardFixture twoMen;
        // Both captures are worth the same, so the one tried first is kept, and over 40 seeds each
        // man must be taken at least once.
        twoMen.human(3, 3);
        twoMen.human(5, 3);
        twoMen.computer(4, 4);
        const Position& q = twoMen.ready();
        SeededRandom again(seed);
        takenMen.insert(minimax(q.board, q.menInfo, twoMen.sides, 0, again).moves.at(0).stoneTaken);
    }
    EXPECT_EQ(takenMen, (std::set<int32_t>{0, 1}));
}

TEST(Minimax, DirectionOrderComesFromTheThirteenthFloat) {
    const std::vector<float> identity(12, 0.0f);
    auto tie = [] {
        BoardFixture f;
        f.human(3, 3);
        f.human(5, 3);
        f.computer(4, 4);
        return f;
    };
    std::vector<float> descending = identity, ascending = identity;
    // Two equal captures by one piece leave the choice to the direction order, which flips between
    // 0.49 and 0.5.
    descending.push_back(0.49f);
    ascending.push_back(0.5f);
    BoardFixture a = tie(), b = tie();
    EXPECT_EQ(searchWithFloats(a, descending).moves.at(0).destination,
              (CellCoord{6, 2}));  // direction 7
    EXPECT_EQ(searchWithFloats(b, ascending).moves.at(0).destination,
              (CellCoord{2, 2}));  // direction 6
}

TEST(Minimax, PiecesAreTriedInTheShuffledOrder) {
    auto twoEqualMen = [] {
        BoardFixture f;
        f.computer(1, 5);
        f.computer(5, 5);
        return f;
    };
    std::vector<float> floats(13, 0.0f);
    BoardFixture a = twoEqualMen();
    EXPECT_EQ(searchWithFloats(a, floats).moves.at(0).stone, 0);
    floats[0] = 0.1f;  // randomInt(0, 11) = 1: pieces 0 and 1 swap
    BoardFixture b = twoEqualMen();
    EXPECT_EQ(searchWithFloats(b, floats).moves.at(0).stone, 1);
}

TEST(Minimax, RunningOutOfFloatsIsAnError) {
    BoardFixture f;
    f.computer(3, 5);
    const Position& p = f.ready();
    // Enough for the shuffle, but the draw for the direction order finds nothing, and the
    // exception passes out through minimax.
    ScriptedRandom random(std::vector<float>(12, 0.0f));
    EXPECT_THROW(minimax(p.board, p.menInfo, f.sides, 0, random), std::out_of_range);
}

TEST(Minimax, CaptureIsCompulsoryAtTheRootAndBelow) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        // (6, 4) jumps over (5, 3) to (4, 2) and can go no further, because (2, 0) is occupied.
        // The man on (3, 1) then jumps over (4, 2) to the emptied (5, 3).
        BoardFixture f;
        f.computer(0, 6);  // could step
        f.computer(6, 4);  // must jump instead
        f.human(5, 3);
        f.human(3, 1);  // then takes the jumper back
        f.human(2, 0);  // could step, and keeps the jumper from taking on
        const Position& p = f.ready();
        SeededRandom random(seed);
        const AIact result = minimax(p.board, p.menInfo, f.sides, 1, random);
        ASSERT_GE(result.moves.size(), 2u);
        EXPECT_EQ(result.moves[0].stoneTaken, 0);
        EXPECT_TRUE(isJump(result.moves[1])) << "the human's reply must be a capture";
    }
}

TEST(Minimax, TheSameSeedGivesTheSameSearch) {
    const Position start = startingPosition({0, 1});
    SeededRandom a(99), b(99);
    const AIact first = minimax(start.board, start.menInfo, {0, 1}, 4, a);
    const AIact second = minimax(start.board, start.menInfo, {0, 1}, 4, b);
    EXPECT_EQ(first.score, second.score);
    EXPECT_EQ(first.moves, second.moves);
    // Equal values afterwards show that both searches left their sources at the same point.
    EXPECT_EQ(a.value(), b.value());
}

TEST(Minimax, RefusesDepthsBeyondItsWorkingMemory) {
    const Position start = startingPosition({0, 1});
    SeededRandom random(1);
    EXPECT_THROW(minimax(start.board, start.menInfo, {0, 1}, kMaxSearchDepth + 1, random),
                 std::invalid_argument);
}

}  // namespace
