#pragma once
// What a match has played since the position it began in: every whole turn in order
// (the computer's opening move too, which the undo history leaves out), when the
// match began and how long it has been open. The drawn-game rules count over it, the
// end panel sums it up and the move list is written from it. A stored match keeps
// its record in "matchRecord.json" beside the save files, which have no field for
// it; a record that does not lead to the stored position is not used.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/draw_rules.hpp"
#include "rules/position.hpp"
#include "rules/turns.hpp"

struct MatchRecord {
    static constexpr const char* kFileName = "/matchRecord.json";

    Position start;
    int32_t humanTeam = 0;
    int32_t firstTeam = kNoTeam;  // the side that moved first from start
    std::vector<Turn> turns;
    uint64_t startTicks = 0;  // local date and time the match began
    double playedSeconds = 0;

    void begin(const Position& position, int32_t human, int32_t first, uint64_t ticks);
    // A finished turn. A turn of the side that also played the one before (a capture
    // chain left half-way and resumed) joins that one.
    void addTurn(const Turn& turn);
    Sides sides() const { return {humanTeam, otherTeam(humanTeam)}; }

    // The position after the first `count` turns; nothing when a move does not fit
    // the position it is played in.
    std::optional<Position> positionAfter(size_t count) const;
    std::optional<Position> endPosition() const { return positionAfter(turns.size()); }
    // Whether the rules call the game drawn after its last turn.
    DrawReason drawReason() const;
    // Takes turns back until the record ends in this position (after an undo); a
    // position it never held starts the record afresh there.
    void rewindTo(const Position& position, int32_t sideToMove);

    // The stored match's record, written and read back; see the file's comment.
    void store() const;
    static std::optional<MatchRecord> load();
    static void forget();
    static std::string filePath();
};

// The grids of two positions hold the same pieces on the same squares.
bool samePlacement(const Position& a, const Position& b);
