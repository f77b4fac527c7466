#pragma once
// The progress store: player level and experience, the fine difficulty level
// and its tier, the counters that move the difficulty, the per-tier statistics,
// the consents and a few first-time and daily-bonus flags. One store lives per
// process, from the first screen on, and every part reaches it through Instance.
// It loads "/playerInfo.dat" when it is created and writes it whenever the app
// is paused or resumed, and at no other moment.
//
// The engine keeps the store's object across screen changes. Creation is Awake:
// it returns false for a surplus copy (one made while a store already lives),
// which the engine must then destroy at once; such a copy never loads, saves or
// becomes Instance. Destroying the live store clears Instance.
//
// Fields are in the order the store has always declared them. The fine level is
// the field Difficulty, so inside this class the tier type is spelled ::Difficulty.

#include <cstdint>
#include <string>
#include <vector>

#include "profile/difficulty.hpp"
#include "profile/save_records.hpp"

class UltimateScript {
  public:
    static inline UltimateScript* _instance = nullptr;

    DateTimeStamp DailyBonusTime;
    bool isBonusReady = false;
    bool isFirstTimeApp = true;
    bool isFirstTimePlaying = true;
    bool PrivacyPolicyAccepted = false;
    bool PrivacyPolicyDecided = false;
    int32_t Difficulty = 3;
    int32_t DifficultyWin = 1;
    int32_t DifficultyLost = 1;
    int32_t PlayerLevel = 1;
    int32_t CurrentExp = 0;
    int32_t MaxExpThisLevel = 42;
    bool ShowPersonalizedAds = false;
    bool SendNotification = true;
    std::vector<int32_t> TotalStats = std::vector<int32_t>(4, 0);  // matches, won, lost, drawn
    std::vector<int32_t> EasyStats = std::vector<int32_t>(3, 0);   // won, lost, drawn
    std::vector<int32_t> MediumStats = std::vector<int32_t>(3, 0);
    std::vector<int32_t> HardStats = std::vector<int32_t>(3, 0);
    std::vector<int32_t> ExpertStats = std::vector<int32_t>(3, 0);
    // Not assigned at creation: the object's screen may configure another tier.
    ::Difficulty CurrentDifficulty = ::Difficulty::Easy;

    UltimateScript() = default;
    UltimateScript(const UltimateScript&) = delete;
    UltimateScript& operator=(const UltimateScript&) = delete;
    ~UltimateScript();

    static UltimateScript* Instance() { return _instance; }

    // Creation: target 60 frames a second and a screen that never sleeps (every
    // copy asks for both), then the first copy becomes Instance, takes the
    // defaults and loads the file. False: this copy is surplus, destroy it.
    [[nodiscard]] bool Awake();
    // The app was paused (true) or resumed (false): the store is written either way.
    void OnApplicationPause(bool paused);

    // Fills the store from the file, if there is one that decodes.
    void Load();
    // Writes the file from the store through the save writer (a pause waits for
    // it); clears isFirstTimeApp, in the file and here.
    void Save();

    // Where the file lives: the storage folder as it is at the moment of asking.
    static std::string filePath();

  private:
    void assignDefaults();
    void copyFrom(const PlayerSaveData& record);
};
