#pragma once
// A fresh profile and progress store in a private storage folder per test, with
// the debug log going to a file there so tests can read what was logged.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/log.hpp"
#include "platform/storage.hpp"
#include "profile/player_controller.hpp"
#include "profile/save_file.hpp"
#include "profile/ultimate_script.hpp"
#include "rules/move_rules.hpp"
#include "temp_folder.hpp"

class ProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        storage::overrideFolder(folder);
        debuglog::setQuiet(true);
        debuglog::setFile(logPath());
        PlayerController::assignDefaults();
        PlayerController::avatars.clear();
        PlayerController::isMale.clear();
    }
    void TearDown() override {
        debuglog::setFile("");
        storage::overrideFolder("");
        PlayerController::random = savedRandom;
        std::filesystem::remove(logPath());
    }

    std::string logPath() const { return folder + ".log"; }
    std::string file(const std::string& name) const { return storage::join(folder, name); }
    std::vector<uint8_t> bytesOf(const std::string& name) const {
        return *storage::readAll(file(name));
    }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        ASSERT_TRUE(storage::writeAtomically(file(name), bytes));
    }
    std::vector<uint8_t> masked(std::vector<uint8_t> bytes) const {
        savefile::applyMask(bytes, PlayerController::key);
        return bytes;
    }
    std::string logText() const {
        auto bytes = storage::readAll(logPath());
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder scratch;
    const std::string folder = scratch.path();
    RandomSource* savedRandom = PlayerController::random;
};

// Avatar pictures for the tests: only their number and male flags matter here.
inline std::vector<Image>& testAvatarPictures() {
    static std::vector<Image> pictures(6);
    return pictures;
}

inline void installAvatars(std::vector<bool> male) {
    PlayerController::avatars.clear();
    for (size_t i = 0; i < male.size(); ++i)
        PlayerController::avatars.push_back(&testAvatarPictures()[i]);
    PlayerController::isMale = std::move(male);
}

// The opening position with the player on team player, the moves as the rules
// compute them; optionally with one computer piece captured (a crowned one, so
// the kept isKing of a captured piece is exercised).
struct StoredPosition {
    Board board;
    MenInfo men;
};

inline StoredPosition openingPosition(int32_t player, bool captureOne = false) {
    StoredPosition p;
    const int32_t computer = 1 - player;
    for (int32_t j = 0; j < 4; ++j) {
        const std::array<CellCoord, 3> mine{{{2 * j, 0}, {2 * j + 1, 1}, {2 * j, 2}}};
        const std::array<CellCoord, 3> theirs{{{7 - 2 * j, 7}, {6 - 2 * j, 6}, {7 - 2 * j, 5}}};
        for (int32_t r = 0; r < 3; ++r) {
            const int32_t stone = j + 4 * r;
            p.men[player][stone] = {mine[r].x, mine[r].y, false, 0};
            p.board[mine[r].x][mine[r].y] = {player, stone};
            p.men[computer][stone] = {theirs[r].x, theirs[r].y, false, 0};
            p.board[theirs[r].x][theirs[r].y] = {computer, stone};
        }
    }
    if (captureOne) {
        Stone& taken = p.men[computer][9];
        p.board[taken.x][taken.y] = {};
        taken = {kNone, kNone, true, 0};
    }
    const Sides sides{player, computer};
    for (int32_t x = 0; x < kBoardSize; ++x)
        for (int32_t y = 0; y < kBoardSize; ++y) setMoves(p.board, p.men, sides, x, y);
    return p;
}
