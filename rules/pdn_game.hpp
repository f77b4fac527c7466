#pragma once
// A whole game in PDN, the text form checkers programs exchange games in:
//
//   [Event "Checkers"]
//   [Date "2026.12.24"]
//   [White "Ann"]
//   [Black "Computer"]
//   [Result "1-0"]
//
//   1. 11-15 23-19 2. 8-11 22-17 3. 15x24 28x19 ... 1-0
//
// Moves are whole turns in the square notation of notation.hpp ("9-14" a step,
// "11x18x25" a jump with every landing square), numbered in pairs: Black moves
// first, so "1." is followed by Black's turn and then White's, and a game whose
// set-up position (a FEN tag) gives White the first turn opens with "1...".
//
// writePdn turns a PdnGame into that text; readPdn reads it back, and also what
// other programs write: tags in any order and any others besides, `{comments}`,
// `;` comments to the end of the line, `(variations)`, move numbers with one dot
// or three, annotations such as "!" or "$1", `x` and `-` (the old books write
// jumps with dashes too: "15-22", "9-18-27"), and any of the results
// `1-0`, `0-1`, `1/2-1/2`, `*` (and the 2-point forms `2-0`, `0-2`, `1-1`); a
// Result tag that names none of them leaves the result unknown, `*`.
// Reading checks the text, not the moves: pdn_replay.hpp plays them by the rules.
//
// The match keeps the human's side at the bottom of its board whatever its
// colour; pdnTurns numbers a match's moves for PDN, which has White at the
// bottom.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/notation.hpp"

struct PdnGame {
    std::string event;
    std::string date;  // "YYYY.MM.DD", "??" for parts unknown
    std::string white;
    std::string black;
    std::string result = "*";
    // The set-up starting position (checkers FEN); empty: the usual start, Black first.
    std::string fen;
    // Tags beyond these, in the order read (written after them).
    std::vector<std::pair<std::string, std::string>> otherTags;
    // The turns in play order, each as notation writes it.
    std::vector<std::string> moves;

    // Who moves first: the FEN's side to move, else Black. Throws NotationError
    // for a FEN tag that does not read.
    int32_t firstMover() const;
};

// Raised by readPdn for text that is not a PDN game; the message names the line.
class PdnError : public NotationError {
  public:
    using NotationError::NotationError;
};

// The result tag's text for a game won by `winner` (kWhite or kBlack), or drawn
// (none). The first figure is White's, as the PDN standard writes results.
std::string pdnResult(std::optional<int32_t> winner);

// The move number and the turn, as a list of moves shows them: {"1.", "11-15"},
// {"1...", "23-19"} — the number of every turn, Black's "N." and White's "N...".
struct NumberedMove {
    std::string number;
    std::string move;
};
std::vector<NumberedMove> numberedMoves(std::span<const std::string> moves, int32_t firstMover);
// The number of a game's last move, as numberedMoves numbers it: the moves played
// as checkers players count them, a turn of each side to a move. 0 for no turn.
size_t lastMoveNumber(size_t turns, int32_t firstMover);

// The game as PDN text: the tags Event, Date, White, Black, Result (then FEN
// when set, then the others), a blank line, the numbered moves wrapped at 80
// columns and the result. Tag values are quoted with `"` and `\` escaped.
std::string writePdn(const PdnGame& game);

// The first game of the text. Throws PdnError for text that is not PDN: an
// unterminated tag, comment or variation, a word that is neither a move, a move
// number nor a result, or no game at all.
PdnGame readPdn(std::string_view text);

// Every game of the text in turn, each handed to onGame with the line it begins on
// as soon as it is read. A game ends at its result or where the next one's tags
// begin. Throws PdnError as readPdn does, at the first text that is not PDN, after
// the games before it were handed on.
void readPdnGames(std::string_view text,
                  const std::function<void(const PdnGame& game, int line)>& onGame);

// A match's moves as PDN turns, a new turn wherever the moving team changes.
// `bottomTeam` is the team whose men start on rows 0 to 2 (the human's); when
// that is Black the board is turned round, as PDN numbers it from White's side.
std::vector<std::string> pdnTurns(std::span<const Move> moves, int32_t bottomTeam);
std::vector<std::string> pdnTurns(const MoveHistory& history, int32_t bottomTeam);
// A match's position as the FEN tag of a game set up there, turned round the same way.
std::string pdnFen(const Position& position, int32_t sideToMove, int32_t bottomTeam);
