// The selfplay tool's own behaviour: every run ends, whatever the scripted player
// pressed, and a run's files can be kept.

#include "match/selfplay.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/log.hpp"
#include "temp_folder.hpp"
#include "tool_run.hpp"

namespace {

const std::string kLeft = "left through SAVE & LEAVE, then continued from the main menu";

struct QuietLog {
    QuietLog() { debuglog::setQuiet(true); }
    ~QuietLog() { debuglog::setQuiet(false); }
};

// Seed 1 at level 0 leaves a match through SAVE & LEAVE; the run used to
// go on stepping a closed screen for ever.
TEST(Selfplay, AMatchLeftThroughSaveAndLeaveIsContinuedFromTheMainMenuToItsEnd) {
    QuietLog quiet;
    SelfplayOptions options;
    options.matches = 30;
    options.seed = 1;
    options.level = 0;
    const SelfplayReport report = runSelfplay(options);
    for (const std::string& failure : report.failures) ADD_FAILURE() << failure;
    EXPECT_EQ(report.passed, 30);
    ASSERT_TRUE(report.outcomes.contains(kLeft));
    EXPECT_GE(report.outcomes.at(kLeft), 1);
    int ended = 0;
    for (const auto& [outcome, count] : report.outcomes)
        if (outcome != kLeft) ended += count;
    EXPECT_EQ(ended, 30) << "every match, left or not, has one ending";
}

TEST(Selfplay, AMatchThatRunsPastTheFrameLimitFails) {
    QuietLog quiet;
    SelfplayOptions options;
    options.matches = 2;
    options.frameLimit = 50;
    const SelfplayReport report = runSelfplay(options);
    EXPECT_EQ(report.failed, 2);
    ASSERT_EQ(report.failures.size(), 2u);
    EXPECT_EQ(report.failures[0], "match 1: the match did not end within 50 frames");
}

TEST(Selfplay, TheRunsProgressIsReportedAfterEveryMatch) {
    QuietLog quiet;
    SelfplayOptions options;
    options.matches = 3;
    options.level = 0;
    std::vector<int> played;
    runSelfplay(options, [&](const SelfplayReport& r) { played.push_back(r.passed + r.failed); });
    EXPECT_EQ(played, (std::vector<int>{1, 2, 3}));
}

// Only the report is read: the tool's progress and complaints go to the standard error.
ToolRun runTool(const std::string& command) {
    return runCommand(command + " 2>/dev/null");
}

// Every file under a folder and its bytes: a folder that must stay as it was.
std::map<std::string, std::string> filesUnder(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        if (entry.is_regular_file()) bytes << file.rdbuf();
        files[entry.path().lexically_relative(dir).string()] = bytes.str();
    }
    return files;
}

// A player's folder as the game leaves it: a profile, progress and a stored match.
void writePlayersFiles(const std::string& dir, std::initializer_list<const char*> names) {
    std::filesystem::create_directories(dir);
    for (const char* name : names)
        std::ofstream(dir + "/" + name, std::ios::binary)
            << "the player's own " << name << '\0' << "\xff";
}

// The run's files stay in the folder --data-dir gives when it is new, empty, or
// one an earlier run used; else in a temporary folder that goes with the run.
TEST(SelfplayCommand, KeepsTheRunsFilesInANewOrEmptyFolderItIsGiven) {
    TempFolder scratch;
    std::filesystem::create_directories(scratch.file("empty"));
    const std::string cli = CHECKERS_CLI;
    const std::string run = cli + " selfplay --matches 1 --level 0 ";
    struct Case {
        const char* name;
        std::string command;
        std::string folder;
    };
    const Case cases[] = {
        {"a new folder", run + "--data-dir " + scratch.file("new"), scratch.file("new")},
        {"an empty folder", run + "--data-dir=" + scratch.file("empty"), scratch.file("empty")},
        {"the folder of an earlier run", run + "--data-dir " + scratch.file("new"),
         scratch.file("new")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun result = runTool(c.command);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_TRUE(result.output.ends_with("1 passed, 0 failed\n")) << result.output;
        EXPECT_TRUE(std::filesystem::exists(c.folder + "/playerV1.dat"));
        EXPECT_TRUE(std::filesystem::exists(c.folder + "/selfplay-folder.txt"));
    }
}

// A run starts a new player and clears the stored match: in a player's folder
// that would lose the profile and the unfinished match, so such a folder is
// refused and left byte for byte as it was.
TEST(SelfplayCommand, RefusesAFolderThatHoldsAPlayersFilesAndLeavesItAsItWas) {
    TempFolder scratch;
    std::ofstream(scratch.file("a-file")) << "not a folder";
    struct Case {
        const char* name;
        std::initializer_list<const char*> files;
        const char* said;
    };
    const Case cases[] = {
        {"a profile", {"playerV1.dat"}, "playerV1.dat"},
        {"progress", {"playerInfo.dat"}, "playerInfo.dat"},
        {"a stored match", {"matchRecord.json"}, "matchRecord.json"},
        {"all of them",
         {"playerV1.dat", "playerInfo.dat", "matchRecord.json", "preferences.json", "checkers.log"},
         "(checkers.log, matchRecord.json, playerInfo.dat, playerV1.dat, ...)"},
        {"files of another kind", {"notes.txt"}, "notes.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = scratch.file(c.name);
        writePlayersFiles(dir, c.files);
        const auto before = filesUnder(dir);
        const ToolRun run =
            runCommand(std::string(CHECKERS_CLI) + " selfplay --matches 1 --level 0 --data-dir '" +
                       dir + "' 2>&1");
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("nothing was changed"), std::string::npos) << run.output;
        EXPECT_EQ(filesUnder(dir), before);
    }
    const ToolRun file =
        runCommand(std::string(CHECKERS_CLI) + " selfplay --matches 1 --data-dir " +
                   scratch.file("a-file") + " 2>&1");
    EXPECT_EQ(file.exitCode, 2) << file.output;
    EXPECT_NE(file.output.find("is not a folder"), std::string::npos) << file.output;
}

// CHECKERS_DATA_DIR is the game's folder, the player's: selfplay never looks there.
TEST(SelfplayCommand, LeavesTheGamesOwnDataFolderAlone) {
    TempFolder scratch;
    const std::string players = scratch.file("player");
    writePlayersFiles(players, {"playerV1.dat", "playerInfo.dat", "matchRecord.json"});
    const auto before = filesUnder(players);
    const ToolRun run = runTool("CHECKERS_DATA_DIR=" + players + " " + CHECKERS_CLI +
                                " selfplay --matches 1 --level 0");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.output.ends_with("1 passed, 0 failed\n")) << run.output;
    EXPECT_EQ(filesUnder(players), before);

    const ToolRun withOption =
        runTool("CHECKERS_DATA_DIR=" + players + " " + CHECKERS_CLI +
                " selfplay --matches 1 --level 0 --data-dir " + scratch.file("run"));
    EXPECT_EQ(withOption.exitCode, 0) << withOption.output;
    EXPECT_TRUE(std::filesystem::exists(scratch.file("run") + "/playerV1.dat"));
    EXPECT_EQ(filesUnder(players), before);
}

TEST(SelfplayCommand, RefusesADataFolderOptionWithoutItsFolder) {
    const ToolRun run = runTool(std::string(CHECKERS_CLI) + " selfplay --matches 1 --data-dir");
    EXPECT_EQ(run.exitCode, 2);
}

}  // namespace
