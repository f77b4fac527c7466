#pragma once
// The hints left in the match: one a match, more for a watched video. The save records
// have no field for them and must stay what they are, so the count keeps a file of its
// own, "hints.json" in the data folder, written whenever it changes: a resumed match
// keeps the hints it had, a new match starts with one. A missing or damaged file gives
// the one hint of a new match (a damaged one is kept aside), so nothing worse than a
// free hint can come of it.

#include <cstdint>
#include <string>

class HintCredits {
  public:
    static constexpr const char* kFileName = "/hints.json";
    static constexpr int32_t kPerMatch = 1;
    // A video sets the count to this, as it sets the undo credits; no file the game
    // writes holds more.
    static constexpr int32_t kMost = kPerMatch;
    static constexpr size_t kMaxFileBytes = 4 << 10;

    static int32_t hints;

    // A new match: its one hint, written at once.
    static void startMatch();
    // A resumed match: the count its file holds. False when there is none or it was
    // damaged; the match then has its one hint.
    static bool Load();
    static void Save();
    static std::string filePath();
};
