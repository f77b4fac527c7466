// The save tool, run as the player would run it.

#include <nlohmann/json.hpp>

#include "nrbf/sample_records.hpp"
#include "profile/profile_fixture.hpp"
#include "profile/save_records.hpp"
#include "rules/position.hpp"
#include "tool_run.hpp"

namespace {

// Standard error is folded into the output, so one string holds both reports and error messages.
// The arguments are pasted into a command line, so a path with spaces needs its own quotes.
ToolRun runTool(const std::string& arguments) {
    return runCommand(std::string(CHECKERS_CLI) + " " + arguments + " 2>&1");
}

// The tool runs as a process of its own and sees only files. Whatever a test sets in
// PlayerController or a store has to be written to the folder, by SavePlayer, Save or write,
// before runTool is called.
class SaveCommandTest : public ProfileTest {
  protected:
    void writeText(const std::string& name, const std::string& text) const {
        write(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
    bool says(const ToolRun& run, const std::string& words) const {
        return run.output.find(words) != std::string::npos;
    }
    static std::string readText(const std::string& path) {
        const std::optional<std::vector<uint8_t>> bytes = storage::readAll(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one. A missing file is recorded as a failure and read as empty
        // text.
        EXPECT_TRUE(bytes) << path;
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
};

// A match record as the game writes it: a king each, the human's (White) on (2, 2)
// and the computer's on (6, 6), and these turns.
std::string recordText(const std::string& turns) {
    // `turns` is pasted in unchecked, so a test can pass malformed turns. It nests three deep: the
    // list of turns, the moves of a turn, and the values of a move. kBothOut holds two turns of
    // one move each, taking the kings from (2, 2) to (3, 3) and from (6, 6) to (7, 7).
    return R"({"version": 1, "humanTeam": 0, "firstTeam": 0, "startTicks": 638000000000000000,
               "playedSeconds": 12.5, "start": [[0, 0, 2, 2, true], [1, 0, 6, 6, true]],
               "turns": )" +
           turns + "}";
}
// Both kings one step out: the stored match then stands with the human to move.
const std::string kBothOut = "[[[0, 0, -1, 2, 2, 3, 3, false]], [[1, 0, -1, 6, 6, 7, 7, false]]]";

// The player file beside the record, holding a stored match with the kings there.
void storeMatchWithKingsOn(CellCoord human, CellCoord computer) {
    Position p;
    // Each cell is emptied first, so that the two kings placed next are alone on the grid.
    for (auto& column : p.board) column.fill(BoardCell{});
    placeStone(p, 0, 0, human, true);
    placeStone(p, 1, 0, computer, true);
    // The grid and the piece list are taken from the same position and have to be stored together,
    // since each describes where the kings stand.
    PlayerController::previousGameBoard = p.board;
    PlayerController::previousGameMenInfo = p.menInfo;
    PlayerController::previousGamePlayerChoseBlack = false;
    // This flag is what makes the player file hold a stored match. Without it the check does not
    // compare the kings at all, as the last part of CheckReadsTheMatchRecordAgainstTheStoredMatch
    // shows.
    PlayerController::leftPreviousGame = true;
    PlayerController::SavePlayer();
}

TEST_F(SaveCommandTest, DumpUnmasksThePlayerFileAndPrintsEveryField) {
    PlayerController::playerName = "Ünïcode";
    PlayerController::money = 4321;
    // One turn of one move, ending on (1, 3); its y is the dstY of 3 looked up below.
    PlayerController::prevGameMoveHist = {{Move{0, 8, kNone, {0, 2}, {1, 3}, false}}};
    PlayerController::SavePlayer();
    const ToolRun run = runTool("save dump " + file("playerV1.dat"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto json = nlohmann::json::parse(run.output);
    EXPECT_EQ(json["record"], "PlayerDataV1");
    EXPECT_EQ(json["fields"]["playerName"], "Ünïcode");
    EXPECT_EQ(json["fields"]["money"], 4321);
    EXPECT_TRUE(json["fields"]["opponentName"].is_null());
    EXPECT_EQ(json["fields"]["prevGameMoveHist"][0]["dstY"], 3);
    // The exact count notices a field missing from the dump even when no line here names it. It
    // has to change with the record.
    EXPECT_EQ(json["fields"].size(), 31u);
}

// The dump of a record of each kind, held to what it printed when it was written, so
// that a field dropped, renamed, moved or printed another way shows. Null names and
// statistics, a tier no game writes and a name beyond ASCII print as they are.
TEST_F(SaveCommandTest, DumpPrintsEachKindOfRecordAsItAlwaysHas) {
    // The name is spelled as UTF-8 bytes, with a two-byte and a four-byte character, so the test
    // does not depend on the encoding of the source.
    PlayerData firstVersion = samplePlayerV0();
    firstVersion.playerName = "Zo\xC3\xAB \xF0\x9F\x8E\xB2";
    firstVersion.opponentName.reset();
    // The statistics are left unset, and together with tier 7 and the last possible time this
    // gives the dump values to print as they stand, not repaired.
    PlayerSaveData beforeStatistics;
    beforeStatistics.DailyBonusTime = {DateTimeStamp::kMaxTicks, DateTimeKind::Utc};
    beforeStatistics.Difficulty = 7;
    beforeStatistics.PlayerLevel = 3;
    struct Dump {
        const char* file;
        std::vector<uint8_t> bytes;
        const char* expected;
    };
    // The two player files are masked on disk and the progress file is not, so the bytes are
    // prepared to match. The last two names are not the game's, which leaves only the content to
    // tell what they hold.
    const Dump dumps[] = {
        {"playerV1.dat", masked(encode(samplePlayerV1())), "playerV1.json"},
        {"player.dat", masked(encode(firstVersion)), "player.json"},
        {"playerInfo.dat", encode(sampleProgress()), "playerInfo.json"},
        {"odd statistics", encode(progressShapes().back().second), "odd-statistics.json"},
        {"old progress", encode(beforeStatistics), "old-progress.json"},
    };
    for (const Dump& dump : dumps) {
        SCOPED_TRACE(dump.file);
        write(dump.file, dump.bytes);
        const ToolRun run = runTool("save dump '" + file(dump.file) + "'");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::string expected = readText(std::string(CHECKERS_DUMP_DIR) + "/" + dump.expected);
        // The expected text cannot know the test's folder, so it carries a mark where the dump
        // prints the path. Only the first mark is replaced. The comparison is of plain text, so a
        // change of spacing or field order fails too.
        const std::string folderMark = "FOLDER";
        const size_t at = expected.find(folderMark);
        ASSERT_NE(at, std::string::npos) << dump.expected << " names no file";
        expected.replace(at, folderMark.size(), folder);
        EXPECT_EQ(run.output, expected);
    }
}

TEST_F(SaveCommandTest, DumpTellsTheProgressFileByItsContent) {
    UltimateScript store;
    ASSERT_TRUE(store.Awake());
    store.PlayerLevel = 8;
    store.Save();
    // The new name says nothing about the content, so the tool cannot choose the decoder by name.
    std::filesystem::rename(file("playerInfo.dat"), file("renamed.bin"));
    const ToolRun run = runTool("save dump " + file("renamed.bin"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto json = nlohmann::json::parse(run.output);
    EXPECT_EQ(json["record"], "PlayerSaveData");
    EXPECT_EQ(json["fields"]["PlayerLevel"], 8);
    EXPECT_EQ(json["fields"].size(), 20u);
}

// The exit codes: 0 when the file can be used, even with repairs, 1 when it cannot be decoded, and
// 2 when the command itself is incomplete.
TEST_F(SaveCommandTest, CheckReportsRepairsAndFailsForAnUndecodableFile) {
    PlayerController::SavePlayer();
    ToolRun run = runTool("save check " + file("playerV1.dat"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("nothing to repair"), std::string::npos) << run.output;

    PlayerSaveData progress;
    progress.Difficulty = 19;
    progress.CurrentDifficulty = Difficulty::Easy;
    write("playerInfo.dat", encode(progress));
    run = runTool("save check " + file("playerInfo.dat"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("would repair: Difficulty 19"), std::string::npos) << run.output;

    write("playerV1.dat", {9, 9, 9});
    run = runTool("save check " + file("playerV1.dat"));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("cannot be decoded"), std::string::npos) << run.output;
    EXPECT_EQ(runTool("save dump " + file("playerV1.dat")).exitCode, 1);
    EXPECT_EQ(runTool("save").exitCode, 2);
}

// An old record loads changed although nothing in it is wrong: the check lists
// those migrations, and every repair of a value no game writes.
TEST_F(SaveCommandTest, CheckListsMigrationsAndEveryRepair) {
    // Only the old tier number is set. Statistics and level are missing, so both migrations apply,
    // and number 7 has to come out as Hard.
    PlayerSaveData old;
    old.Difficulty = 7;
    write("playerInfo.dat", encode(old));
    ToolRun run = runTool("save check " + file("playerInfo.dat"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("would migrate: written before the statistics"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("the tier is Hard"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("would migrate: written before the levels: PlayerLevel 1"),
              std::string::npos)
        << run.output;
    // A migration changes what is loaded, so the report must not claim at the same time that there
    // is nothing to do.
    EXPECT_EQ(run.output.find("nothing to repair"), std::string::npos) << run.output;

    // The statistics, the current tier and a level are now present, so the record no longer counts
    // as an old one and each bad value is reported as a repair. MaxExpThisLevel is left unset and
    // is reported as 0.
    PlayerSaveData damaged = old;
    damaged.PlayerLevel = 5;
    damaged.CurrentExp = -1;
    damaged.TotalStats = std::vector<int32_t>{-1, 0, 0, 0};
    damaged.EasyStats = damaged.MediumStats = damaged.HardStats = damaged.ExpertStats =
        std::vector<int32_t>(3, 0);
    damaged.CurrentDifficulty = Difficulty::Hard;
    damaged.DailyBonusTime = {DateTimeStamp::kMaxTicks, DateTimeKind::Local};
    write("playerInfo.dat", encode(damaged));
    run = runTool("save check " + file("playerInfo.dat"));
    for (const char* repair :
         {"would repair: TotalStats[0] -1 is negative", "would repair: MaxExpThisLevel 0",
          "would repair: CurrentExp -1", "would repair: DailyBonusTime"})
        EXPECT_NE(run.output.find(repair), std::string::npos) << repair << "\n" << run.output;
    EXPECT_EQ(run.output.find("would migrate"), std::string::npos) << run.output;

    write("player.dat", masked(encode(PlayerData{})));
    run = runTool("save check " + file("player.dat"));
    EXPECT_NE(run.output.find("would migrate: the first version of the player file"),
              std::string::npos)
        << run.output;
    // The largest 32-bit day and the last possible tick: both can be stored in the file, yet no
    // play leads to them.
    PlayerController::rewardDay = 2147483647;
    PlayerController::lastChestOpen = DateTimeStamp::kMaxTicks;
    PlayerController::SavePlayer();
    run = runTool("save check " + file("playerV1.dat"));
    EXPECT_NE(run.output.find("would repair: rewardDay 2147483647"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("would repair: lastChestOpen"), std::string::npos) << run.output;
}

// Each value no game writes, in the two files the player keeps, has its own line.
TEST_F(SaveCommandTest, CheckListsEachValueNoGameWrites) {
    // CurrentExp has to stay below the 42 that completes the level, so it is cut to 42 - 1 = 41.
    // The other tiers hold zeros, so the totals 3, 2, 1, 0 and the 2 in EasyStats leave 1 for the
    // negative count.
    PlayerSaveData progress;
    progress.PlayerLevel = 1;
    progress.MaxExpThisLevel = 42;
    progress.CurrentExp = 16777216;
    progress.TotalStats = std::vector<int32_t>{3, 2, 1, 0};
    progress.EasyStats = std::vector<int32_t>{2, -16777215, 0};
    progress.MediumStats = progress.HardStats = progress.ExpertStats = std::vector<int32_t>(3, 0);
    progress.CurrentDifficulty = Difficulty::Easy;
    write("playerInfo.dat", encode(progress));
    ToolRun run = runTool("save check " + file("playerInfo.dat"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* repair :
         {"would repair: CurrentExp 16777216 is not below the 42 that completes level 1: set to 41",
          "would repair: EasyStats[1] -16777215 is negative: set to 1, as the other counts give "
          "it"})
        EXPECT_NE(run.output.find(repair), std::string::npos) << repair << "\n" << run.output;

    // Three bad values in one file, each with a line of its own: finding the first must not end
    // the check. The 255 is brought down to the nearest allowed value, 2.
    PlayerController::version = 16777217;
    PlayerController::AIdepth = -1;
    PlayerController::undoes = 255;
    PlayerController::SavePlayer();
    run = runTool("save check " + file("playerV1.dat"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* repair :
         {"would repair: version 16777217 is not 1", "would repair: AIdepth -1 outside 0 to 5",
          "would repair: undoes 255 outside 0 to 2: set to 2"})
        EXPECT_NE(run.output.find(repair), std::string::npos) << repair << "\n" << run.output;
}

// A match record is replayed by the rules and checked against the stored match of
// the player file beside it, as the game does when the match is continued.
TEST_F(SaveCommandTest, CheckReadsTheMatchRecordAgainstTheStoredMatch) {
    // The record is checked before any player file is written, because the first case needs the
    // folder without one. The record alone is then still usable.
    writeText("matchRecord.json", recordText(kBothOut));
    ToolRun run = runTool("save check " + file("matchRecord.json"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(says(run, "a match record of 2 turns")) << run.output;
    EXPECT_TRUE(says(run, "not checked against a stored match: there is no playerV1.dat beside it"))
        << run.output;

    // These are the squares on which the two recorded turns leave the kings.
    storeMatchWithKingsOn({3, 3}, {7, 7});
    run = runTool("save check " + file("matchRecord.json"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(says(
        run, "it leads to the stored match in the playerV1.dat beside it: the game would keep it"))
        << run.output;

    // The record still ends with the human's king on (3, 3), so a stored king on (1, 1)
    // contradicts it. The record is sound in itself but cannot be used with this match.
    storeMatchWithKingsOn({1, 1}, {7, 7});
    run = runTool("save check " + file("matchRecord.json"));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(says(run, "cannot be used (it does not lead to the stored match's position"))
        << run.output;
    EXPECT_TRUE(says(run, "the game would keep it aside")) << run.output;

    // Only the flag changes; the stored kings still disagree with the record. The check passes
    // because there is no longer a match to compare it with.
    PlayerController::leftPreviousGame = false;
    PlayerController::SavePlayer();
    run = runTool("save check " + file("matchRecord.json"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(says(run, "the playerV1.dat beside it holds no stored match")) << run.output;
    // The check has just said that the game would keep a record aside. The same two names in the
    // folder show that the tool itself moved or added nothing.
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"matchRecord.json", "playerV1.dat"}))
        << "the check changes nothing";
}

// A record the game sets aside is reported with the reason the game logs.
TEST_F(SaveCommandTest, CheckSaysWhyAMatchRecordWouldBeSetAside) {
    // In the second case the number is 2^64 - 1, which would turn into -1, the value ordinary
    // moves have in that place, if it were narrowed without a range check. The third record has
    // nothing but its version, so the version must be judged before the missing fields.
    const std::pair<std::string, std::string> cases[] = {
        {recordText("[[[0, 0, -1, 2, 2, 3, 3, false]], [[0, 0, -1, 3, 3, 2, 2, false]]]"),
         "turn 2 is played by the side that has just moved"},
        {recordText("[[[0, 0, 18446744073709551615, 2, 2, 3, 3, false]]]"),
         "a number of the record is out of range"},
        {R"({"version": 99})", "version 99 is not one this game writes"},
        {"{\"turns\": [", "not a JSON object"},
    };
    for (const auto& [text, reason] : cases) {
        writeText("matchRecord.json", text);
        const ToolRun run = runTool("save check " + file("matchRecord.json"));
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(says(run, "cannot be used (" + reason + ")")) << run.output;
    }
}

TEST_F(SaveCommandTest, CheckReadsThePreferences) {
    // squareNumbers is absent here and reads as off without being reported, whereas a missing
    // lastMoveMarker is named further down.
    writeText("preferences.json", R"({"version": 1, "gameSpeed": 1, "lastMoveMarker": false})");
    ToolRun run = runTool("save check " + file("preferences.json"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(says(run, "preferences: game speed FAST, last-turn marks off, square numbers off"))
        << run.output;
    EXPECT_TRUE(says(run, "nothing to repair")) << run.output;

    writeText("preferences.json", R"({"version": 1, "gameSpeed": 0, "squareNumbers": true})");
    run = runTool("save check " + file("preferences.json"));
    EXPECT_TRUE(says(run, "square numbers on")) << run.output;

    writeText("preferences.json", R"({"version": 1, "gameSpeed": 2})");
    run = runTool("save check " + file("preferences.json"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(says(run, "would use the default for lastMoveMarker")) << run.output;

    // A bad version condemns the whole file: the valid gameSpeed beside it is not kept, and the
    // exit code is 1, not the 0 given for a single missing setting.
    writeText("preferences.json", R"({"version": "x", "gameSpeed": 2})");
    run = runTool("save check " + file("preferences.json"));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(
        says(run,
             "cannot be used (version is not a number this game writes); the game would keep it "
             "aside and use the default preferences"))
        << run.output;
}

// Under a name of its own a file is read by the decoder its content calls for, and a
// damaged one gets that decoder's reason.
TEST_F(SaveCommandTest, AFileUnderAnotherNameIsReadByItsContent) {
    UltimateScript store;
    ASSERT_TRUE(store.Awake());
    store.Save();
    std::vector<uint8_t> progress = bytesOf("playerInfo.dat");
    // Cutting off the second half leaves the beginning, by which the content is recognised. The
    // reason must therefore come from the progress decoder, which runs out of bytes, and not be
    // the general one for unknown content.
    progress.resize(progress.size() / 2);
    write("half a progress file", progress);
    ToolRun run = runTool("save check '" + file("half a progress file") + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(says(run, "stream ends inside")) << run.output;
    EXPECT_FALSE(says(run, "not a serialized stream")) << run.output;

    writeText("record.txt", recordText(kBothOut));
    run = runTool("save check " + file("record.txt"));
    EXPECT_TRUE(says(run, "a match record of 2 turns")) << run.output;
    // The reason names gameSpeed, which shows that the text was read as preferences and not as a
    // match record, though both are JSON with a version.
    writeText("settings.txt", R"({"version": 1, "gameSpeed": 7})");
    run = runTool("save check " + file("settings.txt"));
    EXPECT_TRUE(says(run, "cannot be used (gameSpeed is out of range)")) << run.output;
}

}  // namespace
