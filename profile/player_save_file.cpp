// SavePlayer and LoadPlayer: the profile to and from "/playerV1.dat", and the
// one-time migration of the first-version "/player.dat".

#include <algorithm>
#include <mutex>
#include <string>

#include "platform/damaged_file.hpp"
#include "platform/device.hpp"
#include "platform/log.hpp"
#include "platform/save_writer.hpp"
#include "platform/storage.hpp"
#include "profile/player_controller.hpp"
#include "profile/record_repair.hpp"
#include "profile/save_file.hpp"
#include "profile/save_records.hpp"

namespace {

using PC = PlayerController;

size_t themeEntries(uint32_t count) {
    return std::min<size_t>(count, PC::kThemeTableSize);
}

size_t recLevelEntries(int32_t count) {
    return static_cast<size_t>(std::clamp(count, 0, PC::kRecLevelWindow));
}

std::vector<CMove> flatten(const MoveHistory& history) {
    std::vector<CMove> moves;
    for (const auto& group : history)
        for (const Move& move : group) moves.push_back(toCMove(move));
    return moves;
}

PlayerDataV1 recordFromProfile() {
    PlayerDataV1 r;
    r.version = PC::version;
    r.feedbackGameCount = PC::feedbackGameCount;
    r.willGiveFeedback = PC::willGiveFeedback;
    r.playerName = PC::playerName;
    r.avatarIndex = PC::avatarIndex;
    r.musicON = PC::musicON;
    r.effectsON = PC::effectsON;
    r.stoneChoice = PC::stoneChoice;
    r.opponentAvatarIndex = PC::opponentAvatarIndex;
    r.opponentName = PC::opponentName;
    r.lastChestOpen = PC::lastChestOpen;
    r.rewardDay = PC::rewardDay;
    r.money = PC::money;
    r.experience = PC::experience;
    r.currentBoard = PC::currentBoard;
    r.playerChoosesBlack = PC::playerChoosesBlack;
    r.betAmount = PC::betAmount;
    r.themePrices.assign(PC::themePrices.begin(),
                         PC::themePrices.begin() + themeEntries(PC::themeCount));
    r.themeCount = PC::themeCount;
    r.leftPreviousGame = PC::leftPreviousGame;
    r.previousGameBoard = PC::previousGameBoard;
    r.previousGameMenInfo = PC::previousGameMenInfo;
    r.previousGamePlayerChoseBlack = PC::previousGamePlayerChoseBlack;
    r.previousGameBet = PC::previousGameBet;
    r.continuePreviousGame = PC::continuePreviousGame;
    r.AIdepth = PC::AIdepth;
    r.recLevel.assign(PC::recLevel.begin(),
                      PC::recLevel.begin() + recLevelEntries(PC::recLevelCount));
    r.recLevelCount = PC::recLevelCount;
    r.prevGameMoveHist = flatten(PC::prevGameMoveHist);
    r.moveHistCount = static_cast<int32_t>(r.prevGameMoveHist.size());
    r.undoes = PC::undoes;
    return r;
}

// A shorter saved window is padded with the mean of what it holds.
void copyRecLevels(const std::vector<float>& saved, int32_t savedCount) {
    const size_t n = static_cast<size_t>(std::max(savedCount, 0));
    const size_t window = recLevelEntries(PC::recLevelCount);
    float mean = 0.0f;
    for (size_t i = 0; i < std::min(n, window); ++i) mean += saved[i] / static_cast<float>(n);
    for (size_t i = 0; i < window; ++i) PC::recLevel[i] = i < n ? saved[i] : mean;
}

// One group per player turn: a player move opens a group when the computer
// moved since the last one; the computer's reply joins the player's group.
// A history that starts with a computer move (never written by this game)
// gets a group of its own rather than nowhere to go.
MoveHistory regroup(const std::vector<CMove>& moves, int32_t count, bool playerChoseBlack) {
    const int32_t playerTeam = playerChoseBlack ? 1 : 0;
    MoveHistory history;
    bool opensGroup = true;
    for (size_t i = 0; i < static_cast<size_t>(std::max(count, 0)) && i < moves.size(); ++i) {
        const CMove& move = moves[i];
        if (move.team == playerTeam) {
            if (opensGroup) history.emplace_back();
            opensGroup = false;
        } else {
            opensGroup = true;
        }
        if (history.empty()) history.emplace_back();
        history.back().push_back(toMove(move));
    }
    return history;
}

// Steps shared by both record generations; the record has been repaired, so
// every count agrees with what it holds.
template <class Record>
void copyIntoProfile(const Record& r) {
    PC::playerName = r.playerName.value_or(std::string(PC::kDefaultPlayerName));
    PC::avatarIndex = r.avatarIndex;
    PC::musicON = r.musicON;
    PC::effectsON = r.effectsON;
    PC::stoneChoice = r.stoneChoice;
    PC::opponentAvatarIndex = r.opponentAvatarIndex;
    PC::opponentName = r.opponentName;
    PC::lastChestOpen = r.lastChestOpen;
    PC::rewardDay = r.rewardDay;
    PC::money = r.money;
    PC::experience = r.experience;
    PC::currentBoard = r.currentBoard;
    PC::playerChoosesBlack = r.playerChoosesBlack;
    PC::betAmount = r.betAmount;
    std::copy_n(r.themePrices.begin(), std::min(themeEntries(r.themeCount), r.themePrices.size()),
                PC::themePrices.begin());
    PC::leftPreviousGame = r.leftPreviousGame;
    if (PC::leftPreviousGame) {
        PC::previousGameBoard = r.previousGameBoard;
        PC::previousGameMenInfo = r.previousGameMenInfo;
    }
    PC::previousGamePlayerChoseBlack = r.previousGamePlayerChoseBlack;
    PC::previousGameBet = r.previousGameBet;
    PC::continuePreviousGame = r.continuePreviousGame;
    PC::AIdepth = r.AIdepth;
    copyRecLevels(r.recLevel, r.recLevelCount);
    PC::prevGameMoveHist =
        regroup(r.prevGameMoveHist, r.moveHistCount, PC::previousGamePlayerChoseBlack);
    PC::undoes = r.undoes;
}

// The first-version file the writer has removed, told from its thread to the
// next save on the main thread. Kept with its path, so that a removal in one
// folder says nothing about a profile that now lives in another.
struct FirstVersionRemoved {
    std::mutex mutex;
    std::string path;
};

FirstVersionRemoved& firstVersionRemoved() {
    static FirstVersionRemoved removed;
    return removed;
}

// Takes note of a removal of this profile's first-version file that the writer
// has done since the last save.
void noteFirstVersionRemoval() {
    FirstVersionRemoved& removed = firstVersionRemoved();
    std::lock_guard lock(removed.mutex);
    if (removed.path.empty()) return;
    if (removed.path == PC::pathV0.str()) PC::deletedPreviousVersionFiles = true;
    removed.path.clear();
}

// The first-version file is the only copy of a migrated profile until the new
// file is safely on disk, so it goes only after a save that was written; until
// one is, every save asks again.
savewriter::AfterSave firstVersionRemoval(const std::string& firstVersion) {
    return [firstVersion](bool written) {
        if (!written) return;
        if (storage::exists(firstVersion)) storage::remove(firstVersion);
        FirstVersionRemoved& removed = firstVersionRemoved();
        std::lock_guard lock(removed.mutex);
        removed.path = firstVersion;
    };
}

void logRepairs(const std::string& file, const RepairNotes& notes) {
    for (const auto& note : notes) debuglog::line("save: " + file + ": " + note);
}

// Reads, unmasks and decodes one player file. A file that is there but does not
// decode is set aside and counts as absent, so the defaults stay in force.
template <class Record, class Decode>
std::optional<Record> readPlayerFile(const std::string& file, Decode decode) {
    auto bytes = storage::readAll(file);
    if (!bytes) {
        damagedfile::setAside(file, "the file cannot be opened");
        return std::nullopt;
    }
    savefile::applyMask(*bytes, PC::key);
    auto decoded = decode(*bytes);
    if (!decoded) {
        damagedfile::setAside(file, decoded.error);
        return std::nullopt;
    }
    logRepairs(file, repairPlayerRecord(*decoded.value, PC::avatars.size(), device().localTicks()));
    return std::move(decoded.value);
}

}  // namespace

void PlayerController::SavePlayer() {
    std::vector<uint8_t> bytes = encode(recordFromProfile());
    savefile::applyMask(bytes, key);
    // Noted before asking, so that a save after the removal leaves a first-version
    // file that has appeared since alone; noted after, since within the call is
    // when a synchronous save removes it.
    noteFirstVersionRemoval();
    savewriter::AfterSave removeFirstVersion;
    if (!deletedPreviousVersionFiles) removeFirstVersion = firstVersionRemoval(pathV0);
    savewriter::save(path, std::move(bytes), std::move(removeFirstVersion));
    noteFirstVersionRemoval();
}

// A first-version file wins over a current one; one that cannot be decoded is
// set aside and the current file, if any, is read instead.
bool PlayerController::LoadPlayer() {
    if (damagedfile::readyToLoad(pathV0)) {
        if (auto record = readPlayerFile<PlayerData>(pathV0, decodePlayerData)) {
            copyIntoProfile(*record);
            SavePlayer();
            return true;
        }
    }
    if (damagedfile::readyToLoad(path)) {
        if (auto record = readPlayerFile<PlayerDataV1>(path, decodePlayerDataV1)) {
            willGiveFeedback = record->willGiveFeedback;
            feedbackGameCount = record->feedbackGameCount;
            copyIntoProfile(*record);
            return true;
        }
    }
    return false;
}
