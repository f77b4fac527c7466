// PDN games played by the rules, and the replay command that reports on them.

#include "rules/pdn_replay.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/cli/replay_command.hpp"
#include "temp_folder.hpp"

namespace {

// A null illegalMove marks a game that must play through. The number and the reason are read only
// when it is set, so the three are given together or not at all.
struct ReplayCase {
    const char* name;
    const char* pdn;
    const char* fen;  // the final position, or the one the illegal move was tried in
    const char* illegalNumber = nullptr;
    const char* illegalMove = nullptr;
    const char* reason = nullptr;
};

// The Single Corner opening from the usual start; the same in every case that
// goes wrong after it.
constexpr const char* kOpening = "1. 11-15 22-18 2. 15x22 25x18 ";
// Black's man from 11 took the one on 18 and was taken on 22 by the man from 25. So Black lacks
// 11, White lacks 22 and 25 but has a man on 18, and Black is to move.
constexpr const char* kAfterOpening = "B:W18,21,23,24,26-32:B1-10,12";

// A jump may be written in full, by its ends or in dashes, as long as one legal chain fits: 15x31
// is played as 15x22x31. The king on 15 can circle the four men either way and return, so 15x15
// fits two chains and is refused. A man crowned on 3 must stop, although 8 could be jumped next.
// The man on 5 is stuck because 9 and 14 behind it are both occupied. Numbers are worked out from
// a move's place: 17-22 is reported as 2... though the text gives it none.
const ReplayCase kCases[] = {
    {"a legal game", "1. 11-15 22-18 2. 15x22 25x18 3. 8-11 29-25 4. 4-8 25-22 *",
     "B:W18,21,22,23,24,26,27,28,30,31,32:B1,2,3,5,6,7,8,9,10,11,12"},
    {"a piece that is not there", "1. 11-15 22-18 2. 15x22 25x18 3. 16-20", kAfterOpening, "3.",
     "16-20", "not a legal move in this position"},
    {"a man stepping back", "1. 11-15 22-17 2. 8-11 17-22", "W:W17,21,23-32:B1-7,9-12,15", "2...",
     "17-22", "not a legal move in this position"},
    {"a missed compulsory capture", "1. 11-15 22-18 2. 10-14", "B:W18,21,23-32:B1-10,12,15", "2.",
     "10-14", "a capture is compulsory"},
    {"a chain cut short", "[FEN \"B:W18,26:B15\"] 1. 15x22", "B:W18,26:B15", "1.", "15x22",
     "the jump is not complete: the piece must jump on"},
    {"a whole chain", "[FEN \"B:W18,26:B15\"] 1. 15x22x31", "W:W:BK31"},
    {"a chain by its ends", "[FEN \"B:W18,26:B15\"] 1. 15x31", "W:W:BK31"},
    {"two chains with the same ends", "[FEN \"B:W18,19,26,27:BK15\"] 1. 15x15",
     "B:W18,19,26,27:BK15", "1.", "15x15",
     "more than one jump goes that way: write every landing square"},
    {"one of them in full", "[FEN \"B:W18,19,26,27:BK15\"] 1. 15x24x31x22x15", "W:W:BK15"},
    {"a crowned man stops", "[FEN \"W:W10:B7,8\"] 1... 10x3", "B:WK3:B8"},
    {"jumping on after crowning", "[FEN \"W:W10:B7,8\"] 1... 10x3x12", "W:W10:B7,8", "1...",
     "10x3x12", "not a legal move in this position"},
    {"a set-up position with White first", "[FEN \"W:W22:B13,17\"] 1... 22-18 2. 17-22",
     "W:W18:B13,22"},
    {"moving on after the end", "[FEN \"B:W9,14:B5\"] 1. 5-9", "B:W9,14:B5", "1.", "5-9",
     "Black has no move left: the game is over"},
    {"a square off the board", "1. 11-45", "B:W21-32:B1-12", "1.", "11-45",
     "not a move: squares are numbered 1 to 32"},
    {"a step through three squares", "1. 11-15-19", "B:W21-32:B1-12", "1.", "11-15-19",
     "not a legal move in this position"},
    // Jumps in dashes, as the old books and the archives write them.
    {"a jump in dashes", "1. 11-15 22-18 2. 15-22 25-18 *", kAfterOpening},
    {"a chain in dashes", "[FEN \"B:W18,26:B15\"] 1. 15-22-31", "W:W:BK31"},
    {"a chain in dashes by its ends", "[FEN \"B:W18,26:B15\"] 1. 15-31", "W:W:BK31"},
    {"a chain in dashes cut short", "[FEN \"B:W18,26:B15\"] 1. 15-22", "B:W18,26:B15", "1.",
     "15-22", "the jump is not complete: the piece must jump on"},
    {"a king's chain in dashes", "[FEN \"B:W18,19,26,27:BK15\"] 1. 15-24-31-22-15", "W:W:BK15"},
    {"a step in dashes is still a step", "1. 11-15 22-18 2. 15-19", "B:W18,21,23-32:B1-10,12,15",
     "2.", "15-19", "a capture is compulsory"},
    {"comments and the result", "[Event \"x\"]\n1. 11-15 {best} 22-18 ; sharp\n(2. 9-14) 1/2-1/2",
     "B:W18,21,23-32:B1-10,12,15"},
};

class Replays : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(Replays, PlayEveryMoveByTheRules) {
    const ReplayCase& c = GetParam();
    const PdnReplay replay = replayPdn(readPdn(c.pdn));
    // Both positions go through formatFen, so a case may use ranges such as 26-32. After an
    // illegal move the replay's final position is the one before it, with the same side still to
    // move.
    const FenPosition expected = parseFen(c.fen);
    EXPECT_EQ(formatFen(replay.final.position, replay.final.sideToMove),
              formatFen(expected.position, expected.sideToMove));
    // A legal game ends here: its number and reason are null, and there is no illegal move to
    // read.
    if (!c.illegalMove) {
        EXPECT_FALSE(replay.illegal) << replay.illegal->number << " " << replay.illegal->move
                                     << ": " << replay.illegal->reason;
        return;
    }
    // Has to stop the test on failure, because the checks after it read through the optional.
    ASSERT_TRUE(replay.illegal);
    EXPECT_EQ(replay.illegal->number, c.illegalNumber);
    EXPECT_EQ(replay.illegal->move, c.illegalMove);
    EXPECT_EQ(replay.illegal->reason, c.reason);
}

// A review steps through the turns kept: each leads to the position that replaying
// the game up to it reaches, starts and ends where its words say, and the first
// follows the starting position.
TEST_P(Replays, KeepEveryTurnWithThePositionItLeadsTo) {
    const PdnGame game = readPdn(GetParam().pdn);
    const PdnReplay replay = replayPdn(game);
    // Only moves that were really played keep a turn. A game refused at its first move has none,
    // and the loop below does not run.
    ASSERT_EQ(replay.turns.size(), static_cast<size_t>(replay.movesPlayed));
    // Stripped of its moves but not of its FEN, the game replays to its own starting position.
    PdnGame unplayed = game;
    unplayed.moves.clear();
    const FenPosition begun = replayPdn(unplayed).final;
    EXPECT_EQ(formatFen(replay.start.position, replay.start.sideToMove),
              formatFen(begun.position, begun.sideToMove));
    for (size_t k = 0; k < replay.turns.size(); ++k) {
        const ReplayedTurn& turn = replay.turns[k];
        // Keeps the first k + 1 moves of a copy. The resize only shortens, since each turn kept
        // comes from a move of the game. Replaying each beginning anew costs time in the square of
        // the length, which is small for these cases.
        PdnGame upTo = game;
        upTo.moves.resize(k + 1);
        EXPECT_EQ(turn.after, replayPdn(upTo).final.position) << turn.number << " " << turn.move;
        // The turn keeps the words of the game, while played holds the jumps made: for 15-31 the
        // move stays 15-31 and played formats as 15x22x31.
        EXPECT_EQ(turn.move, game.moves[k]);
        ASSERT_FALSE(turn.played.empty());
        const std::string played = formatTurn(turn.played);
        // Reading a number stops at the first character that is no digit, which gives the starting
        // square; what follows the last - or x is the landing square. So 15x22x31 gives 15 and 31.
        // The squares between and the separators are left out because the two texts may differ
        // there.
        const auto ends = [](const std::string& words) {
            return std::pair{std::stoi(words),
                             std::stoi(words.substr(words.find_last_of("-x") + 1))};
        };
        EXPECT_EQ(ends(played), ends(turn.move)) << played;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Replays, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReplayCase>& testInfo) {
                             // GoogleTest wants unique names without spaces or punctuation, so
                             // only letters and digits are kept: "a legal game" becomes
                             // alegalgame. Two cases that differ only in the dropped characters
                             // would clash.
                             std::string name;
                             for (const char* p = testInfo.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST(FenWriter, WritesEachSideInSquareOrderWithItsKings) {
    // The squares come out of order, and the K of K1-3 holds for the whole range. Writing sorts by
    // square number, marks each king by itself and spells the range out.
    const FenPosition fen = parseFen("W:WK30,9,14:B12,K1-3");
    EXPECT_EQ(formatFen(fen.position, fen.sideToMove), "W:W9,14,K30:BK1,K2,K3,12");
    EXPECT_EQ(formatFen(startingPosition(kNotationSides), kBlack),
              "B:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12");
}

// The status is 0 when every game plays through, 1 when the file cannot be read as PDN, and 2 for
// an illegal move, a refused position or a call that names no file.
struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

CommandRun replayFile(const std::string& path) {
    std::ostringstream out, err;
    const int status = replayCommand({path}, out, err);
    return {status, out.str(), err.str()};
}

TEST(ReplayCommand, PrintsTheFinalPositionOrTheFirstIllegalMoveWithItsStatus) {
    TempFolder folder;
    // The stream is a temporary that closes at the end of its statement, so the text is in the
    // file before the path is returned.
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder.file(name)) << text;
        return folder.file(name);
    };

    // A file with a single game prints the bare position, without the game and line numbers that
    // stand in front when there are several.
    const CommandRun legal = replayFile(write("legal.pdn", std::string(kOpening) + "*"));
    EXPECT_EQ(legal.status, 0) << legal.err;
    EXPECT_EQ(legal.out, "B:W18,21,23,24,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,12\n");

    // This fails while the text is read, before any rule is applied, hence status 1. The 16-20
    // below reads well and fails only when played, which gives 2.
    const CommandRun illegal =
        replayFile(write("illegal.pdn", std::string(kOpening) + "3. 9-13x22"));
    EXPECT_EQ(illegal.status, 1) << "a move that mixes - and x is not PDN: " << illegal.out;

    const CommandRun wrong = replayFile(write("wrong.pdn", std::string(kOpening) + "3. 16-20"));
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out,
              "illegal move 3. 16-20: not a legal move in this position\n"
              "position B:W18,21,23,24,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,12\n");
}

// An archive holds many games: each is played, one line apiece, and the first
// failed game gives the status.
TEST(ReplayCommand, PlaysEveryGameOfAFileAndSaysWhichOneFailed) {
    TempFolder folder;
    // The position of kAfterOpening with its ranges spelt out, since the output is compared
    // character by character.
    const std::string afterOpening = "B:W18,21,23,24,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,12";
    // The position after 11-15 22-18, where Black's man on 15 can take the one on 18, so that
    // 10-14 is refused.
    const std::string beforeCapture =
        "B:W18,21,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,12,15";
    const std::string refused =
        "bad FEN: a White man on the row where White is crowned (a king there is written K3): "
        "square '3' in 'B:W3:B20'";
    struct Case {
        const char* name;
        std::string text;
        int status;
        std::string out;
        std::string err;  // part of the error, or none
    };
    const Case cases[] = {
        {"every game legal",
         "[Event \"one\"]\n1. 11-15 22-18 2. 15-22 25-18 *\n\n[Event \"two\"]\n1. 11-15 *\n", 0,
         "game 1 (line 1): " + afterOpening +
             "\ngame 2 (line 4): W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,"
             "12,15\n",
         ""},
        {"an illegal move in the second game",
         std::string(kOpening) + "*\n1. 11-15 22-18\n2. 10-14 *\n[FEN \"B:W3:B20\"]\n*\n", 2,
         "game 1 (line 1): " + afterOpening +
             "\ngame 2 (line 2): illegal move 2. 10-14: a capture is compulsory; position " +
             beforeCapture + "\ngame 3 (line 4): " + refused + "\n",
         ""},
        {"a refused position first", "[FEN \"B:W3:B20\"] *\n" + std::string(kOpening) + "3. 16-20",
         2,
         "game 1 (line 1): " + refused +
             "\ngame 2 (line 2): illegal move 3. 16-20: not a legal move in this position; "
             "position " +
             afterOpening + "\n",
         ""},
        {"text that is not PDN after the games", std::string(kOpening) + "*\n1. 11-15 e4\n", 1,
         "game 1 (line 1): " + afterOpening + "\n", "bad PDN, line 2: 'e4' is not a move"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(folder.file("games.pdn")) << c.text;
        const CommandRun run = replayFile(folder.file("games.pdn"));
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        // No error has to be checked apart, since a search for an empty text succeeds in whatever
        // was written.
        if (c.err.empty())
            EXPECT_EQ(run.err, "");
        else
            EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
}

// Whatever a file holds, the messages quote a short, printable part of it.
TEST(ReplayCommand, QuotesOnlyAShortPrintablePartOfBadText) {
    TempFolder folder;
    struct Case {
        const char* name;
        std::string text;
        int status;
        std::string shown;  // what the message shows of the bad text
    };
    // Three characters before the nines and three after them make the 100006 bytes that the
    // message counts.
    const std::string longFen = "B:W" + std::string(100000, '9') + ":B1";
    std::string longMove = "1";
    // Builds 1-5-1-5 and so on for 20000 steps. This has the form of a move, so it gets past the
    // reader and fails only when played, with status 2.
    for (int i = 0; i < 20000; ++i) longMove += i % 2 ? "-1" : "-5";
    // The texts with a NUL are built with their lengths, 15 and 18, because a plain C string would
    // end at the NUL. In the case of raw bytes the word stops before the [, so only the first byte
    // is quoted.
    const Case cases[] = {
        {"a NUL in a move", std::string("1. 11-15 22\0-18", 15), 1, "'22\\x00-18' is not a move"},
        {"raw bytes", "1. 11-15 \x1b[2J\xff", 1, "'\\x1b' is not a move"},
        {"a long FEN", "[FEN \"" + longFen + "\"]\n*", 2, "...' (100006 bytes)"},
        {"a NUL in a FEN", std::string("[FEN \"B:W2\0:B1\"] *", 18), 2, "'2\\x00'"},
        {"a long word", std::string(100000, 'a'), 1, "...' (100000 bytes) is not a move"},
        {"a long move", "1. " + longMove, 2, "illegal move 1. 1-5-1-5"},
        {"a man on his crowning row", "[FEN \"B:W21:B17,31\"]\n1. 17-22", 2,
         "a Black man on the row where Black is crowned"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Binary mode keeps the bytes as given where text mode would translate line ends.
        std::ofstream(folder.file("bad.pdn"), std::ios::binary) << c.text;
        const CommandRun run = replayFile(folder.file("bad.pdn"));
        EXPECT_EQ(run.status, c.status);
        // Some of these failures are reported on out and others on err, so both are searched.
        const std::string said = run.out + run.err;
        EXPECT_NE(said.find(c.shown), std::string::npos) << said;
        EXPECT_LT(said.size(), 400u) << said;
        // Bytes from 0x80 up fail either way: where char is signed they are negative and miss the
        // lower bound, otherwise they miss the upper one.
        const bool printable = std::all_of(said.begin(), said.end(), [](char ch) {
            return ch == '\n' || (ch >= 0x20 && ch < 0x7f);
        });
        EXPECT_TRUE(printable) << said;
    }
}

TEST(ReplayCommand, AFileThatCannotBeReadIsAClearFailure) {
    TempFolder folder;
    std::ofstream(folder.file("not-pdn.txt")) << "this is not a game";
    std::ofstream(folder.file("bad-fen.pdn")) << "[FEN \"X:W1:B2\"]\n1. 1-5";
    struct Case {
        std::string path;
        std::string message;
        int status;
    };
    const Case cases[] = {
        {folder.file("missing.pdn"), "cannot read '" + folder.file("missing.pdn") + "'", 1},
        {folder.path(), "cannot read '" + folder.path() + "'", 1},
        {folder.file("not-pdn.txt"), "bad PDN, line 1: 'this' is not a move", 1},
        {folder.file("bad-fen.pdn"), "bad FEN", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const CommandRun run = replayFile(c.path);
        EXPECT_EQ(run.status, c.status);
        // A single game with a refused FEN is reported on err, unlike in a file of several games,
        // where the refusal takes that game's line on out.
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    std::ostringstream out, err;
    EXPECT_EQ(replayCommand({}, out, err), 2) << "no file named";
}

}  // namespace
