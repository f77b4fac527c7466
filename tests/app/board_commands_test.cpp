/*
 * Checks the output, error text and exit status of the board commands by calling them in process,
 * with string streams where the console would be. Counts and chosen moves are compared with exact
 * strings for small positions given as FEN. The hint command is held against bestmove: a White
 * position is turned round, searched as Black's, and the squares of the answer are turned back.
 * Two tables of bad arguments then pin down the failures: status 2 and a short, printable message
 * that names the problem.
 */
#include "app/cli/board_commands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <regex>
#include <sstream>

#include "platform/random.hpp"

namespace {

struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

CommandRun run(int (*command)(const CliArgs&, std::ostream&, std::ostream&), const CliArgs& args) {
    std::ostringstream out, err;
    const int status = command(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(PerftCommand, CountsEveryDepthAndReportsTheSpeed) {
    const CommandRun r = run(perftCommand, {"4"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The opening has 7 moves with 7 replies to each, hence 7 and 49. Time and speed differ
    // between runs, so a pattern stands in for them; regex_match must cover the whole output, so
    // an extra line fails too.
    EXPECT_TRUE(std::regex_match(
        r.out, std::regex("perft\\(1\\) = 7\nperft\\(2\\) = 49\nperft\\(3\\) = 302\n"
                          "perft\\(4\\) = 1469\ntime [0-9.e+-]+ s, [0-9]+ moves/s\n")))
        << r.out;
}

TEST(PerftCommand, GridCountsTheSameWithTheGameFunctions) {
    const CommandRun r = run(perftCommand, {"--grid", "3", "--fen", "B:W22,23:BK18"});
    ASSERT_EQ(r.status, 0) << r.err;
    const CommandRun core = run(perftCommand, {"3", "--fen", "B:W22,23:BK18"});
    // Both outputs are cut before "time", the part that changes from run to run. The literal
    // counts checked next keep two equally wrong outputs from passing as equal.
    EXPECT_EQ(r.out.substr(0, r.out.find("time")), core.out.substr(0, core.out.find("time")));
    EXPECT_TRUE(r.out.starts_with("perft(1) = 2\nperft(2) = 4\n")) << r.out;
}

TEST(PerftCommand, ReadsAFen) {
    // A black king between two white men must take one; the man left then has two steps.
    const CommandRun r = run(perftCommand, {"2", "--fen", "B:W22,23:BK18"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("perft(1) = 2\nperft(2) = 4\ntime ")) << r.out;
}

TEST(DivideCommand, ListsEveryMoveOfTheSideToMove) {
    // Depth 2 counts the replies under each first move: seven moves with 7 replies each give the
    // total of 49, the same as perft(2).
    const CommandRun r = run(divideCommand, {"2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "12-16 7\n11-15 7\n11-16 7\n10-14 7\n10-15 7\n9-13 7\n9-14 7\ntotal 49\n");
}

TEST(DivideCommand, WritesJumpChainsWithEveryLandingSquare) {
    const CommandRun r = run(divideCommand, {"1", "--fen", "W:W29:B25,18,11"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The man on 29 takes 25, 18 and 11, landing on 22, 15 and 8. A chain is one move, so depth 1
    // counts it once.
    EXPECT_EQ(r.out, "29x22x15x8 1\ntotal 1\n");
}

TEST(BestmoveCommand, PrintsTheComputersMoveAndTheWholeLine) {
    const CommandRun r = run(bestmoveCommand, {"--depth", "3", "--seed", "5"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::smatch m;
    // Depth 3 looks three turns past the move itself, so the line has 1 + 3 = 4 turns. The first
    // group admits no x because the opening offers no capture.
    ASSERT_TRUE(std::regex_match(
        r.out, m, std::regex("bestmove ([0-9-]+) score -?[0-9]+ line ([0-9x-]+)( [0-9x-]+){3}\n")))
        << r.out;
    EXPECT_EQ(m[1], m[2]);
}

TEST(BestmoveCommand, PlaysTheWholeChainAsOneMove) {
    // Depth 0 still plays a chain to its end: the man on 4 jumps 8, 15 and 22, and the line holds
    // that single turn.
    const CommandRun r = run(bestmoveCommand, {"--depth", "0", "--fen", "B:W8,15,22:B4"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "bestmove 4x11x18x25 score 6014 line 4x11x18x25\n");
}

TEST(BestmoveCommand, FloatsReplayASeededSearch) {
    // Draws from the same seed as the command's --seed 11, so the list holds the values that
    // search draws. Thirteen are enough at depth 4, while the FloatsRunOut case shows that twelve
    // are too few even at depth 1.
    SeededRandom source(11);
    std::string floats;
    for (int i = 0; i < 13; ++i) {
        char text[32];
        // Nine significant digits bring a single-precision float back exactly; with fewer, the
        // replay could draw slightly different values and choose another move.
        std::snprintf(text, sizeof text, "%s%.9g", i ? "," : "",
                      static_cast<double>(source.value()));
        floats += text;
    }
    const CommandRun seeded = run(bestmoveCommand, {"--depth", "4", "--seed", "11"});
    const CommandRun replayed = run(bestmoveCommand, {"--depth", "4", "--floats", floats});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, seeded.out);
}

TEST(BestmoveCommand, SaysNoneWhenBlackCannotMove) {
    // The man on 5 can only step to 9, which is taken, and cannot jump it because 14 is taken as
    // well. Having no move is an answer, not an error, so the status stays 0.
    const CommandRun r = run(bestmoveCommand, {"--depth", "2", "--fen", "B:W9,14:B5"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "bestmove none\n");
}

// The FEN of the same position seen from the other side: a half turn of the board (square
// n becomes 33 - n) with the colours swapped, each side listed in the same order so that
// every piece keeps its number.
std::string turnedFen(const std::string& fen) {
    // Groups: the side to move, White's list, Black's list. "W:W29:B25,18,11" becomes
    // "B:W8,15,22:B4", since 33 - 25 = 8 and so on. Anything that does not fit the form throws,
    // which fails the test.
    const std::regex form("([WB]):W([^:]*):B(.*)");
    std::smatch m;
    if (!std::regex_match(fen, m, form)) throw std::invalid_argument(fen);
    // Entries have to be single squares, with or without K: stoi would read only the first number
    // of a range such as 9-12. K30 becomes K3.
    const auto turnSquares = [](const std::string& list) {
        std::string turned;
        std::istringstream entries(list);
        for (std::string entry; std::getline(entries, entry, ',');) {
            const bool king = entry.front() == 'K';
            turned += (turned.empty() ? "" : ",") + std::string(king ? "K" : "") +
                      std::to_string(33 - std::stoi(entry.substr(king ? 1 : 0)));
        }
        return turned;
    };
    return std::string(m[1] == "W" ? "B" : "W") + ":W" + turnSquares(m[3]) + ":B" +
           turnSquares(m[2]);
}

// A turn such as "9-14" or "4x11x18" with every square turned back.
std::string turnedBackTurn(const std::string& turn) {
    std::string back;
    for (size_t i = 0; i < turn.size();) {
        if (!std::isdigit(static_cast<unsigned char>(turn[i]))) {
            back += turn[i++];
            continue;
        }
        // At the last square `end` is npos; substr then clamps to the end of the text, and `i` is
        // set to the size so that the loop stops. "4x11x18" gives "29x22x15".
        const size_t end = turn.find_first_not_of("0123456789", i);
        back += std::to_string(33 - std::stoi(turn.substr(i, end - i)));
        i = end == std::string::npos ? turn.size() : end;
    }
    return back;
}

// bestmove's answer with the squares of its turns turned back and the score left alone.
std::string turnedBackAnswer(const std::string& answer) {
    std::istringstream words(answer);
    std::string back;
    std::string previous;
    for (std::string word; words >> word; previous = word) {
        // A score can start with a digit just as a turn does, so the word before it decides.
        // "bestmove", "none" and "line" start with letters and pass through unchanged.
        const bool isTurn =
            previous != "score" && std::isdigit(static_cast<unsigned char>(word[0]));
        back += (back.empty() ? "" : " ") + (isTurn ? turnedBackTurn(word) : word);
    }
    // Reading by words drops the final newline, so it is put back for the exact comparison.
    return back + '\n';
}

struct HintCase {
    const char* fen;
    const char* depth;
    const char* seed;
};

// For White the hint is bestmove on the position turned round, its squares turned back;
// for Black it is bestmove itself.
TEST(HintCommand, IsBestmoveForTheSameSideTurnedRound) {
    for (const HintCase& c :
         {HintCase{"W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12", "3", "5"},
          HintCase{"W:W29:B25,18,11", "0", "1"}, HintCase{"W:W18,K30,22:B14,K5,9", "4", "9"},
          HintCase{"W:W14,15,24:BK1,K28", "2", "3"},
          HintCase{"B:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12", "3",
                   "5"}}) {
        const CommandRun hint =
            run(hintCommand, {"--depth", c.depth, "--seed", c.seed, "--fen", c.fen});
        ASSERT_EQ(hint.status, 0) << c.fen << ": " << hint.err;
        const bool white = c.fen[0] == 'W';
        // bestmove refuses a position with White to move, so a White case has to be turned first.
        // Depth and seed are the same for both commands, which gives both searches the same draws.
        // In the second case 4x11x18x25 turns back into 29x22x15x8.
        const CommandRun best = run(bestmoveCommand, {"--depth", c.depth, "--seed", c.seed, "--fen",
                                                      white ? turnedFen(c.fen) : c.fen});
        ASSERT_EQ(best.status, 0) << c.fen << ": " << best.err;
        EXPECT_EQ(hint.out, white ? turnedBackAnswer(best.out) : best.out) << c.fen;
    }
}

TEST(HintCommand, SaysNoneWhenTheSideToMoveIsStuck) {
    // The man on 5 has only square 1 ahead of it, which is taken, and there is no row beyond to
    // jump to.
    const CommandRun r = run(hintCommand, {"--depth", "2", "--fen", "W:W5:B1"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "bestmove none\n");
}

struct BadCall {
    const char* name;
    int (*command)(const CliArgs&, std::ostream&, std::ostream&);
    CliArgs args;
    const char* message;  // part of what the error must say
};

class CommandErrors : public ::testing::TestWithParam<BadCall> {};

TEST_P(CommandErrors, ExitWithStatusTwoAndNameTheProblem) {
    const CommandRun r = run(GetParam().command, GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

// A range stands for all its squares: W1-13 is thirteen men and must be refused for their number,
// although some of them also stand on White's crowning row. perft depths start at 1 but search
// depths at 0. The last argument turns each name into part of a test name, so names hold letters
// only.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandErrors,
    ::testing::Values(
        BadCall{"BadSquare", perftCommand, {"2", "--fen", "B:W33:B1"}, "'33'"},
        BadCall{
            "TwoOnOneSquare", divideCommand, {"2", "--fen", "B:W5:B5"}, "two pieces on square '5'"},
        BadCall{"ThirteenPieces",
                perftCommand,
                {"1", "--fen", "B:W1-13:B20"},
                "more than 12 pieces 'W1-13'"},
        BadCall{"BadSyntax", bestmoveCommand, {"--depth", "1", "--fen", "B;W1:B2"}, "'B;W1:B2'"},
        BadCall{
            "WhiteToMove", bestmoveCommand, {"--depth", "1", "--fen", "W:W21:B1"}, "White to move"},
        BadCall{"FloatsRunOut",
                bestmoveCommand,
                {"--depth", "1", "--floats", "0,0,0,0,0,0,0,0,0,0,0,0"},
                "more random floats"},
        BadCall{
            "FloatOutOfRange", bestmoveCommand, {"--depth", "1", "--floats", "0.5,1.5"}, "'1.5'"},
        BadCall{"FloatNotANumber", bestmoveCommand, {"--depth", "1", "--floats", "0.5,,0.1"}, "''"},
        BadCall{"SeedAndFloats",
                bestmoveCommand,
                {"--depth", "1", "--seed", "1", "--floats", "0"},
                "not both"},
        BadCall{"NoDepth", bestmoveCommand, {"--seed", "1"}, "--depth D is required"},
        BadCall{"DepthNotANumber", perftCommand, {"two"}, "'two'"},
        BadCall{"DepthZero", perftCommand, {"0"}, "depth must be 1 to"},
        BadCall{"NegativeSearchDepth", bestmoveCommand, {"--depth", "-1"}, "depth must be 0 to"},
        BadCall{"UnknownOption", divideCommand, {"2", "--fem", "x"}, "unknown option '--fem'"},
        BadCall{"MissingValue", divideCommand, {"2", "--fen"}, "needs a value"},
        // No game reaches a man on his crowning row: he is crowned there.
        BadCall{"WhiteManOnItsCrowningRow",
                perftCommand,
                {"1", "--fen", "B:W3:B20"},
                "a White man on the row where White is crowned"},
        BadCall{"BlackManOnItsCrowningRow",
                divideCommand,
                {"1", "--fen", "W:W21:B30"},
                "a Black man on the row where Black is crowned"},
        BadCall{"ManOnItsCrowningRowInARange",
                bestmoveCommand,
                {"--depth", "1", "--fen", "B:W22:B9,29-30"},
                "square '29'"}),
    [](const auto& param) { return std::string(param.param.name); });

// Arguments are echoed only in part and printably: a 100,000-character FEN, a
// NUL, raw bytes.
TEST(CommandMessages, QuoteOnlyAShortPrintablePartOfTheArgument) {
    struct Case {
        const char* name;
        int (*command)(const CliArgs&, std::ostream&, std::ostream&);
        CliArgs args;
        const char* shown;
    };
    // The byte counts are those of the whole argument: 3 + 100000 + 3 = 100006 and 2 + 5000 =
    // 5002. The FEN with a NUL is built with its length, 8, because a plain literal would end at
    // the NUL.
    const Case cases[] = {
        {"a long FEN",
         perftCommand,
         {"1", "--fen", "B:W" + std::string(100000, '7') + ":B1"},
         "...' (100006 bytes)"},
        {"a NUL in a FEN", divideCommand, {"1", "--fen", std::string("B:W9\0:B1", 8)}, "'9\\x00'"},
        {"raw bytes in a depth", perftCommand, {"\x1b[31m\xff"}, "'\\x1b[31m\\xff'"},
        {"a long option", bestmoveCommand, {"--" + std::string(5000, 'd')}, "(5002 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandRun r = run(c.command, c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.shown), std::string::npos) << r.err;
        EXPECT_LT(r.err.size(), 400u) << r.err;
        // Where char is signed, byte 0xff is negative and fails the first bound; where it is
        // unsigned, it fails the second. Either way a raw byte is caught.
        const bool printable = std::all_of(r.err.begin(), r.err.end(), [](char ch) {
            return ch == '\n' || (ch >= 0x20 && ch < 0x7f);
        });
        EXPECT_TRUE(printable) << r.err;
    }
}

}  // namespace
