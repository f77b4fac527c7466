// The stored match's record read back: what was written comes back whole, and a
// file that is damaged in any field is set aside and not used, with no value out
// of its range reaching the match (the end panel's clock, the PDN date, a square).
// Nor is a record of turns that no match can have played: it is replayed by the
// rules, and whether it is the stored match's is checked against that match.

#include "match/match_record.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/log.hpp"
#include "platform/save_writer.hpp"
#include "platform/storage.hpp"
#include "temp_folder.hpp"

namespace {

// Storage points at a temporary folder for each test, so a real stored match is neither read nor
// overwritten.
class MatchRecordFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        debuglog::setQuiet(true);
        storage::overrideFolder(folder_.path());
    }
    void TearDown() override { storage::overrideFolder(""); }
    static void writeFile(const std::string& text) {
        // The unnamed stream closes at the end of the statement, so the text is on disk before a
        // test loads it.
        std::ofstream(MatchRecord::filePath()) << text;
    }

    TempFolder folder_;
};

// A man of each side; the human's steps from (0, 0) to (1, 1).
MatchRecord smallRecord() {
    MatchRecord record;
    Position p;
    // The cells are cleared first because placeStone sets only the stones given to it.
    for (auto& column : p.board) column.fill(BoardCell{});
    placeStone(p, 0, 0, {0, 0}, false);
    placeStone(p, 1, 0, {7, 7}, true);
    record.begin(p, 0, 0, 638'000'000'000'000'000ULL);
    // 75.5 has an exact binary form, so the test can compare the seconds for equality after the
    // trip through text.
    record.playedSeconds = 75.5;
    record.addTurn({Move{0, 0, kNone, {0, 0}, {1, 1}, false}});
    return record;
}

TEST_F(MatchRecordFileTest, AStoredRecordComesBackWhole) {
    const MatchRecord written = smallRecord();
    written.store();
    const std::optional<MatchRecord> read = MatchRecord::load();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->humanTeam, written.humanTeam);
    EXPECT_EQ(read->firstTeam, written.firstTeam);
    EXPECT_EQ(read->startTicks, written.startTicks);
    EXPECT_EQ(read->playedSeconds, written.playedSeconds);
    EXPECT_TRUE(samePlacement(read->start, written.start));
    EXPECT_EQ(read->turns, written.turns);
}

// The value is raw JSON text put in unquoted, so a row can change a field's type as well as its
// number.
struct DamagedCase {
    const char* name;
    const char* field;
    const char* value;
};

void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedRecordTest : public MatchRecordFileTest,
                          public ::testing::WithParamInterface<DamagedCase> {};

// The small record's file with one field's value replaced.
TEST_P(DamagedRecordTest, IsSetAsideAndNotUsed) {
    smallRecord().store();
    std::string text;
    {
        std::ifstream in(MatchRecord::filePath());
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The key must match the writer's spacing, one blank after the colon; the assertion below
    // catches a change of format, which would otherwise leave the file undamaged.
    const std::string key = std::string("\"") + GetParam().field + "\": ";
    const size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos) << key;
    // Finds where the old value ends. Commas inside brackets belong to the value, so only one at
    // depth 0 ends it: a plain 0 stops at the next comma, while a list of pieces runs on to its
    // own closing bracket.
    size_t end = at + key.size(), depth = 0;
    for (; end < text.size(); ++end) {
        const char c = text[end];
        if (c == '[' || c == '{') ++depth;
        if (c == ']' || c == '}') {
            // A closing bracket at depth 0 belongs to the enclosing object, which is how the last
            // field ends, having no comma after it.
            if (depth == 0) break;
            --depth;
        }
        if (c == ',' && depth == 0) break;
    }
    writeFile(text.substr(0, at + key.size()) + GetParam().value + text.substr(end));
    EXPECT_FALSE(MatchRecord::load());
    // The damaged file is kept under a new name, not deleted.
    EXPECT_TRUE(storage::exists(MatchRecord::filePath() + ".unreadable"));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, DamagedRecordTest,
    ::testing::Values(
        DamagedCase{"HumanTeamUnknown", "humanTeam", "2"},
        DamagedCase{"FirstTeamNotANumber", "firstTeam", "\"white\""},
        DamagedCase{"TicksNegative", "startTicks", "-5"},
        DamagedCase{"TicksPastTheYear9999", "startTicks", "18446744073709551615"},
        DamagedCase{"SecondsNegative", "playedSeconds", "-1"},
        DamagedCase{"SecondsBeyondAnyMatch", "playedSeconds", "1e300"},
        DamagedCase{"PieceOffTheBoard", "start", "[[0, 0, 8, 0, false]]"},
        DamagedCase{"TwoPiecesOnASquare", "start", "[[0, 0, 0, 0, false], [1, 0, 0, 0, true]]"},
        DamagedCase{"PieceNumberTooHigh", "start", "[[0, 12, 0, 0, false]]"},
        DamagedCase{"MoveOfFourNumbers", "turns", "[[[0, 0, -1, 0]]]"},
        DamagedCase{"EmptyTurn", "turns", "[[]]"},
        DamagedCase{"MoveTakesAnUnknownPiece", "turns", "[[[0, 0, 12, 0, 0, 2, 2, false]]]"},
        DamagedCase{"TakenPieceWrapsToNone", "turns",
                    "[[[0, 0, 18446744073709551615, 0, 0, 1, 1, false]]]"},
        DamagedCase{"PieceOnALightSquare", "start", "[[0, 0, 1, 0, false]]"},
        DamagedCase{"VersionOfALaterGame", "version", "99"},
        DamagedCase{"VersionNotANumber", "version", "\"x\""},
        DamagedCase{"VersionWrapsToOne", "version", "18446744073709551617"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// No match is longer than the bound, so a longer record is refused for its length
// alone, before its moves are read; one turn fewer and the rules judge the moves.
TEST_F(MatchRecordFileTest, ARecordLongerThanAnyMatchIsRefusedForItsLength) {
    smallRecord().store();
    std::optional<jsonfile::Json> file =
        jsonfile::read(MatchRecord::filePath(), MatchRecord::kMaxFileBytes);
    ASSERT_TRUE(file);
    const jsonfile::Json step = (*file)["turns"][0];
    (*file)["turns"] = jsonfile::Json::array();
    for (size_t i = 0; i < MatchRecord::kMaxTurns; ++i) (*file)["turns"].push_back(step);
    EXPECT_EQ(MatchRecord::fromJson(*file).fault,
              "turn 2 is played by the side that has just moved");
    (*file)["turns"].push_back(step);
    EXPECT_EQ(MatchRecord::fromJson(*file).fault, "more turns than a match can have");
}

// The longest record with the widest numbers is written within the file's bound; the
// same file with more bytes than that is refused unread.
TEST_F(MatchRecordFileTest, OnlyAFileLargerThanAnyRecordIsRefusedForItsSize) {
    MatchRecord longest = smallRecord();
    longest.startTicks = 3'155'378'975'999'999'999ULL;
    longest.playedSeconds = 31'535'999.123456789;
    for (int32_t t = 0; t < kTeamCount; ++t)
        for (int32_t s = 0; s < kStonesPerTeam; ++s)
            longest.start.menInfo[t][s] = Stone{7, 7, true, 0};
    const Move widest{1, 11, 11, {7, 7}, {6, 6}, true};
    longest.turns.assign(MatchRecord::kMaxTurns, Turn{widest});
    longest.turns.front().assign(MatchRecord::kPieces + 1, widest);
    longest.store();
    savewriter::waitForSaves();
    std::optional<std::vector<uint8_t>> bytes = storage::readAll(MatchRecord::filePath());
    ASSERT_TRUE(bytes);
    EXPECT_LT(bytes->size(), MatchRecord::kMaxFileBytes);

    bytes->resize(MatchRecord::kMaxFileBytes + 1, ' ');
    ASSERT_TRUE(storage::writeAtomically(MatchRecord::filePath(), *bytes));
    EXPECT_FALSE(MatchRecord::load());
    EXPECT_TRUE(storage::exists(MatchRecord::filePath() + ".unreadable"));
}

// A piece of a start position: team, number, square, crowned.
struct PieceAt {
    int32_t team;
    int32_t stone;
    CellCoord square;
    bool king = false;
};

Position positionOf(const std::vector<PieceAt>& pieces) {
    Position p;
    for (auto& column : p.board) column.fill(BoardCell{});
    for (const PieceAt& piece : pieces)
        placeStone(p, piece.team, piece.stone, piece.square, piece.king);
    computeAllMoves(p, Sides{0, 1});
    return p;
}

// The human plays White (team 0, men moving up) and moves first; the turns are taken
// as the file holds them, not joined as a match joins them.
MatchRecord recordOf(const std::vector<PieceAt>& start, std::vector<Turn> turns) {
    MatchRecord record;
    record.begin(positionOf(start), 0, 0, 638'000'000'000'000'000ULL);
    record.turns = std::move(turns);
    return record;
}

Move stepOf(int32_t team, CellCoord from, CellCoord to) {
    return Move{team, 0, kNone, from, to, false};
}

// The human's men on (0, 0) and (6, 0) among the computer's: the first can jump
// (1, 1) and then (3, 3) or (1, 3), a choice that lets the human leave half-way; the
// second can jump (5, 1) and then (3, 3).
const std::vector<PieceAt> kChains = {{0, 0, {0, 0}}, {0, 1, {6, 0}}, {1, 0, {1, 1}},
                                      {1, 1, {3, 3}}, {1, 2, {7, 7}}, {1, 3, {1, 3}},
                                      {1, 4, {5, 1}}};
const Move kFirstJump{0, 0, 0, {0, 0}, {2, 2}, false};
const Move kOnOverThree{0, 0, 1, {2, 2}, {4, 4}, false};
const Move kOtherManJumps{0, 1, 4, {6, 0}, {4, 2}, false};
const Move kOtherManJumpsOn{0, 1, 1, {4, 2}, {2, 4}, false};

// The human's man on (1, 5) jumps onto the far row and is crowned; as a king it
// could jump again, but the crowning ends the turn.
const std::vector<PieceAt> kCrowning = {{0, 0, {1, 5}}, {1, 0, {2, 6}}, {1, 1, {4, 6}}};
const Move kCrowningJump{0, 0, 0, {1, 5}, {3, 7}, true};

// A king of each side, the human's on (2, 2) and the computer's on (6, 6); or a man
// of the human's there.
const std::vector<PieceAt> kKings = {{0, 0, {2, 2}, true}, {1, 0, {6, 6}, true}};
const std::vector<PieceAt> kManAndKing = {{0, 0, {2, 2}}, {1, 0, {6, 6}, true}};

// Both kings out and back, `rounds` times: each round brings the start about again.
std::vector<Turn> toAndFro(int rounds) {
    std::vector<Turn> turns;
    for (int i = 0; i < rounds; ++i) {
        turns.push_back({stepOf(0, {2, 2}, {3, 3})});
        turns.push_back({stepOf(1, {6, 6}, {7, 7})});
        turns.push_back({stepOf(0, {3, 3}, {2, 2})});
        turns.push_back({stepOf(1, {7, 7}, {6, 6})});
    }
    return turns;
}

// Both kings out, the computer's turn last.
const std::vector<Turn> kOut = {{stepOf(0, {2, 2}, {3, 3})}, {stepOf(1, {6, 6}, {7, 7})}};

std::vector<Turn> plus(std::vector<Turn> turns, const Turn& more) {
    turns.push_back(more);
    return turns;
}

struct RuleCase {
    const char* name;
    MatchRecord record;
    bool loads;
};

void PrintTo(const RuleCase& c, std::ostream* out) {
    *out << c.name;
}

class RecordRulesTest : public MatchRecordFileTest,
                        public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RecordRulesTest, OnlyTurnsTheRulesAllowAreTakenIn) {
    GetParam().record.store();
    const std::optional<MatchRecord> read = MatchRecord::load();
    EXPECT_EQ(read.has_value(), GetParam().loads);
    EXPECT_EQ(storage::exists(MatchRecord::filePath() + ".unreadable"), !GetParam().loads);
    if (read) {
        EXPECT_EQ(read->turns, GetParam().record.turns);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Turns, RecordRulesTest,
    ::testing::Values(
        RuleCase{"AJumpChain", recordOf(kChains, {{kFirstJump, kOnOverThree}}), true},
        RuleCase{"AChainLeftHalfWayEndsTheRecord", recordOf(kChains, {{kFirstJump}}), true},
        RuleCase{"AChainLeftHalfWayGoesOnWithAnotherPiece",
                 recordOf(kChains, {{kFirstJump, kOtherManJumps, kOtherManJumpsOn}}), true},
        RuleCase{"AChainLeftHalfWayBeforeTheOtherSideMoves",
                 recordOf(kChains, {{kFirstJump}, {Move{1, 1, 0, {3, 3}, {1, 1}, false}}}), false},
        RuleCase{"ATurnGoesOnAfterItsChainIsOver",
                 recordOf(kChains, {{kFirstJump, kOnOverThree, kOtherManJumps}}), false},
        RuleCase{"AStepWhenACaptureIsCompulsory", recordOf(kChains, {{stepOf(0, {6, 0}, {7, 1})}}),
                 false},
        RuleCase{"AJumpTakesAnotherPieceThanTheOneJumped",
                 recordOf(kChains, {{Move{0, 0, 3, {0, 0}, {2, 2}, false}}}), false},
        RuleCase{"ACrowningEndsTheTurn", recordOf(kCrowning, {{kCrowningJump}}), true},
        RuleCase{"AChainGoesOnPastTheCrowning",
                 recordOf(kCrowning, {{kCrowningJump, Move{0, 0, 1, {3, 7}, {5, 5}, false}}}),
                 false},
        RuleCase{"ACrowningNotMarked",
                 recordOf(kCrowning, {{Move{0, 0, 0, {1, 5}, {3, 7}, false}}}), false},
        RuleCase{"AManStepsBack",
                 recordOf(kManAndKing, {{stepOf(0, {2, 2}, {3, 3})},
                                        {stepOf(1, {6, 6}, {7, 7})},
                                        {stepOf(0, {3, 3}, {2, 2})}}),
                 false},
        RuleCase{"OneSideMovesTwice",
                 recordOf(kKings, {{stepOf(0, {2, 2}, {3, 3})}, {stepOf(0, {3, 3}, {4, 4})}}),
                 false},
        RuleCase{"TheOtherSideMovesFirst", recordOf(kKings, {{stepOf(1, {6, 6}, {7, 7})}}), false},
        RuleCase{"AKingStepsToAndFroInOneTurn",
                 recordOf(kKings, {{stepOf(0, {2, 2}, {3, 3}), stepOf(0, {3, 3}, {2, 2})}}), false},
        RuleCase{"DrawnByRepetitionWithItsLastTurn", recordOf(kKings, toAndFro(2)), true},
        RuleCase{"PlayedOnAfterTheRepetitionDraw",
                 recordOf(kKings, plus(toAndFro(2), {stepOf(0, {2, 2}, {3, 3})})), false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct FitCase {
    const char* name;
    MatchRecord record;
    bool storedAtItsEnd;  // else at its start
    int32_t human;
    bool fits;
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

class StoredMatchFitTest : public ::testing::TestWithParam<FitCase> {};

// The stored match goes on with the human to move, from where the record leads.
TEST_P(StoredMatchFitTest, TheRecordMustLeadToTheStoredMatchWithTheHumanToMove) {
    const MatchRecord& record = GetParam().record;
    const Position stored = GetParam().storedAtItsEnd ? *record.endPosition() : record.start;
    EXPECT_EQ(!record.misfit(stored, GetParam().human).has_value(), GetParam().fits);
}

INSTANTIATE_TEST_SUITE_P(
    StoredMatch, StoredMatchFitTest,
    ::testing::Values(FitCase{"AfterTheComputersTurn", recordOf(kKings, kOut), true, 0, true},
                      FitCase{"WithTheOtherColour", recordOf(kKings, kOut), true, 1, false},
                      FitCase{"LeadingElsewhere", recordOf(kKings, kOut), false, 0, false},
                      FitCase{"AfterTheHumansWholeTurn",
                              recordOf(kKings, {{stepOf(0, {2, 2}, {3, 3})}}), true, 0, false},
                      FitCase{"AfterTheHumansChainLeftHalfWay", recordOf(kChains, {{kFirstJump}}),
                              true, 0, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
