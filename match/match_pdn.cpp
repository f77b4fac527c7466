/*
 * Turns a match record into a PDN game, and a PDN game into the numbered lines of the move list.
 * The record's turns are flattened and handed to the notation code, and the list is later built
 * from the resulting game alone. Nothing here keeps state between calls.
 */
#include "match/match_pdn.hpp"

#include <chrono>
#include <cstdio>

#include "rules/notation.hpp"

namespace {

constexpr const char* kEvent = "Checkers";
// 86,400 seconds of 10,000,000 ticks each.
constexpr uint64_t kTicksPerDay = 864'000'000'000ULL;
constexpr int64_t kDaysFromYearOneTo1970 = 719162;

// The placement comparison leaves out the side to move, so the first team is checked separately.
bool usualStart(const MatchRecord& record) {
    return record.firstTeam == kBlack &&
           samePlacement(record.start, startingPosition(record.sides()));
}

}  // namespace

PdnGame matchPdn(const MatchRecord& record, const MatchPlayers& players, std::string result) {
    PdnGame game;
    game.event = kEvent;
    game.date = pdnDate(record.startTicks);
    const bool humanWhite = record.humanTeam == kWhite;
    game.white = humanWhite ? players.human : players.computer;
    game.black = humanWhite ? players.computer : players.human;
    game.result = std::move(result);
    if (!usualStart(record)) game.fen = pdnFen(record.start, record.firstTeam, record.humanTeam);
    std::vector<Move> line;
    for (const Turn& turn : record.turns) line.insert(line.end(), turn.begin(), turn.end());
    game.moves = pdnTurns(line, record.humanTeam);
    return game;
}

// A set-up start's FEN names the side that moved first; the usual start is Black's.
size_t movesPlayed(const MatchRecord& record) {
    return lastMoveNumber(record.turns.size(), record.firstTeam);
}

std::string pdnDate(uint64_t ticks) {
    using namespace std::chrono;
    // The division drops the time of day. Day 719162 becomes 0, which is 1970.01.01; the signed
    // cast lets earlier days go negative instead of wrapping.
    const auto day =
        sys_days{days{static_cast<int64_t>(ticks / kTicksPerDay) - kDaysFromYearOneTo1970}};
    const year_month_day date{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d.%02u.%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::string MoveListLine::text() const {
    std::string line = number;
    for (const std::string& move : moves)
        if (!move.empty()) line += " " + move;
    return line;
}

std::vector<MoveListLine> moveListLines(const PdnGame& game) {
    std::vector<MoveListLine> lines;
    size_t turn = 0;
    for (const NumberedMove& m : numberedMoves(game.moves, game.firstMover())) {
        // White's reply joins the line of Black's turn with the same number.
        const bool reply = m.number.ends_with("...");
        // A reply normally joins the last line, but a game opening with White's turn has none yet,
        // so it gets a line whose first slot stays empty.
        if (!reply || lines.empty()) lines.push_back({m.number, {}, {}});
        const size_t slot = reply ? 1 : 0;
        lines.back().moves[slot] = m.move;
        // Counts turns, not lines: three turns from Black give {0, 1} and then {2, 0}. That last 0
        // is only the default, so an index counts only where its move is not empty.
        lines.back().turns[slot] = turn++;
    }
    return lines;
}
