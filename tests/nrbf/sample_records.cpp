/*
 * Builds the fixed records that round-trip tests encode and decode. One shared filler sets the
 * fields both player records have, and each player function then adds or replaces its own; the
 * progress record is filled separately and varied into several shapes. Nothing is random or kept
 * between calls, so a failure repeats with the same values.
 */
#include "sample_records.hpp"

std::vector<CMove> sampleMoves(size_t count) {
    std::vector<CMove> moves;
    for (size_t i = 0; i < count; ++i) {
        const auto k = static_cast<int32_t>(i);
        // The columns cycle with different periods or offsets, so swapped fields show: k = 5 gives
        // {1, 5, 5, 5, 6, 7, 0, true}, and k = 6 gives {0, 6, -1, 6, 7, 0, 1, false}.
        moves.push_back({k % 2, k % 12, i % 3 == 0 ? -1 : k % 12, k % 8, (k + 1) % 8, (k + 2) % 8,
                         (k + 3) % 8, i % 5 == 0});
    }
    return moves;
}

namespace {

template <class Record>
void fillCommon(Record& r) {
    r.version = 1;
    r.playerName = "Player2804";
    r.avatarIndex = 7;
    r.musicON = true;
    r.effectsON = false;
    r.stoneChoice = 1;
    r.opponentAvatarIndex = 11;
    r.opponentName = "Marion";
    // The odd tail 123 needs all 64 bits; passing the value through a double would round it away.
    r.lastChestOpen = 638000000000000123ULL;
    r.rewardDay = -3;
    // The largest 32-bit unsigned value, which a signed read would turn into -1.
    r.money = 4294967295U;
    r.experience = 123456;
    r.currentBoard = 2;
    r.playerChoosesBlack = true;
    r.betAmount = 250;
    r.themePrices = {0, 15000, 30000, 100000};
    r.themeCount = 4;
    r.leftPreviousGame = true;
    for (int x = 0; x < kBoardSize; ++x) {
        // Swapped indices show in the second number: square (1, 2) holds {-1, -10} and square (2,
        // 1) holds {-1, -3}.
        for (int y = 0; y < kBoardSize; ++y)
            r.previousGameBoard[x][y] = {(x + y) % 3 - 1, x * 8 + y - 20};
    }
    for (int t = 0; t < kTeamCount; ++t) {
        for (int s = 0; s < kStonesPerTeam; ++s) {
            // For t = 1, s = 5 this is {5, 2, true, 106}. The last value fits a byte up to s = 12.
            r.previousGameMenInfo[t][s] = {s % 8, (s + t * 5) % 8, s % 4 == t,
                                           static_cast<uint8_t>(s * 21 + t)};
        }
    }
    r.previousGamePlayerChoseBlack = true;
    r.previousGameBet = 99;
    r.continuePreviousGame = true;
    r.AIdepth = -2;
    r.recLevel = {1.0f, 2.5f, -0.125f, 3.14159f};
    r.recLevelCount = 4;
    r.prevGameMoveHist = sampleMoves(9);
    r.moveHistCount = 9;
    r.undoes = 2;
}

}  // namespace

PlayerDataV1 samplePlayerV1() {
    PlayerDataV1 r;
    fillCommon(r);
    r.feedbackGameCount = 3;
    r.willGiveFeedback = true;
    return r;
}

PlayerData samplePlayerV0() {
    PlayerData r;
    fillCommon(r);
    // Must follow fillCommon, which would overwrite the name.
    r.playerName = "Jo";
    return r;
}

PlayerSaveData sampleProgress() {
    PlayerSaveData r;
    r.DailyBonusTime = {637253334000000000ULL, DateTimeKind::Local};
    r.isBonusReady = true;
    r.isFirstTimeApp = false;
    r.isFirstTimePlaying = true;
    r.PrivacyPolicyAccepted = true;
    r.PrivacyPolicyDecided = false;
    r.Difficulty = 7;
    r.DifficultyWin = 2;
    r.DiffcultyLost = -1;
    r.PlayerLevel = 6;
    r.CurrentExp = 17;
    r.MaxExpThisLevel = 392;
    r.ShowPersonalizedAds = false;
    r.SendNotification = true;
    r.TotalStats = std::vector<int32_t>{10, 6, 3, 1};
    r.EasyStats = std::vector<int32_t>{4, 1, 0};
    r.MediumStats = std::vector<int32_t>{2, 2, 1};
    r.HardStats = std::vector<int32_t>{0, 0, 0};
    r.ExpertStats = std::vector<int32_t>{-5, 2147483647, 9};
    r.CurrentDifficulty = Difficulty::Hard;
    return r;
}

std::vector<std::pair<const char*, PlayerSaveData>> progressShapes() {
    std::vector<std::pair<const char*, PlayerSaveData>> shapes{
        {"every field set, local date", sampleProgress()}};
    PlayerSaveData r = sampleProgress();
    r.DailyBonusTime = {DateTimeStamp::kMaxTicks, DateTimeKind::Utc};
    shapes.emplace_back("last UTC date", r);
    r.DailyBonusTime = {0, DateTimeKind::Unspecified};
    shapes.emplace_back("unspecified date", r);
    // Starts again from the full record, so the date is local once more.
    r = sampleProgress();
    // Absent and empty lists are different values, and the round trip must keep them apart.
    r.TotalStats.reset();
    r.ExpertStats = std::vector<int32_t>{};
    r.CurrentDifficulty = static_cast<Difficulty>(11);
    shapes.emplace_back("null and empty statistics, tier out of range", r);
    return shapes;
}
