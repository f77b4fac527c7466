// The stored match's record read back: what was written comes back whole, and a
// file that is damaged in any field is set aside and not used, with no value out
// of its range reaching the match (the end panel's clock, the PDN date, a square).

#include "match/match_record.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/log.hpp"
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

// Each value is well-formed JSON, so it is the checks on type, range and shape that must refuse
// it. Squares run from 0 to 7 and pieces from 0 to 11, so 8 and 12 are the first values out of
// range. The large tick count is the highest 64-bit number, and 1e300 is still a valid double. A
// full move has eight entries, and the short one stops after four.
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
        DamagedCase{"MoveTakesAnUnknownPiece", "turns", "[[[0, 0, 12, 0, 0, 2, 2, false]]]"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
