#pragma once
// Whole matches played headless through the real GameLogic and GameScene, the
// human's side played by a scripted player that taps random legal moves (and now
// and then the menu, undo, draw offers, surrender, and stray taps while a panel is
// open). After every applied move the position must hold together and every piece
// be shown where it stands; every frame the stage flags must obey the turn loop's
// rules, and nothing may change while a panel stays open or after the match ended.

#include <cstdint>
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
    float frameTime = 1.0f / 60.0f;
};

struct SelfplayReport {
    std::map<std::string, int> outcomes;  // "computer won: the human is blocked" -> count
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

SelfplayReport runSelfplay(const SelfplayOptions& options);

// The report as the selfplay command prints it.
void printSelfplayReport(const SelfplayOptions& options, const SelfplayReport& report,
                         std::ostream& out);
