#pragma once
// The match as a PDN game, for the pause panel's move list and its COPY: the
// record's turns numbered from White's side as checkers-cli writes them, the
// players by colour, the date the match began and its result ("*" while it is
// played). A record that does not begin at the usual start (a stored match from
// before records were kept) carries its first position as a FEN tag.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "match/match_record.hpp"
#include "rules/pdn_game.hpp"

struct MatchPlayers {
    std::string human;
    std::string computer;
};

PdnGame matchPdn(const MatchRecord& record, const MatchPlayers& players, std::string result = "*");

// The moves played as the PDN numbers them: its last move's number.
size_t movesPlayed(const MatchRecord& record);

// "YYYY.MM.DD" of a local date and time in 100-ns ticks since 0001-01-01.
std::string pdnDate(uint64_t ticks);

// A line of the move list, a move pair: "1. 11-15 23-19", and "1... 22-18" for a
// game that opens with White's turn, whose line has no first move. Each move keeps
// the index of its turn in the game, for the list to show the position after it.
struct MoveListLine {
    std::string number;
    std::array<std::string, 2> moves;  // empty where the line has no such move
    std::array<size_t, 2> turns{};
    std::string text() const;
};
std::vector<MoveListLine> moveListLines(const PdnGame& game);
