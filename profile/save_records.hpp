#pragma once
// The records of the two save files and their MS-NRBF encoding, laid out member
// for member as the .NET binary formatter writes the classes of the same names,
// so that files move between this game and a .NET runtime both ways.
//
// The decoders check structure only: the class name, every required member with
// its exact wire type, references that resolve, sane sizes. They never repair or
// range-check values (an out-of-range tier, a short array, a board that breaks the
// rules all decode as stored); that is the loader's job. Masking is the loader's too.
//
// Conventions of the decoded values:
// - a string member that is null in the file is std::nullopt;
// - a null array member of a player record decodes as an empty vector, and an
//   empty vector is written as an array of length 0 (this game never writes null
//   arrays there); arrays keep the length the file gives them;
// - the two grids must be exactly 8 x 8 and 2 x 12, anything else is rejected;
// - PlayerSaveData: later versions of the game added two groups of members, the
//   level members (PlayerLevel, CurrentExp, MaxExpThisLevel) and the statistics
//   members (the five arrays and CurrentDifficulty). A record holds each group
//   whole or not at all, and no member outside the twenty; any other shape is
//   rejected. An absent level group decodes as 0s; an absent statistics group
//   as std::nullopt everywhere, a null array of a present group as std::nullopt
//   too, so a record has statistics exactly when it has a CurrentDifficulty (an
//   enum cannot be null). Without a CurrentDifficulty the encoder leaves the whole
//   group out, as an older version did.
// - Members a player record holds beyond the expected ones are ignored, as .NET does.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "profile/difficulty.hpp"
#include "rules/records.hpp"

// The outcome of decoding: the record, or one line saying what is wrong.
template <class T>
struct DecodeResult {
    std::optional<T> value;
    std::string error;
    explicit operator bool() const { return value.has_value(); }
};

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2, LocalAmbiguousDst = 3 };

// A .NET DateTime as stored: 100-ns ticks since 0001-01-01 in the low 62 bits and
// the kind in the top two. Ticks above kMaxTicks are rejected by the decoder.
struct DateTimeStamp {
    static constexpr uint64_t kMaxTicks = 3155378975999999999ULL;  // 9999-12-31 23:59:59.9999999
    uint64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    uint64_t raw() const { return (ticks & 0x3FFFFFFFFFFFFFFFULL) | (uint64_t(kind) << 62); }
    static DateTimeStamp fromRaw(uint64_t bits) {
        return {bits & 0x3FFFFFFFFFFFFFFFULL, DateTimeKind(bits >> 62)};
    }
    bool operator==(const DateTimeStamp&) const = default;
};

// The current player file record, "/playerV1.dat" (31 members in file order).
struct PlayerDataV1 {
    uint32_t version = 0;
    uint32_t feedbackGameCount = 0;
    bool willGiveFeedback = false;
    std::optional<std::string> playerName;
    uint32_t avatarIndex = 0;
    bool musicON = false;
    bool effectsON = false;
    uint8_t stoneChoice = 0;
    uint32_t opponentAvatarIndex = 0;
    std::optional<std::string> opponentName;
    uint64_t lastChestOpen = 0;
    int32_t rewardDay = 0;
    uint32_t money = 0;
    uint32_t experience = 0;
    uint32_t currentBoard = 0;
    bool playerChoosesBlack = false;
    uint32_t betAmount = 0;
    std::vector<uint32_t> themePrices;
    uint32_t themeCount = 0;
    bool leftPreviousGame = false;
    Board previousGameBoard{};
    MenInfo previousGameMenInfo{};
    bool previousGamePlayerChoseBlack = false;
    uint32_t previousGameBet = 0;
    bool continuePreviousGame = false;
    int32_t AIdepth = 0;
    std::vector<float> recLevel;
    int32_t recLevelCount = 0;
    std::vector<CMove> prevGameMoveHist;
    int32_t moveHistCount = 0;
    uint8_t undoes = 0;
    bool operator==(const PlayerDataV1&) const = default;
};

// The first player file record, "/player.dat": PlayerDataV1 without the two
// rating-prompt members (29 members).
struct PlayerData {
    uint32_t version = 0;
    std::optional<std::string> playerName;
    uint32_t avatarIndex = 0;
    bool musicON = false;
    bool effectsON = false;
    uint8_t stoneChoice = 0;
    uint32_t opponentAvatarIndex = 0;
    std::optional<std::string> opponentName;
    uint64_t lastChestOpen = 0;
    int32_t rewardDay = 0;
    uint32_t money = 0;
    uint32_t experience = 0;
    uint32_t currentBoard = 0;
    bool playerChoosesBlack = false;
    uint32_t betAmount = 0;
    std::vector<uint32_t> themePrices;
    uint32_t themeCount = 0;
    bool leftPreviousGame = false;
    Board previousGameBoard{};
    MenInfo previousGameMenInfo{};
    bool previousGamePlayerChoseBlack = false;
    uint32_t previousGameBet = 0;
    bool continuePreviousGame = false;
    int32_t AIdepth = 0;
    std::vector<float> recLevel;
    int32_t recLevelCount = 0;
    std::vector<CMove> prevGameMoveHist;
    int32_t moveHistCount = 0;
    uint8_t undoes = 0;
    bool operator==(const PlayerData&) const = default;
};

// The progress file record, "/playerInfo.dat" (20 members in file order).
struct PlayerSaveData {
    DateTimeStamp DailyBonusTime;
    bool isBonusReady = false;
    bool isFirstTimeApp = false;
    bool isFirstTimePlaying = false;
    bool PrivacyPolicyAccepted = false;
    bool PrivacyPolicyDecided = false;
    int32_t Difficulty = 0;
    int32_t DifficultyWin = 0;
    int32_t DiffcultyLost = 0;
    int32_t PlayerLevel = 0;
    int32_t CurrentExp = 0;
    int32_t MaxExpThisLevel = 0;
    bool ShowPersonalizedAds = false;
    bool SendNotification = false;
    std::optional<std::vector<int32_t>> TotalStats;
    std::optional<std::vector<int32_t>> EasyStats;
    std::optional<std::vector<int32_t>> MediumStats;
    std::optional<std::vector<int32_t>> HardStats;
    std::optional<std::vector<int32_t>> ExpertStats;
    std::optional<::Difficulty> CurrentDifficulty;
    // False for a record written before the statistics existed.
    bool hasStatistics() const { return CurrentDifficulty.has_value(); }
    bool operator==(const PlayerSaveData&) const = default;
};

// The assembly name written into every file (a build setting, CHECKERS_SAVE_LIBRARY).
// Decoders accept any library name; only class and member names matter.
const char* saveLibraryName();

std::vector<uint8_t> encode(const PlayerDataV1& record);
std::vector<uint8_t> encode(const PlayerData& record);
std::vector<uint8_t> encode(const PlayerSaveData& record);

DecodeResult<PlayerDataV1> decodePlayerDataV1(std::span<const uint8_t> bytes);
DecodeResult<PlayerData> decodePlayerData(std::span<const uint8_t> bytes);
DecodeResult<PlayerSaveData> decodePlayerSaveData(std::span<const uint8_t> bytes);
