#include "profile/player_controller.hpp"

#include <algorithm>
#include <cmath>

#include "profile/save_settings.hpp"

namespace {

SeededRandom& processRandom() {
    static SeededRandom source{std::random_device{}()};
    return source;
}

template <size_t N>
std::array<std::string, N> copyNames(const std::array<std::string_view, N>& names) {
    std::array<std::string, N> copy;
    std::transform(names.begin(), names.end(), copy.begin(),
                   [](std::string_view n) { return std::string(n); });
    return copy;
}

constexpr uint32_t kMaxMoney = 4294967295u;
constexpr float kMaxRecLevel = 6.0f;

}  // namespace

Board zeroedBoard() {
    Board board;
    for (auto& column : board) column.fill(BoardCell{0, 0});
    return board;
}

MenInfo zeroedMenInfo() {
    MenInfo men;
    for (auto& team : men) team.fill(Stone{0, 0, false, 0});
    return men;
}

StoragePath PlayerController::pathV0{"/player.dat"};
StoragePath PlayerController::path{"/playerV1.dat"};
bool PlayerController::deletedPreviousVersionFiles;
uint32_t PlayerController::version;
uint32_t PlayerController::feedbackGameCount;
bool PlayerController::willGiveFeedback;
uint8_t PlayerController::key;
std::string PlayerController::playerName;
uint32_t PlayerController::avatarIndex;
std::vector<const Image*> PlayerController::avatars;
std::vector<bool> PlayerController::isMale;
std::array<std::string, kOpponentNameCount> PlayerController::maleNames = copyNames(kMaleNames);
std::array<std::string, kOpponentNameCount> PlayerController::femaleNames = copyNames(kFemaleNames);
uint32_t PlayerController::opponentAvatarIndex;
std::optional<std::string> PlayerController::opponentName;
uint64_t PlayerController::lastChestOpen;
int32_t PlayerController::rewardDay;
bool PlayerController::musicON;
bool PlayerController::effectsON;
uint32_t PlayerController::money;
uint32_t PlayerController::experience;
uint32_t PlayerController::currentBoard;
uint8_t PlayerController::stoneChoice;
bool PlayerController::playerChoosesBlack;
uint32_t PlayerController::betAmount;
std::array<uint32_t, PlayerController::kThemeTableSize> PlayerController::themePrices;
std::array<uint32_t, PlayerController::kThemeTableSize> PlayerController::themeLevels;
uint32_t PlayerController::themeCount;
bool PlayerController::leftPreviousGame;
Board PlayerController::previousGameBoard;
MenInfo PlayerController::previousGameMenInfo;
bool PlayerController::previousGamePlayerChoseBlack;
uint32_t PlayerController::previousGameBet;
bool PlayerController::continuePreviousGame;
int32_t PlayerController::AIdepth;
std::array<float, PlayerController::kRecLevelWindow> PlayerController::recLevel;
int32_t PlayerController::recLevelCount;
MoveHistory PlayerController::prevGameMoveHist;
uint8_t PlayerController::undoes;
RandomSource* PlayerController::random = &processRandom();

// The one place the defaults are written down; it runs once when the program
// starts (after the definitions above, which share this file) and again for
// every test that wants a fresh profile. The name tables never change, and the
// avatar tables belong to the loading screen, so neither is touched here.
void PlayerController::assignDefaults() {
    pathV0.rebuildOnNextUse();
    path.rebuildOnNextUse();
    deletedPreviousVersionFiles = false;
    version = kSavedVersion;
    feedbackGameCount = 0;
    willGiveFeedback = true;
    key = kPlayerFileKey;
    playerName = kDefaultPlayerName;
    avatarIndex = 0;
    opponentAvatarIndex = 0;
    opponentName.reset();
    lastChestOpen = 0;
    rewardDay = 1;
    musicON = true;
    effectsON = true;
    money = 500;
    experience = 0;
    currentBoard = 0;
    stoneChoice = kRandomStoneChoice;
    playerChoosesBlack = false;
    betAmount = 0;
    themePrices = {0, 15000, 30000, 100000};
    themeLevels = {0, 5, 20, 50};
    themeCount = kThemeTableSize;
    leftPreviousGame = false;
    previousGameBoard = zeroedBoard();
    previousGameMenInfo = zeroedMenInfo();
    previousGamePlayerChoseBlack = false;
    previousGameBet = 0;
    continuePreviousGame = false;
    AIdepth = 1;
    recLevel = {1.0f, 0.0f, 0.0f, 0.0f};
    recLevelCount = kRecLevelWindow;
    prevGameMoveHist.clear();
    undoes = kMostUndoes;
}

namespace {
[[maybe_unused]] const bool defaultsAssigned = (PlayerController::assignDefaults(), true);
}  // namespace

std::string PlayerController::printMoney(uint32_t amount) {
    if (amount == kMaxMoney) return "MAX";
    if (amount == 0) return "0";
    const uint32_t unit = amount >= 1000000000u ? 1000000000u
                          : amount >= 1000000u  ? 1000000u
                          : amount >= 1000u     ? 1000u
                                                : 1u;
    if (unit == 1) return std::to_string(amount);

    const uint32_t whole = amount / unit;
    const uint32_t rest = amount % unit;
    std::string text = std::to_string(whole);
    auto digit = [](uint32_t d) { return static_cast<char>('0' + d); };
    if (whole < 10) {
        text += '.';
        text += digit(rest / (unit / 10));
        text += digit(amount % (unit / 10) / (unit / 100));
    } else if (whole < 100) {
        text += '.';
        text += digit(rest / (unit / 10));
    }
    text += unit == 1000u ? 'K' : unit == 1000000u ? 'M' : 'T';
    return text;
}

// Computed in single precision as the game always has, so a scripted value
// picks the same index. Float rounding can land one past max on wide ranges;
// that is limited to max so a table is never indexed past its end.
uint32_t PlayerController::randomInt(uint32_t min, uint32_t max) {
    return static_cast<uint32_t>(
        ::randomInt(*random, static_cast<int32_t>(min), static_cast<int32_t>(max)));
}

// The player's own picture may be drawn too. Without avatar pictures (a tool, a
// test) the avatar stays 0; an avatar with no male flag counts as not male.
void PlayerController::ChangeOpponent() {
    if (!avatars.empty())
        opponentAvatarIndex = randomInt(0, static_cast<uint32_t>(avatars.size() - 1));
    const bool male = opponentAvatarIndex < isMale.size() && isMale[opponentAvatarIndex];
    const auto& names = male ? maleNames : femaleNames;
    opponentName = names[randomInt(0, static_cast<uint32_t>(names.size() - 1))];
}

namespace {
// The part of the window in use: recLevelCount entries, never more than the array.
size_t recWindowLength() {
    return static_cast<size_t>(
        std::clamp(PlayerController::recLevelCount, 0, PlayerController::kRecLevelWindow));
}
}  // namespace

void PlayerController::newRecLevel(int32_t level) {
    const size_t n = recWindowLength();
    if (n == 0) return;
    std::copy(recLevel.begin() + 1, recLevel.begin() + static_cast<std::ptrdiff_t>(n),
              recLevel.begin());
    recLevel[n - 1] = std::clamp(static_cast<float>(level), 0.0f, kMaxRecLevel);
}

// lrintf rounds in the current mode, which the game never changes from
// round-to-nearest-even: 2.5 gives 2 and 3.5 gives 4.
int32_t PlayerController::getRecLevel() {
    const size_t n = recWindowLength();
    if (n == 0) return 0;
    float sum = 0.0f;
    for (size_t i = 0; i < n; ++i) sum += recLevel[i];
    return static_cast<int32_t>(std::lrintf(sum / static_cast<float>(n)));
}
