// The save tool, run as the player would run it.

#include <nlohmann/json.hpp>

#include "profile/profile_fixture.hpp"
#include "profile/save_records.hpp"
#include "tool_run.hpp"

namespace {

// Folds the tool's error stream into its normal output, so a test can search one string for a
// message and print all of it on failure. The dump tests parse that same string as JSON, so even a
// warning on the error stream would break their parse.
ToolRun runTool(const std::string& arguments) {
    return runCommand(std::string(CHECKERS_CLI) + " " + arguments + " 2>&1");
}

class SaveCommandTest : public ProfileTest {};

// Goes from the static profile fields to the masked file, then through the tool to JSON. The name
// has letters outside ASCII, so its UTF-8 bytes must survive each of those steps.
TEST_F(SaveCommandTest, DumpUnmasksThePlayerFileAndPrintsEveryField) {
    PlayerController::playerName = "Ünïcode";
    PlayerController::money = 4321;
    PlayerController::prevGameMoveHist = {{Move{0, 8, kNone, {0, 2}, {1, 3}, false}}};
    PlayerController::SavePlayer();
    const ToolRun run = runTool("save dump " + file("playerV1.dat"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto json = nlohmann::json::parse(run.output);
    EXPECT_EQ(json["record"], "PlayerDataV1");
    EXPECT_EQ(json["fields"]["playerName"], "Ünïcode");
    EXPECT_EQ(json["fields"]["money"], 4321);
    // No opponent was set in this test, and the dump has to show that as null, not as an empty
    // string.
    EXPECT_TRUE(json["fields"]["opponentName"].is_null());
    EXPECT_EQ(json["fields"]["prevGameMoveHist"][0]["dstY"], 3);
    // The exact count makes this test fail when a field is added to the dump or drops out of it,
    // even if that field is not checked by name above.
    EXPECT_EQ(json["fields"].size(), 31u);
}

TEST_F(SaveCommandTest, DumpTellsTheProgressFileByItsContent) {
    UltimateScript store;
    ASSERT_TRUE(store.Awake());
    store.PlayerLevel = 8;
    store.Save();
    // With the usual name gone, only the bytes can tell the tool which record this is.
    std::filesystem::rename(file("playerInfo.dat"), file("renamed.bin"));
    const ToolRun run = runTool("save dump " + file("renamed.bin"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto json = nlohmann::json::parse(run.output);
    EXPECT_EQ(json["record"], "PlayerSaveData");
    EXPECT_EQ(json["fields"]["PlayerLevel"], 8);
    EXPECT_EQ(json["fields"].size(), 20u);
}

// Sets out the exit codes: 0 for a file that decodes, even when repairs are listed, 1 for one that
// does not, and 2 for a command without its arguments.
TEST_F(SaveCommandTest, CheckReportsRepairsAndFailsForAnUndecodableFile) {
    PlayerController::SavePlayer();
    ToolRun run = runTool("save check " + file("playerV1.dat"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("nothing to repair"), std::string::npos) << run.output;

    PlayerSaveData progress;
    progress.Difficulty = 19;
    progress.CurrentDifficulty = Difficulty::Easy;
    // Encoding the record directly puts Difficulty 19 on disk without going through the progress
    // store.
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
    PlayerSaveData old;
    // Only the level is set. The tier has to be derived from it: 7 lies in Hard's range of 7 to
    // 10, which is the tier the report must name.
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
    // Migrations alone are enough to withhold the all-clear line, although no value here is
    // damaged.
    EXPECT_EQ(run.output.find("nothing to repair"), std::string::npos) << run.output;

    PlayerSaveData damaged = old;
    // A level and filled statistics mark the record as current, so no migration may be listed for
    // it. MaxExpThisLevel is still 0 from the old record, which accounts for one of the expected
    // repairs.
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

    // The player file is masked after encoding, whereas the progress file above is written as
    // plain encoded bytes.
    write("player.dat", masked(encode(PlayerData{})));
    run = runTool("save check " + file("player.dat"));
    EXPECT_NE(run.output.find("would migrate: the first version of the player file"),
              std::string::npos)
        << run.output;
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
    PlayerSaveData progress;
    progress.PlayerLevel = 1;
    progress.MaxExpThisLevel = 42;
    // Level 1 is complete at 42, so the highest value still inside the level is 42 - 1 = 41, which
    // the repair must propose.
    progress.CurrentExp = 16777216;
    progress.TotalStats = std::vector<int32_t>{3, 2, 1, 0};
    // The total holds games, wins, losses and ties, and each tier holds wins, losses and ties. The
    // total has 1 loss and the other three tiers have 0, so Easy's damaged count can be worked out
    // as 1 - 0 - 0 - 0 = 1.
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

    // Single precision cannot hold 16777217 and would turn it into 16777216, so the message also
    // shows that the number is reported exactly.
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

}  // namespace
