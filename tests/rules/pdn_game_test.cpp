// Games as PDN text: what the game writes, and what other programs write.

#include "rules/pdn_game.hpp"

#include <gtest/gtest.h>

#include "rules/pdn_replay.hpp"
#include "rules/turns.hpp"

namespace {

// Leaves fen and otherTags empty, so the text expected from it also shows that writePdn gives
// neither a line of its own. Without a FEN Black moves first, and 0-1 is his win because White's
// figure comes first.
PdnGame singleCorner() {
    PdnGame game;
    game.event = "Checkers";
    game.date = "2026.12.24";
    game.white = "Computer";
    game.black = "Ann";
    game.result = "0-1";
    game.moves = {"11-15", "22-18", "15x22", "25x18", "8-11", "29-25"};
    return game;
}

// The whole text is compared, so the tag order, the blank line and the final newline all count.
// Six moves make three numbered pairs, and White's reply in a pair carries no number.
TEST(PdnWriter, WritesTheTagsThenTheNumberedMovesAndTheResult) {
    EXPECT_EQ(writePdn(singleCorner()),
              "[Event \"Checkers\"]\n"
              "[Date \"2026.12.24\"]\n"
              "[White \"Computer\"]\n"
              "[Black \"Ann\"]\n"
              "[Result \"0-1\"]\n"
              "\n"
              "1. 11-15 22-18 2. 15x22 25x18 3. 8-11 29-25 0-1\n");
}

// The W: that opens the FEN makes White the first mover, so his 22-18 stands alone under 1... and
// Black's 13-9 starts number 2. The result is not set and comes out as *. The writer does not test
// moves against the rules: 13-9 would take a Black man backwards.
TEST(PdnWriter, ASetUpPositionWithWhiteToMoveOpensWithThreeDots) {
    PdnGame game;
    game.fen = "W:W22,K30:B13,17";
    game.moves = {"22-18", "13-9", "18-14"};
    game.otherTags = {{"Round", "3"}};
    const std::string text = writePdn(game);
    EXPECT_NE(text.find("[Result \"*\"]\n[FEN \"W:W22,K30:B13,17\"]\n[Round \"3\"]\n\n"),
              std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with("\n1... 22-18 2. 13-9 18-14 *\n")) << text;
}

TEST(PdnWriter, WrapsLongGamesAtEightyColumns) {
    PdnGame game;
    // Sixty moves of eight characters are 480 characters before any number or space, so one line
    // of 80 cannot hold them.
    for (int i = 0; i < 60; ++i) game.moves.push_back("11x18x25");
    const std::string text = writePdn(game);
    // Skips the tags, which end at the first blank line; the width is checked on the moves alone.
    const std::string body = text.substr(text.find("\n\n") + 2);
    size_t lineStart = 0;
    int lines = 0;
    // Each pass takes one line that ends in a newline. The difference end - lineStart leaves the
    // newline out, so a line of exactly 80 characters passes.
    for (size_t end; (end = body.find('\n', lineStart)) != std::string::npos; lineStart = end + 1) {
        EXPECT_LE(end - lineStart, 80u);
        ++lines;
    }
    EXPECT_GT(lines, 1);
    // A line break must fall between words: inside a move it would change what the reader returns.
    EXPECT_EQ(readPdn(text).moves, game.moves);
}

// The label depends on a move's place and on the first mover, not on its text, so letters will do.
// When White opens, his move is the second half of pair 1 and Black's next one already starts pair
// 2.
TEST(PdnNumbering, CountsPairsFromBlacksFirstTurn) {
    const std::vector<std::string> moves = {"a", "b", "c"};
    const auto black = numberedMoves(moves, kBlack);
    ASSERT_EQ(black.size(), 3u);
    EXPECT_EQ(black[0].number, "1.");
    EXPECT_EQ(black[1].number, "1...");
    EXPECT_EQ(black[2].number, "2.");
    const auto white = numberedMoves(moves, kWhite);
    EXPECT_EQ(white[0].number, "1...");
    EXPECT_EQ(white[1].number, "2.");
    EXPECT_EQ(white[2].number, "2...");
}

// An empty optional stands for a draw, which is not the same as the * of a game without a result.
TEST(PdnResult, TheFirstFigureIsWhites) {
    EXPECT_EQ(pdnResult(kWhite), "1-0");
    EXPECT_EQ(pdnResult(kBlack), "0-1");
    EXPECT_EQ(pdnResult(std::nullopt), "1/2-1/2");
}

// What other programs write around the moves, each read to the same moves.
TEST(PdnReader, ReadsWhatOtherProgramsWrite) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> moves;
        const char* result;
    };
    const std::vector<std::string> two = {"11-15", "22-18"};
    // The variation row nests: the depth goes 1, 2 and back to 1, the parenthesis inside {x)} is
    // skipped with its comment, and the last one brings it to 0, so 22-18 belongs to the game
    // again. A result counts even when joined to a number, as in 2.1-0, and beats the tag; with
    // neither, the game reads as *.
    const Case cases[] = {
        {"bare moves", "11-15 22-18", two, "*"},
        {"numbers apart", "1. 11-15 22-18 *", two, "*"},
        {"numbers joined", "1.11-15 1...22-18 1-0", two, "1-0"},
        {"three dots apart", "1. 11-15 1... 22-18 0-1", two, "0-1"},
        {"brace comment", "1. 11-15 {the [Single] Corner;\n opening} 22-18 1/2-1/2", two,
         "1/2-1/2"},
        {"line comment", "1. 11-15 ; 22-17 would lose\n22-18", two, "*"},
        {"variation", "1. 11-15 (1. 9-14 (1. 10-14) {x)} 22-17) 22-18", two, "*"},
        {"annotations", "1. 11-15! 22-18?! $14", two, "*"},
        {"capital X", "11X18X25", {"11x18x25"}, "*"},
        {"draughts results", "11-15 22-18 2-0", two, "2-0"},
        {"result tag only", "[Result \"1-0\"]\n11-15 22-18", two, "1-0"},
        {"the written result wins", "[Result \"*\"]\n11-15 22-18 0-1", two, "0-1"},
        {"a result joined to its move number", "1. 11-15 22-18 2.1-0", two, "1-0"},
        {"an annotated result", "1. 11-15 22-18 1-1!", two, "1-1"},
        {"a result tag that names no result", "[Result \"White wins\"]\n11-15 22-18", two, "*"},
        {"escape line", "% from the archive\n11-15 22-18", two, "*"},
        {"the next game is not read", "11-15 22-18 *\n[Event \"next\"]\n9-14", two, "*"},
        {"tags after moves begin the next game", "11-15 22-18\n[Event \"next\"]\n9-14", two, "*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PdnGame game = readPdn(c.text);
        EXPECT_EQ(game.moves, c.moves);
        EXPECT_EQ(game.result, c.result);
    }
}

// The backslash escapes are undone, so the event holds plain quotes, and two tags may share a
// line. Site has no field of its own and lands in otherTags as a pair of name and value.
TEST(PdnReader, ReadsTheTagsItKnowsAndKeepsTheOthers) {
    const PdnGame game = readPdn(
        "[Event \"Club \\\"night\\\"\"]\n[Site \"Leeds\"]\n[White \"Bo\"]\n[Black \"Al\"]\n"
        "[Date \"1999.01.02\"][FEN \"W:W22:B13\"]\n\n1... 22-18 *");
    EXPECT_EQ(game.event, "Club \"night\"");
    EXPECT_EQ(game.white, "Bo");
    EXPECT_EQ(game.black, "Al");
    EXPECT_EQ(game.date, "1999.01.02");
    EXPECT_EQ(game.fen, "W:W22:B13");
    EXPECT_EQ(game.firstMover(), kWhite);
    ASSERT_EQ(game.otherTags.size(), 1u);
    EXPECT_EQ(game.otherTags[0], (std::pair<std::string, std::string>{"Site", "Leeds"}));
}

TEST(PdnReader, RefusesTextThatIsNotPdnAndSaysWhere) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"", "line 1: no game in the text"},
        {"  ; only a comment\n", "line 2: no game in the text"},
        {"1. 11-15\n22-18 {never closed", "line 2: a comment is not closed"},
        {"1. 11-15 (22-18", "line 1: a variation is not closed"},
        {"[Event \"x\"\n11-15", "line 1: tag 'Event' is not closed"},
        {"[Event \"x]\n11-15", "line 1: the value of tag 'Event' is not closed"},
        {"[Event \"x\\\ny\"]\n11-15", "line 1: the value of tag 'Event' is not closed"},
        {"[Event x]", "line 1: tag 'Event' has no quoted value"},
        {"[ \"x\"]", "line 1: a tag without a name"},
        {"1. 11-15\n\n 22_18", "line 3: '22_18' is not a move"},
        {"11-15 e4", "line 1: 'e4' is not a move"},
        {"11-15x18", "line 1: '11-15x18' is not a move"},
        {"11--15", "line 1: '11--15' is not a move"},
        {"11xX18", "line 1: '11xX18' is not a move"},
        {"11XX18", "line 1: '11XX18' is not a move"},
        {"11-15 ) 22-18", "line 1: unexpected ')'"},
        {"11-15 22\x01-18", "line 1: '22\\x01-18' is not a move"},
        {"[Event \"x\"]\n\xc3\xa9", "line 2: '\\xc3\\xa9' is not a move"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            readPdn(c.text);
            // Reached only if readPdn returned. The failure is recorded without leaving the test,
            // so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const PdnError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("bad PDN, ") + c.message);
        }
    }
}

// A file of games, as archives hold them: each game in turn with the line it
// begins on, up to the first text that is not PDN.
TEST(PdnReader, ReadsEveryGameOfATextInTurn) {
    struct Game {
        int line;
        std::string event;
        std::vector<std::string> moves;
    };
    struct Case {
        const char* name;
        const char* text;
        std::vector<Game> games;
        const char* error = nullptr;  // the message after the games read
    };
    const Case cases[] = {
        {"one game", "[Event \"a\"]\n11-15 *\n", {{1, "a", {"11-15"}}}},
        {"ended by results",
         "[Event \"a\"]\n11-15 22-18 1-0\n\n[Event \"b\"]\n9-14 0-1\n[Event \"c\"]\n* ",
         {{1, "a", {"11-15", "22-18"}}, {4, "b", {"9-14"}}, {6, "c", {}}}},
        {"the next tags end a game without a result",
         "[Event \"a\"]\n11-15\n[Event \"b\"]\n9-14",
         {{1, "a", {"11-15"}}, {3, "b", {"9-14"}}}},
        {"games without tags",
         "11-15 *\n{ next }\n9-14 22-18 *",
         {{1, "", {"11-15"}}, {3, "", {"9-14", "22-18"}}}},
        {"comments after the last game", "11-15 * ; the end\n{ really }\n", {{1, "", {"11-15"}}}},
        {"a later game that is not PDN",
         "11-15 *\n9-14 e4 *\n",
         {{1, "", {"11-15"}}},
         "bad PDN, line 2: 'e4' is not a move"},
        {"nothing", "  \n", {}, "bad PDN, line 2: no game in the text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Game> read;
        std::string error;
        try {
            readPdnGames(c.text, [&read](const PdnGame& game, int line) {
                read.push_back({line, game.event, game.moves});
            });
        } catch (const PdnError& e) {
            error = e.what();
        }
        // A null error means that none is expected and has to become an empty text before the
        // comparison.
        EXPECT_EQ(error, c.error ? c.error : "");
        ASSERT_EQ(read.size(), c.games.size());
        for (size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].line, c.games[i].line) << "game " << i + 1;
            EXPECT_EQ(read[i].event, c.games[i].event) << "game " << i + 1;
            EXPECT_EQ(read[i].moves, c.games[i].moves) << "game " << i + 1;
        }
    }
}

// A game as another program wrote it, read and written again: the text reads
// back to the same game.
TEST(PdnRoundTrip, AGameReadWritesTextThatReadsBackToIt) {
    // These values hold characters with a meaning elsewhere in PDN: braces and a semicolon, which
    // start comments outside quotes, and quotes and a backslash, which the writer has to escape
    // again.
    const char* const texts[] = {
        "[Event \"Club {night}; \\\"open\\\"\"]\n[Round \"3\\\\\"]\n11-15 22-18 1-0",
        "[Result \"1-0 on time\"]\n[FEN \"W:W22:B13\"]\n1... 22-18 13-17",
        "[Result \"0-1\"]\n11-15 22-18\n[Event \"next\"]",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const PdnGame game = readPdn(text);
        const std::string written = writePdn(game);
        PdnGame again;
        ASSERT_NO_THROW(again = readPdn(written)) << written;
        EXPECT_EQ(again.event, game.event);
        EXPECT_EQ(again.result, game.result);
        EXPECT_EQ(again.fen, game.fen);
        EXPECT_EQ(again.otherTags, game.otherTags);
        EXPECT_EQ(again.moves, game.moves);
    }
}

// Games of whole random turns, written and read back: the same moves, and played
// again by the rules they reach the same position.
TEST(PdnRoundTrip, AWrittenGameReadsBackAndReplaysToThePositionPlayed) {
    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        PdnGame game;
        game.white = "W \"quoted\" \\ name";
        Position position = startingPosition(kNotationSides);
        int32_t side = kBlack;
        for (int turn = 0; turn < 120; ++turn) {
            const std::vector<Turn> turns =
                legalTurns(position.board, position.menInfo, kNotationSides, side);
            // No legal turn means the game is over; leaving here also keeps the remainder below
            // from dividing by zero.
            if (turns.empty()) break;
            // The choice is plain arithmetic, so a failing seed fails the same way in each run.
            // Seed 3 on turn 1 gives 21 + 13 = 34, and with seven turns to choose from 34 % 7
            // picks index 6.
            const Turn& chosen = turns[static_cast<size_t>(seed * 7 + turn * 13) % turns.size()];
            // A capture of several pieces is several moves, one per jump, all made before the side
            // changes.
            for (const Move& move : chosen)
                applyMove(position.board, position.menInfo, kNotationSides, move);
            game.moves.push_back(formatTurn(chosen));
            side = otherTeam(side);
        }
        const PdnGame read = readPdn(writePdn(game));
        EXPECT_EQ(read.moves, game.moves);
        EXPECT_EQ(read.white, game.white);
        const PdnReplay replay = replayPdn(read);
        // The message is built only when the check fails, which is when illegal has a value to
        // read.
        EXPECT_FALSE(replay.illegal) << replay.illegal->number << " " << replay.illegal->move;
        EXPECT_EQ(formatFen(replay.final.position, replay.final.sideToMove),
                  formatFen(position, side));
    }
}

// The match keeps the human at the bottom: a human playing Black has the board
// turned round for PDN, so the human's first step from the left of the front row
// is Black's 12-16.
TEST(PdnTurns, AMatchWithBlackAtTheBottomIsTurnedRound) {
    // Squares are {column, row} counted from the bottom left corner. With White at the bottom {0,
    // 2} is 21 and {1, 3} is 17; turning the board round maps square n to 33 - n, which gives 12
    // and 16.
    const Move blackStep{kBlack, 8, kNone, {0, 2}, {1, 3}, false};
    const Move whiteReply{kWhite, 9, kNone, {3, 5}, {2, 4}, false};
    const Move blackJump{kBlack, 8, 9, {1, 3}, {3, 5}, false};
    // Two entries hold three moves and give three texts, so an entry is not the same as a turn.
    const MoveHistory history = {{blackStep, whiteReply}, {blackJump}};
    EXPECT_EQ(pdnTurns(history, kBlack), (std::vector<std::string>{"12-16", "23-19", "16x23"}));
    EXPECT_EQ(pdnTurns(history, kWhite), (std::vector<std::string>{"21-17", "10-14", "17x10"}));
}

}  // namespace

// Whichever colour the human plays at the bottom of the match's board, its starting
// position is the usual one in PDN; a piece of a set-up position is turned round
// with the board.
TEST(PdnFen, AMatchPositionIsWrittenFromWhitesSide) {
    // Parsing and writing again spells the ranges out, which is the form formatFen gives.
    const std::string usual = formatFen(parseFen("B:W21-32:B1-12").position, kBlack);
    for (const int32_t human : {kWhite, kBlack}) {
        const Sides sides{human, 1 - human};
        EXPECT_EQ(pdnFen(startingPosition(sides), kBlack, human), usual) << "human team " << human;
    }
    Position lone;
    for (auto& column : lone.board) column.fill(BoardCell{});
    placeStone(lone, kBlack, 0, {0, 0}, true);  // the bottom left corner of the human, Black
    placeStone(lone, kWhite, 0, {7, 7}, false);
    // The corner {0, 0} is square 4 with Black at the bottom and 29 with White there; {7, 7} is
    // the reverse.
    EXPECT_EQ(pdnFen(lone, kWhite, kBlack), "W:W29:BK4");
    EXPECT_EQ(pdnFen(lone, kWhite, kWhite), "W:W4:BK29");
}
