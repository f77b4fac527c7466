#include "profile/ultimate_script.hpp"

#include <algorithm>
#include <limits>

#include "platform/device.hpp"
#include "platform/log.hpp"
#include "platform/storage.hpp"
#include "profile/record_repair.hpp"
#include "profile/save_file.hpp"

namespace {

constexpr int kTargetFrameRate = 60;
constexpr size_t kTotalStatsLength = 4;
constexpr size_t kTierStatsLength = 3;

int32_t saturated(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Experience that completes level L; wide arithmetic so that a level read from
// a file cannot overflow it.
int32_t maxExpForLevel(int32_t level) {
    const double l = level;
    const double exp = 7.0 * (l + 1) * (l + 2);
    return exp >= std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                       : static_cast<int32_t>(exp);
}

}  // namespace

UltimateScript::~UltimateScript() {
    if (_instance == this) _instance = nullptr;
}

bool UltimateScript::Awake() {
    device().setTargetFrameRate(kTargetFrameRate);
    device().keepScreenAwake(true);
    if (_instance != nullptr) return _instance == this;
    _instance = this;
    assignDefaults();
    Load();
    return true;
}

void UltimateScript::OnApplicationPause(bool) {
    if (_instance == this) Save();
}

std::string UltimateScript::filePath() { return storage::join(storage::folder(), "/playerInfo.dat"); }

void UltimateScript::assignDefaults() {
    DailyBonusTime = {};
    isBonusReady = false;
    isFirstTimeApp = true;
    isFirstTimePlaying = true;
    PrivacyPolicyAccepted = false;
    PrivacyPolicyDecided = false;
    Difficulty = 3;
    DifficultyWin = 1;
    DifficultyLost = 1;
    PlayerLevel = 1;
    CurrentExp = 0;
    MaxExpThisLevel = maxExpForLevel(1);
    ShowPersonalizedAds = false;
    SendNotification = true;
    TotalStats.assign(kTotalStatsLength, 0);
    EasyStats.assign(kTierStatsLength, 0);
    MediumStats.assign(kTierStatsLength, 0);
    HardStats.assign(kTierStatsLength, 0);
    ExpertStats.assign(kTierStatsLength, 0);
}

// The record has been repaired: when it holds statistics, all five arrays are
// there and long enough and the tier is one of the four.
void UltimateScript::copyFrom(const PlayerSaveData& r) {
    DailyBonusTime = r.DailyBonusTime;
    isBonusReady = r.isBonusReady;
    isFirstTimeApp = r.isFirstTimeApp;
    isFirstTimePlaying = r.isFirstTimePlaying;
    Difficulty = r.Difficulty;
    DifficultyWin = r.DifficultyWin;
    DifficultyLost = r.DiffcultyLost;
    PrivacyPolicyAccepted = r.PrivacyPolicyAccepted;
    PrivacyPolicyDecided = r.PrivacyPolicyDecided;
    ShowPersonalizedAds = r.ShowPersonalizedAds;
    SendNotification = r.SendNotification;
    PlayerLevel = r.PlayerLevel;
    CurrentExp = r.CurrentExp;
    MaxExpThisLevel = r.MaxExpThisLevel;

    if (r.hasStatistics()) {
        TotalStats = *r.TotalStats;
        EasyStats = *r.EasyStats;
        MediumStats = *r.MediumStats;
        HardStats = *r.HardStats;
        ExpertStats = *r.ExpertStats;
        CurrentDifficulty = *r.CurrentDifficulty;
    } else {
        // Written before the statistics existed.
        TotalStats.assign(kTotalStatsLength, 0);
        EasyStats.assign(kTierStatsLength, 0);
        MediumStats.assign(kTierStatsLength, 0);
        HardStats.assign(kTierStatsLength, 0);
        ExpertStats.assign(kTierStatsLength, 0);
        CurrentDifficulty = tierOfLevel(Difficulty);
    }

    if (PlayerLevel == 0) {
        // Written before levels existed: three levels for every five matches.
        PlayerLevel = saturated(int64_t{TotalStats[0]} * 3 / 5);
        if (PlayerLevel == 0) PlayerLevel = 1;
        MaxExpThisLevel = maxExpForLevel(PlayerLevel);
        CurrentExp = 0;
    }
}

void UltimateScript::Load() {
    const std::string file = filePath();
    if (!storage::exists(file)) return;
    auto bytes = storage::readAll(file);
    if (!bytes) {
        savefile::setAside(file, "the file cannot be opened");
        return;
    }
    auto decoded = decodePlayerSaveData(*bytes);
    if (!decoded) {
        savefile::setAside(file, decoded.error);
        return;
    }
    for (const auto& note : repairProgressRecord(*decoded.value)) debuglog::line("save: " + file + ": " + note);
    copyFrom(*decoded.value);
}

void UltimateScript::Save() {
    isFirstTimeApp = false;
    PlayerSaveData r;
    r.DailyBonusTime = DailyBonusTime;
    r.isBonusReady = isBonusReady;
    r.isFirstTimeApp = isFirstTimeApp;
    r.isFirstTimePlaying = isFirstTimePlaying;
    r.PrivacyPolicyAccepted = PrivacyPolicyAccepted;
    r.PrivacyPolicyDecided = PrivacyPolicyDecided;
    r.Difficulty = Difficulty;
    r.DifficultyWin = DifficultyWin;
    r.DiffcultyLost = DifficultyLost;
    r.PlayerLevel = PlayerLevel;
    r.CurrentExp = CurrentExp;
    r.MaxExpThisLevel = MaxExpThisLevel;
    r.ShowPersonalizedAds = ShowPersonalizedAds;
    r.SendNotification = SendNotification;
    r.TotalStats = TotalStats;
    r.EasyStats = EasyStats;
    r.MediumStats = MediumStats;
    r.HardStats = HardStats;
    r.ExpertStats = ExpertStats;
    r.CurrentDifficulty = CurrentDifficulty;
    storage::writeAtomically(filePath(), encode(r));
}
