#pragma once
// Whole matches played headless through the real GameLogic and GameScene, the
// human's side played by a scripted player that taps random legal moves (and now
// and then the menu, undo, draw offers, surrender, and stray taps while a panel is
// open, SAVE & LEAVE among them: a left match is continued from the main menu and
// played to its end, as the player would). After every applied move the position must hold together
// and every piece be shown where it stands; every frame the stage flags must obey the turn loop's
// rules, and nothing may change while a panel stays open or after the match ended.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct SelfplayOptions {
    int matches = 24;
    uint64_t seed = 1;
    // The fine difficulty level of every match; none: each match draws its own.
    std::optional<int32_t> level;
    int turnLimit = 2000;
    // A match still going after this many frames fails instead of running on for
    // ever (about an hour and a half of play at 60 frames a second).
    uint64_t frameLimit = 300000;
    float frameTime = 1.0f / 60.0f;
    // The folder for the run's save files; empty: a temporary one, removed afterwards.
    std::string dataDir;
};

struct SelfplayReport {
    // "computer won: the human is blocked" -> count; a match left through SAVE &
    // LEAVE counts once more for every time it was left and continued.
    std::map<std::string, int> outcomes;
    uint64_t frames = 0;
    int passed = 0;
    int failed = 0;
    std::vector<std::string> failures;  // one line per failed match
    // Wall-clock seconds of every frame in which the computer searched, and of
    // every frame in which a piece slid.
    std::vector<double> searchFrames;
    std::vector<double> slideFrames;
    double worstComputerTurnFrame = 0;  // any frame of the computer's turn
};

// afterEachMatch, when set, sees the report as it stands after every match (a
// long run's progress).
SelfplayReport runSelfplay(const SelfplayOptions& options,
                           const std::function<void(const SelfplayReport&)>& afterEachMatch = {});

// The report as the selfplay command prints it.
void printSelfplayReport(const SelfplayOptions& options, const SelfplayReport& report,
                         std::ostream& out);
