// The selfplay tool's own behaviour: every run ends, whatever the scripted player
// pressed, and a run's files can be kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "match/selfplay.hpp"
#include "platform/log.hpp"
#include "temp_folder.hpp"
#include "tool_run.hpp"

namespace {

const std::string kLeft = "left through SAVE & LEAVE, then continued from the main menu";

struct QuietLog {
    QuietLog() { debuglog::setQuiet(true); }
    ~QuietLog() { debuglog::setQuiet(false); }
};

// Seed 5 at level 0 leaves a match through SAVE & LEAVE early on; the run used to
// go on stepping a closed screen for ever.
TEST(Selfplay, AMatchLeftThroughSaveAndLeaveIsContinuedFromTheMainMenuToItsEnd) {
    QuietLog quiet;
    SelfplayOptions options;
    options.matches = 30;
    options.seed = 5;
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
ToolRun runTool(const std::string& command) { return runCommand(command + " 2>/dev/null"); }

// The data folder is chosen as the game chooses it: the option, else the
// environment, else (for the tool) a temporary folder that goes with the run.
TEST(SelfplayCommand, KeepsTheRunsFilesInTheDataFolderItIsGiven) {
    TempFolder scratch;
    const std::string cli = CHECKERS_CLI;
    struct Case {
        const char* name;
        std::string command;
        std::string folder;
    };
    const Case cases[] = {
        {"option", cli + " selfplay --matches 1 --level 0 --data-dir " + scratch.file("option"),
         scratch.file("option")},
        {"environment",
         "CHECKERS_DATA_DIR=" + scratch.file("env") + " " + cli + " selfplay --matches 1 --level 0",
         scratch.file("env")},
        {"option over environment",
         "CHECKERS_DATA_DIR=" + scratch.file("unused") + " " + cli +
             " selfplay --matches 1 --level 0 --data-dir=" + scratch.file("wins"),
         scratch.file("wins")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = runTool(c.command);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(run.output.ends_with("1 passed, 0 failed\n")) << run.output;
        EXPECT_TRUE(std::filesystem::exists(c.folder + "/playerV1.dat"));
    }
    EXPECT_FALSE(std::filesystem::exists(scratch.file("unused") + "/playerV1.dat"));
}

TEST(SelfplayCommand, RefusesADataFolderOptionWithoutItsFolder) {
    const ToolRun run = runTool(std::string(CHECKERS_CLI) + " selfplay --matches 1 --data-dir");
    EXPECT_EQ(run.exitCode, 2);
}

}  // namespace
