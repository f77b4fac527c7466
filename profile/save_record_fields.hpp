#pragma once
// The members of the save records, in file order, as one list that the encoder,
// the decoder and the tool's dump all walk, so that none of them can miss a field
// or take one in another order. visitFields(record, f) calls
// f(name, member) for every member, and f(name, member, group) for a member that
// a later version of the progress record added.

#include <concepts>
#include <cstddef>
#include <type_traits>

#include "profile/save_records.hpp"

namespace recordfields {

// Members added by later versions of the progress record. Each version added a
// whole group at once, so a file holds every member of a group or none of them;
// anything in between is damage (a flipped byte in a name), never an old file.
enum class Presence { Required, LevelGroup, StatisticsGroup };
constexpr size_t kPresenceKinds = 3;

template <class T, class U>
concept Is = std::same_as<std::remove_const_t<T>, U>;

// The member lists, in file order. The names are the .NET field names and must
// not change.

template <Is<BoardCell> T, class F>
void visitFields(T& c, F& f) {
    f("team", c.team);
    f("stone", c.stone);
}

template <Is<Stone> T, class F>
void visitFields(T& s, F& f) {
    f("x", s.x);
    f("y", s.y);
    f("isKing", s.isKing);
    f("moves", s.moves);
}

template <Is<CMove> T, class F>
void visitFields(T& m, F& f) {
    f("team", m.team);
    f("stone", m.stone);
    f("stoneTaken", m.stoneTaken);
    f("orgX", m.orgX);
    f("orgY", m.orgY);
    f("dstX", m.dstX);
    f("dstY", m.dstY);
    f("becameKing", m.becameKing);
}

template <class T, class F>
requires Is<T, PlayerData> || Is<T, PlayerDataV1>
void visitFields(T& r, F& f) {
    f("version", r.version);
    if constexpr (Is<T, PlayerDataV1>) {
        f("feedbackGameCount", r.feedbackGameCount);
        f("willGiveFeedback", r.willGiveFeedback);
    }
    f("playerName", r.playerName);
    f("avatarIndex", r.avatarIndex);
    f("musicON", r.musicON);
    f("effectsON", r.effectsON);
    f("stoneChoice", r.stoneChoice);
    f("opponentAvatarIndex", r.opponentAvatarIndex);
    f("opponentName", r.opponentName);
    f("lastChestOpen", r.lastChestOpen);
    f("rewardDay", r.rewardDay);
    f("money", r.money);
    f("experience", r.experience);
    f("currentBoard", r.currentBoard);
    f("playerChoosesBlack", r.playerChoosesBlack);
    f("betAmount", r.betAmount);
    f("themePrices", r.themePrices);
    f("themeCount", r.themeCount);
    f("leftPreviousGame", r.leftPreviousGame);
    f("previousGameBoard", r.previousGameBoard);
    f("previousGameMenInfo", r.previousGameMenInfo);
    f("previousGamePlayerChoseBlack", r.previousGamePlayerChoseBlack);
    f("previousGameBet", r.previousGameBet);
    f("continuePreviousGame", r.continuePreviousGame);
    f("AIdepth", r.AIdepth);
    f("recLevel", r.recLevel);
    f("recLevelCount", r.recLevelCount);
    f("prevGameMoveHist", r.prevGameMoveHist);
    f("moveHistCount", r.moveHistCount);
    f("undoes", r.undoes);
}

template <Is<PlayerSaveData> T, class F>
void visitFields(T& r, F& f) {
    constexpr Presence levels = Presence::LevelGroup;
    constexpr Presence statistics = Presence::StatisticsGroup;
    f("DailyBonusTime", r.DailyBonusTime);
    f("isBonusReady", r.isBonusReady);
    f("isFirstTimeApp", r.isFirstTimeApp);
    f("isFirstTimePlaying", r.isFirstTimePlaying);
    f("PrivacyPolicyAccepted", r.PrivacyPolicyAccepted);
    f("PrivacyPolicyDecided", r.PrivacyPolicyDecided);
    f("Difficulty", r.Difficulty);
    f("DifficultyWin", r.DifficultyWin);
    f("DiffcultyLost", r.DiffcultyLost);
    f("PlayerLevel", r.PlayerLevel, levels);
    f("CurrentExp", r.CurrentExp, levels);
    f("MaxExpThisLevel", r.MaxExpThisLevel, levels);
    f("ShowPersonalizedAds", r.ShowPersonalizedAds);
    f("SendNotification", r.SendNotification);
    f("TotalStats", r.TotalStats, statistics);
    f("EasyStats", r.EasyStats, statistics);
    f("MediumStats", r.MediumStats, statistics);
    f("HardStats", r.HardStats, statistics);
    f("ExpertStats", r.ExpertStats, statistics);
    f("CurrentDifficulty", r.CurrentDifficulty, statistics);
}

}  // namespace recordfields
