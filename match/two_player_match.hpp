#pragma once
// Two people taking turns on one board. What the main menu's setup panel chose
// (both names, whether the board turns to the side to move after every turn), the
// number of two-player games finished, and the unfinished two-player game live in
// "twoPlayers.json" beside the save files: the save records have no field for any
// of it, and the computer match they store is never touched by a game between two
// players. The unfinished game is its match record (match_record.hpp), replayed by
// the rules when it is read back, so a damaged or forged file resumes nothing and is
// kept aside.
//
// Process-wide, like the profile: read the first time it is needed, written after
// every change.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "match/match_record.hpp"

class TwoPlayerMatch {
  public:
    static constexpr const char* kFileName = "/twoPlayers.json";
    // Two names, a flag, a count and a match record: the record's bound and a little.
    static constexpr size_t kMaxFileBytes = MatchRecord::kMaxFileBytes + (4 << 10);

    // The next match screen opens a game between two players rather than against
    // the computer; set by the main menu, cleared when it starts a computer match.
    static bool chosen;
    // The next two-player game resumes the stored one rather than starting afresh.
    static bool resume;
    // The player whose side stands at the bottom of the board first, then the other.
    static std::array<std::string, 2> names;
    static bool turnBoard;
    static uint32_t gamesPlayed;

    // Reads the file once per process; later calls keep what is in memory.
    static void ensureLoaded();
    static bool hasUnfinished();
    // The stored game, replayed by the rules; nothing when there is none or it
    // breaks them (the file is then set aside and the rest of it kept).
    static std::optional<MatchRecord> unfinished();
    static void storeUnfinished(const MatchRecord& record);
    // A finished game: the stored one goes and the count grows.
    static void finishGame();
    static void forgetUnfinished();
    static void save();
    static std::string filePath();
    // Back to a fresh install's values, read again on next use (for tests).
    static void reset();

  private:
    static bool loaded_;
    static std::optional<jsonfile::Json> match_;
};
