/*
 * Tests reading positions from FEN text, writing turns in PDN and showing foreign text in
 * messages. Valid FENs are parsed and their pieces looked up by coordinates or by stone number,
 * while a parameterised test feeds bad ones and requires a NotationError that names the offending
 * part. The square numbering comes first because the later expectations are worked out from it.
 */
#include "rules/notation.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Notation, SquareNumbersFollowTheStandardDiagram) {
    // Counting starts at the top row, y = 7, with four squares per row: square 18 is in the fifth
    // row, y = 3, second place, so (3,3).
    EXPECT_EQ(squareCoord(1), (CellCoord{1, 7}));
    EXPECT_EQ(squareCoord(4), (CellCoord{7, 7}));
    EXPECT_EQ(squareCoord(5), (CellCoord{0, 6}));
    EXPECT_EQ(squareCoord(29), (CellCoord{0, 0}));
    EXPECT_EQ(squareCoord(32), (CellCoord{6, 0}));
    for (int n = 1; n <= 32; ++n) EXPECT_EQ(squareNumber(squareCoord(n)), n);
    // Zero means no playing square: (7,0) is on the board but of the other colour, (8,0) is
    // outside.
    EXPECT_EQ(squareNumber({7, 0}), 0);
    EXPECT_EQ(squareNumber({8, 0}), 0);
}

TEST(Notation, StartingFenIsTheGamesStartUpToNumbering) {
    const FenPosition fen = parseFen("B:W21-32:B1-12");
    EXPECT_EQ(fen.sideToMove, kBlack);
    const Position start = startingPosition(kNotationSides);
    // Only the teams are compared, because the stone numbers follow the order of the FEN list and
    // may differ from those of startingPosition.
    for (int32_t x = 0; x < 8; ++x) {
        for (int32_t y = 0; y < 8; ++y)
            EXPECT_EQ(fen.position.board[x][y].team, start.board[x][y].team);
    }
    EXPECT_EQ(fen.position.board[1][7], (BoardCell{kBlack, 0}));  // square 1 is listed first
}

TEST(Notation, PiecesAreNumberedInTheOrderListed) {
    // The K in front of a range crowns the whole range, 1 to 3, but not the 12 after the comma.
    // Surrounding spaces and the final full stop are accepted.
    const FenPosition fen = parseFen(" W:W9,K14,30:BK1-3,12. ");
    EXPECT_EQ(fen.sideToMove, kWhite);
    const MenInfo& men = fen.position.menInfo;
    EXPECT_EQ(men[kWhite][0], (Stone{1, 5, false, 3}));
    // The king on (2,4) lacks bit 2 because its own man on (1,5) blocks that diagonal; the other
    // three are free.
    EXPECT_EQ(men[kWhite][1], (Stone{2, 4, true, 1 | 4 | 8}));
    EXPECT_EQ(men[kWhite][2], (Stone{2, 0, false, 3}));
    EXPECT_EQ(men[kWhite][3], Stone{});
    EXPECT_TRUE(men[kBlack][2].isKing);
    EXPECT_EQ((CellCoord{men[kBlack][2].x, men[kBlack][2].y}), squareCoord(3));
    EXPECT_EQ((CellCoord{men[kBlack][3].x, men[kBlack][3].y}), squareCoord(12));
    EXPECT_FALSE(men[kBlack][3].isKing);
}

TEST(Notation, EmptySideIsAllowed) {
    const FenPosition fen = parseFen("B:W:B18");
    EXPECT_EQ(fen.position.menInfo[kWhite][0].x, kNone);
    EXPECT_EQ(fen.position.menInfo[kBlack][0].moves, 4 | 8);
}

struct BadFen {
    const char* fen;
    const char* quoted;  // the offending text the message must show
};

class FenErrors : public ::testing::TestWithParam<BadFen> {};

TEST_P(FenErrors, NameTheOffendingText) {
    // Caught by hand because the message is examined, not just the type of the exception.
    try {
        parseFen(GetParam().fen);
        FAIL() << "accepted " << GetParam().fen;
    } catch (const NotationError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().quoted), std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FenErrors,
    ::testing::Values(BadFen{"B:W33:B1", "'33'"}, BadFen{"B:W0:B1", "'0'"},
                      BadFen{"B:Wx7:B1", "'x7'"}, BadFen{"B:W7,:B1", "''"},
                      BadFen{"B:W5:B5", "'5'"}, BadFen{"B:W5,5:B1", "'5'"},
                      BadFen{"B:W1-13:B20", "'W1-13'"}, BadFen{"B:W9-4:B20", "'9-4'"},
                      BadFen{"X:W9:B1", "'X'"}, BadFen{"B:W9", "'B:W9'"}, BadFen{"B:W9:W1", "'W1'"},
                      BadFen{"B:W9:B1:W3", "'B:W9:B1:W3'"}, BadFen{"B:W9:", "''"},
                      // A man on his crowning row would have been crowned.
                      BadFen{"B:W3:B20", "crowned (a king there is written K3)"},
                      BadFen{"W:W21:B9,30", "square '30'"},
                      BadFen{"B:W1-4,9:BK32", "White is crowned"},
                      BadFen{"B:W20:B17,29-32", "square '29'"}));

TEST(Notation, KingsMayStandOnTheirCrowningRow) {
    const FenPosition fen = parseFen("B:WK3:BK30,1");
    EXPECT_TRUE(fen.position.menInfo[kWhite][0].isKing);
    EXPECT_TRUE(fen.position.menInfo[kBlack][0].isKing);
    EXPECT_FALSE(fen.position.menInfo[kBlack][1].isKing) << "a Black man on White's crowning row";
}

// What a message may show of text from outside: nothing that cuts it short (a
// NUL), nothing raw for the terminal, and not a whole file or argument.
TEST(QuotedText, ShowsAShortPrintablePart) {
    struct Case {
        const char* name;
        std::string text;
        std::string quoted;
    };
    // The limit applies to the text after escaping, and the number in brackets counts the original
    // bytes. kQuotedLength is 80, so 78 letters and \x01 are 79 bytes but 82 characters once
    // escaped; the four-character escape is then left out whole.
    const Case cases[] = {
        {"plain", "B:W9:B1", "'B:W9:B1'"},
        {"empty", "", "''"},
        {"a NUL", std::string("22\0-18", 6), "'22\\x00-18'"},
        {"raw bytes", "\x1b[2J\xff\xfe\x7f", "'\\x1b[2J\\xff\\xfe\\x7f'"},
        {"a line break", "a\nb", "'a\\x0ab'"},
        {"as long as may be shown", std::string(kQuotedLength, '1'),
         "'" + std::string(kQuotedLength, '1') + "'"},
        {"one too long", std::string(kQuotedLength + 1, '1'),
         "'" + std::string(kQuotedLength, '1') + "...' (81 bytes)"},
        {"a long FEN", "B:W" + std::string(100000, '9'),
         "'B:W" + std::string(kQuotedLength - 3, '9') + "...' (100003 bytes)"},
        {"no escape split by the cut", std::string(kQuotedLength - 2, 'a') + "\x01",
         "'" + std::string(kQuotedLength - 2, 'a') + "...' (79 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quotedText(c.text), c.quoted);
    }
    EXPECT_EQ(shownText(std::string(kQuotedLength + 20, '7')),
              std::string(kQuotedLength, '7') + "... (100 bytes)");
}

TEST(Notation, TurnsAreWrittenInPdn) {
    const Move step{0, 3, -1, squareCoord(22), squareCoord(18), false};
    const Move jump1{1, 2, 4, squareCoord(11), squareCoord(18), false};
    const Move jump2{1, 2, 5, squareCoord(18), squareCoord(25), false};
    // The flat list holds three moves but two turns: the jumps 11 to 18 and 18 to 25 belong to one
    // piece and are joined, while the step by the other team begins a new turn.
    const std::vector<Move> line = {jump1, jump2, step};
    EXPECT_EQ(formatTurn(std::span<const Move>(line).first(2)), "11x18x25");
    EXPECT_EQ(formatTurns(line), (std::vector<std::string>{"11x18x25", "22-18"}));
    EXPECT_TRUE(formatTurns({}).empty());
}

}  // namespace
