/*
 * Keeps one live progress store per process and moves its fields between memory and the progress
 * file. Awake claims the instance, fills in defaults and then loads; Load decodes the bytes,
 * migrates and repairs the record, and only then copies it into the fields. When no record can be
 * decoded, the fields stay as they were, which after Awake means the defaults. Save goes the other
 * way, from fields to record to encoded bytes, and runs when the live store is told of a pause or
 * resume.
 */
#include "profile/ultimate_script.hpp"

#include "platform/damaged_file.hpp"
#include "platform/device.hpp"
#include "platform/log.hpp"
#include "platform/save_writer.hpp"
#include "platform/storage.hpp"
#include "profile/experience.hpp"
#include "profile/record_migration.hpp"
#include "profile/record_repair.hpp"

namespace {

constexpr int kTargetFrameRate = 60;
constexpr size_t kTotalStatsLength = 4;
constexpr size_t kTierStatsLength = 3;

}  // namespace

UltimateScript::~UltimateScript() {
    // A surplus copy is destroyed while the real store lives on, so only the registered object may
    // clear the pointer.
    if (_instance == this) _instance = nullptr;
}

bool UltimateScript::Awake() {
    device().setTargetFrameRate(kTargetFrameRate);
    device().keepScreenAwake(true);
    // A repeated call on the live store returns true without loading again, so unsaved progress is
    // not overwritten.
    if (_instance != nullptr) return _instance == this;
    _instance = this;
    // Defaults must come before Load, which may return without touching a field.
    assignDefaults();
    Load();
    return true;
}

void UltimateScript::OnApplicationPause(bool) {
    if (_instance == this) Save();
}

std::string UltimateScript::filePath() {
    return storage::join(storage::folder(), "/playerInfo.dat");
}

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
    MaxExpThisLevel = maxExpOfLevel(1);
    ShowPersonalizedAds = false;
    SendNotification = true;
    TotalStats.assign(kTotalStatsLength, 0);
    EasyStats.assign(kTierStatsLength, 0);
    MediumStats.assign(kTierStatsLength, 0);
    HardStats.assign(kTierStatsLength, 0);
    ExpertStats.assign(kTierStatsLength, 0);
}

// The record has been migrated and repaired: it holds statistics, all five arrays
// long enough, a tier that is one of the four and a sound level.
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
    // Dereferencing an empty optional is undefined behaviour, so a record straight from the
    // decoder must not be passed here.
    TotalStats = *r.TotalStats;
    EasyStats = *r.EasyStats;
    MediumStats = *r.MediumStats;
    HardStats = *r.HardStats;
    ExpertStats = *r.ExpertStats;
    CurrentDifficulty = *r.CurrentDifficulty;
}

void UltimateScript::Load() {
    const std::string file = filePath();
    if (!damagedfile::readyToLoad(file)) return;
    auto bytes = storage::readAll(file);
    if (!bytes) {
        damagedfile::setAside(file, "the file cannot be opened");
        return;
    }
    auto decoded = decodePlayerSaveData(*bytes);
    if (!decoded) {
        damagedfile::setAside(file, decoded.error);
        return;
    }
    PlayerSaveData& record = *decoded.value;
    // Both passes change the decoded record in place through this reference and return notes for
    // the log.
    for (const auto& note : migrateProgressRecord(record))
        debuglog::line("save: " + file + ": " + note);
    for (const auto& note : repairProgressRecord(record, device().localTicks()))
        debuglog::line("save: " + file + ": " + note);
    copyFrom(record);
}

void UltimateScript::Save() {
    // Cleared before the copy below, so the first save already stores false and the next
    // successful load sees it.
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
    // The encoder writes the statistics group only when this optional is set; without it the five
    // arrays above would be left out.
    r.CurrentDifficulty = CurrentDifficulty;
    savewriter::save(filePath(), encode(r));
}
