#pragma once
// What a match has played since the position it began in: every whole turn in order
// (the computer's opening move too, which the undo history leaves out), when the
// match began and how long it has been open. The drawn-game rules count over it, the
// end panel sums it up and the move list is written from it. A stored match keeps
// its record in "matchRecord.json" beside the save files, which have no field for
// it. Reading it back believes nothing: the record is replayed by the rules from its
// start (match_record_rules.cpp), and one that breaks them, or that does not lead to
// the stored match, is kept aside like any file the game cannot use.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json_file.hpp"
#include "rules/draw_rules.hpp"
#include "rules/position.hpp"
#include "rules/turns.hpp"

struct MatchRecordReading;

struct MatchRecord {
    static constexpr const char* kFileName = "/matchRecord.json";

    // The longest record a real match can leave. A turn that captures or moves a man
    // can never be undone: a capture takes one of the 24 pieces, and a man's move
    // brings it a row or more nearer the row it is crowned on, which is at most 7 rows
    // away; so a match has at most 24 + 24 * 7 = 192 such turns. Before the first of
    // them, between two and after the last, the drawn-game rules allow at most 80 quiet
    // turns, the 80th drawing the match. A longer record is refused before a move of it
    // is read.
    static constexpr size_t kPieces = kTeamCount * kStonesPerTeam;
    static constexpr size_t kMaxIrreversibleTurns = kPieces + kPieces * (kBoardSize - 1);
    static constexpr size_t kMaxTurns =
        kMaxIrreversibleTurns + (kMaxIrreversibleTurns + 1) * DrawWatch::kQuietTurnsForDraw;
    // The largest file of a record, refused unparsed beyond it. As the game writes it a
    // move takes under 100 bytes, and so does a start piece; a record holds at most
    // kMaxTurns turns, whose moves beyond the first take a piece each, and 24 pieces.
    static constexpr size_t kMaxMoveBytes = 100;
    static constexpr size_t kMaxFileBytes = 2 << 20;
    static_assert((kMaxTurns + 2 * kPieces) * kMaxMoveBytes < kMaxFileBytes);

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

    // Why the record cannot be of a match this game played, replayed by the rules from
    // its start; nothing when it can be.
    std::optional<std::string> brokenRule() const;
    // Why the record is not the one of the stored match, which stands in `stored` with
    // the human to move for `human`; nothing when it leads there.
    std::optional<std::string> misfit(const Position& stored, int32_t human) const;

    // The stored match's record, written and read back; see the file's comment.
    void store() const;
    // Every check but the stored match's, which the caller makes with misfit; a file
    // that fails one is set aside.
    static std::optional<MatchRecord> load();
    // The record as its file holds it; another file can carry it whole.
    jsonfile::Json toJson() const;
    static MatchRecordReading fromJson(const jsonfile::Json& file);
    static void setAside(const std::string& reason);
    static void forget();
    // At start-up: the temporary file of a save of the record that was interrupted.
    static void removeInterruptedSave();
    static std::string filePath();
};

// A record file's contents made into a record, or why they make none.
struct MatchRecordReading {
    std::optional<MatchRecord> record;
    std::string fault;
};

// The grids of two positions hold the same pieces on the same squares.
bool samePlacement(const Position& a, const Position& b);
